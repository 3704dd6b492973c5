#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string assetRoot;
    std::string writable;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (!std::strcmp(arg, "--headless"))
            options.headless = true;
        else if (!std::strcmp(arg, "--frames"))
            options.frames = std::atoi(next());
        else if (!std::strcmp(arg, "--assets"))
            options.assetRoot = next();
        else if (!std::strcmp(arg, "--writable"))
            options.writable = next();
        else
            engine::log("host: unknown option %s", arg);
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    auto* files = engine::FileUtils::getInstance();
    if (!options.assetRoot.empty()) files->setAssetRoot(options.assetRoot);
    if (!options.writable.empty()) files->setWritablePath(options.writable);

    auto* director = engine::Director::getInstance();
    director->setDesignResolution({640, 960});
    director->setAnimationInterval(1.0 / 30.0);
    const int frames = options.frames >= 0 ? options.frames : 90;
    director->stepFrames(frames);
    engine::log("host: ran %d frames headless", frames);
    return 0;
}
