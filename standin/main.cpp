// standin-servers: the account, game-data and chat stand-in servers on 127.0.0.1, answering
// from the sample world, for a person playing the game on this machine.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "standin/StandinServers.h"

namespace {
constexpr long kDefaultMaxSeconds = 8L * 60 * 60;
constexpr long kLongestMaxSeconds = 7L * 24 * 60 * 60;

void usage() {
    std::fprintf(
        stderr,
        "usage: standin-servers [--config FILE] [--world DIR] [--state DIR] [--max-seconds N] [--control PORT]\n"
        "  --config FILE    ports (default: standin/standin.json of the source tree)\n"
        "  --world DIR      sample world (default: standin/world of the source tree)\n"
        "  --state DIR      writable folder keeping accounts made at run time\n"
        "  --max-seconds N  stop by itself after N seconds (default %ld)\n"
        "  --control PORT   a control port on 127.0.0.1 for scripts' pushes (0: any free one)\n",
        kDefaultMaxSeconds);
}
}  // namespace

int main(int argc, char** argv) {
    std::string configPath = standin::StandinConfig::defaultPath();
    standin::StandinServers::Options options;
    long maxSeconds = kDefaultMaxSeconds;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        bool hasValue = i + 1 < argc;
        if (option == "--config" && hasValue) {
            configPath = argv[++i];
        } else if (option == "--world" && hasValue) {
            options.worldDir = argv[++i];
        } else if (option == "--state" && hasValue) {
            options.stateDir = argv[++i];
        } else if (option == "--max-seconds" && hasValue) {
            char* end = nullptr;
            maxSeconds = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || maxSeconds <= 0 || maxSeconds > kLongestMaxSeconds) {
                std::fprintf(stderr, "standin-servers: --max-seconds wants 1 to %ld\n", kLongestMaxSeconds);
                return 2;
            }
        } else if (option == "--control" && hasValue) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || port < 0 || port > 65535) {
                std::fprintf(stderr, "standin-servers: --control wants a port of 0 to 65535\n");
                return 2;
            }
            options.controlPort = static_cast<int>(port);
        } else {
            usage();
            return option == "--help" || option == "-h" ? 0 : 2;
        }
    }
    if (!options.ports.load(configPath)) return 1;
    options.maxRunTime = std::chrono::seconds(maxSeconds);

    // The signals are taken in this thread alone: blocked before any server thread exists (so
    // every thread inherits the mask) and then waited for.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    standin::StandinServers servers(options);
    if (!servers.start()) return 1;
    engine::log("standin-servers: account 127.0.0.1:%u, game data %u, chat %u; stops after %ld s",
                servers.account().port(), servers.gameData().port(), servers.chat().port(), maxSeconds);

    const timespec tick{1, 0};
    int signal = 0;
    while (servers.running()) {
        signal = sigtimedwait(&stopSignals, nullptr, &tick);
        if (signal > 0) break;
    }
    engine::log("standin-servers: %s; stopping", signal > 0 ? strsignal(signal) : "run time over");
    servers.stop();
    return 0;
}
