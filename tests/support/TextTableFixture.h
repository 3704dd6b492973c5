#pragma once

#include <string>

#include "core/TextManager.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

namespace text_test {

/// Writes `content` into the test program's writable folder; returns the file's full path.
inline std::string writeTempFile(const std::string& name, const std::string& content) {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    engine::FileUtils::getInstance()->writeFile(path, content);
    return path;
}

/// Leaves the text manager without a table, quietly.
inline void unloadTextTable() {
    testing_support::LogCapture quiet;
    TextManager::getInstance()->initConfig("");
    engine::drainAutoreleasePool();
}

/// Loads a table in which every id "tqd_0" ... "tqd_999" reads as the id in brackets, so that
/// a test can see which ids a formatter used: "119[tqd_228]".
inline void loadEchoTextTable() {
    std::string xml = "<language>\n";
    for (int i = 0; i < 1000; ++i) {
        const std::string id = "tqd_" + std::to_string(i);
        xml += "<text tid=\"" + id + "\">[" + id + "]</text>\n";
    }
    xml += "</language>\n";
    TextManager::getInstance()->initConfig(writeTempFile("echo_texts.xml", xml));
    engine::drainAutoreleasePool();
}

/// Engine test with the echo table loaded for its duration (outside the leak count).
class EchoTextTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        loadEchoTextTable();
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        unloadTextTable();
    }
};

}  // namespace text_test
