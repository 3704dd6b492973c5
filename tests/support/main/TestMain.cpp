/*
 * Runs the linked tests with dummy SDL drivers and a temporary writable folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The final 0 keeps a value already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Every test program writes into a fresh folder of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "cardrpg-test-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern itself, so remove_all below gets the real folder.
    if (char* dir = mkdtemp(pattern.data())) engine::FileUtils::getInstance()->setWritablePath(dir);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return result;
}
