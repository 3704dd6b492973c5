#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "TableFolder.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

namespace table_test {

/// An engine test whose asset root is a throw-away folder, so that a test decides which table
/// files exist and what they hold; the shipped asset root is restored afterwards.
class TableFilesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        m_folder = std::make_unique<TableFolder>(std::map<std::string, std::string>{});
        prepare();
        EngineTest::SetUp();
    }
    void TearDown() override {
        cleanUp();
        EngineTest::TearDown();
        m_folder.reset();
    }
    /// Brings state that outlives a test (caches of the loaders) to its start, outside the
    /// leak count; cleanUp returns it there before the count.
    virtual void prepare() {}
    virtual void cleanUp() {}
    /// Writes a table file under the asset root (its folders are created).
    void writeTable(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = std::filesystem::path(m_folder->root()) / name;
        std::filesystem::create_directories(path.parent_path());
        engine::FileUtils::getInstance()->writeFile(path.string(), content);
    }
    void removeTable(const std::string& name) const {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(m_folder->root()) / name, ec);
    }

private:
    std::unique_ptr<TableFolder> m_folder;
};

}  // namespace table_test
