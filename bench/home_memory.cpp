// Peak memory of the game once a headless sign-in of the sample player has shown the home town:
// the stand-in servers run in this process on free ports of their own, the game boots as in the
// host and a driver script signs in. Prints VmHWM of /proc/self/status against its budget; a run
// that cannot measure says so and still succeeds (the benchmark step is advisory).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "core/AppDelegate.h"
#include "core/Global.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/DriverScript.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Renderer.h"
#include "standin/StandinConfig.h"
#include "standin/StandinServers.h"

namespace {

constexpr double kBudgetMb = 120.0;
constexpr auto kMaxRunTime = std::chrono::seconds(60);

const char* const kSignIn = R"(waittext "Account name" 30
tap 350 557
type wanderer
key return
tap 350 651
type jianghu
key return
waitnode serverlist 30
wait 0.6
tap 320 400
waitlog "Render: game layers ready" 30
waitnode jianghu 10
wait 1
)";

// VmHWM in kB, or -1.
long peakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

int notMeasured(const char* why) {
    std::printf("bench: peak memory at the home town: not measured (%s)\n", why);
    return 0;
}

// The shipped configuration with the account port the servers got.
bool writeConfig(const std::string& path, unsigned port) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    std::fprintf(file,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n    <platform>appstore</platform>\n"
                 "    <port>%u</port>\n    <host>127.0.0.1</host>\n</root>\n",
                 port);
    return std::fclose(file) == 0;
}

}  // namespace

int main() {
    // Servers of its own on free ports, so a game being played or a test run never meets it.
    standin::StandinServers::Options options;
    options.ports = standin::StandinConfig{0, 0, 0};
    options.maxRunTime = std::chrono::seconds(120);
    standin::StandinServers servers(options);
    if (!servers.start()) return notMeasured("the stand-in servers did not start");

    const std::filesystem::path writable =
        std::filesystem::temp_directory_path() / ("cardrpg-home-memory-" + std::to_string(::getpid()));
    std::filesystem::create_directories(writable);
    engine::FileUtils::getInstance()->setWritablePath(writable.string() + "/");
    const std::string config = (writable / "config.xml").string();
    if (!writeConfig(config, servers.account().port())) return notMeasured("cannot write its configuration");
    Global::setConfigFile(config);

    auto* director = engine::Director::getInstance();
    director->setDesignResolution({640, 960});
    director->setRenderer(engine::Renderer::createHeadless(640, 960));
    director->useManualClock();
    AppDelegate app;
    engine::DriverScript script;
    if (!script.parse(kSignIn) || !app.applicationDidFinishLaunching()) return notMeasured("the game did not start");
    bool running = true;
    const auto deadline = std::chrono::steady_clock::now() + kMaxRunTime;
    while (running && std::chrono::steady_clock::now() < deadline) {
        running = script.update();
        director->stepFrames(1);
        // The servers answer in real time, the game runs on its manual clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const long kb = peakKb();
    std::filesystem::remove_all(writable);
    if (script.hasFailed() || running) return notMeasured(script.hasFailed() ? script.getError().c_str() : "timed out");
    if (kb < 0) return notMeasured("no VmHWM");
    const double mb = static_cast<double>(kb) / 1024.0;
    std::printf("bench: peak memory at the home town = %.1f MB (target %.0f MB) %s\n", mb, kBudgetMb,
                mb <= kBudgetMb ? "ok" : "OVER TARGET");
    return 0;
}
