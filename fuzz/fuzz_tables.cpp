// A configuration table file of any kind into the registry: the first byte picks the table
// (the shipped files' types, in name order), the rest is the file's text. A broken or hostile
// file must be refused or read in part, never crash the module.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/TextManager.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/platform/FileUtils.h"
#include "managers/SysDataConfig.h"

namespace {
std::vector<std::string> g_types;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    TextManager::getInstance()->initConfig("language/language.xml");
    const std::filesystem::path data = std::filesystem::path(engine::FileUtils::getInstance()->getAssetRoot()) / "data";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(data, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("sys_", 0) == 0 && entry.path().extension() == ".json")
            g_types.push_back(name.substr(4, name.size() - 4 - 5));
    }
    std::sort(g_types.begin(), g_types.end());
    if (g_types.empty()) engine::log("fuzz_tables: no table files under %s", data.string().c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (g_types.empty() || size == 0) return 0;
    const std::string& type = g_types[data[0] % g_types.size()];
    auto text = std::make_unique<std::string>(reinterpret_cast<const char*>(data + 1), size - 1);
    SysDataConfig::resetTables();
    SysDataConfig::onGetJsonInfo(nullptr, type, std::move(text));
    engine::drainAutoreleasePool();
    return 0;
}
