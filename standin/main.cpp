// standin-servers: the account, game-data and chat stand-in servers on 127.0.0.1, answering
// from the sample world, for a person playing the game on this machine.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "standin/ControlPort.h"
#include "standin/StandinServers.h"

namespace {
// 28,800 seconds; used when --max-seconds is not given, so a forgotten server ends by itself.
constexpr long kDefaultMaxSeconds = 8L * 60 * 60;
// 604,800 seconds, the highest value --max-seconds takes.
constexpr long kLongestMaxSeconds = 7L * 24 * 60 * 60;

void usage() {
    std::fprintf(stderr,
                 "usage: standin-servers [--config FILE] [--free-ports] [--ports-file FILE] [--world DIR]\n"
                 "                       [--state DIR] [--max-seconds N] [--control PORT]\n"
                 "  --config FILE    ports (default: standin/standin.json of the source tree)\n"
                 "  --free-ports     listen on free ports the system picks instead of those of --config\n"
                 "  --ports-file F   once listening, write the three ports to F (JSON, like --config)\n"
                 "  --world DIR      sample world (default: standin/world of the source tree)\n"
                 "  --state DIR      writable folder keeping accounts made at run time\n"
                 "  --max-seconds N  stop by itself after N seconds (default %ld)\n"
                 "  --control PORT   a control port on 127.0.0.1 for scripts' pushes (0: any free one)\n",
                 kDefaultMaxSeconds);
}
}  // namespace

/// Writes the ports the servers got as a stand-in configuration, atomically, so that a reader
/// never sees half a file.
bool writePortsFile(const std::string& path, standin::StandinServers& servers) {
    // Beside the target, because rename replaces a file in one step only within one file system.
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "w");
    if (!file) return false;
    // The control port (when asked for) goes beside the three, for the scripts' pushes.
    const int control = servers.control() ? servers.control()->port() : -1;
    std::fprintf(file,
                 "{\n  \"host\": \"127.0.0.1\",\n  \"accountPort\": %u,\n  \"gameDataPort\": %u,\n  \"chatPort\": "
                 "%u,\n  \"controlPort\": %d\n}\n",
                 servers.account().port(), servers.gameData().port(), servers.chat().port(), control);
    // Buffered text may reach the disk only at the close, so this is where a full disk shows. The
    // rename is skipped then, and an older file at the path stays as it was.
    const bool written = std::fclose(file) == 0;
    return written && std::rename(temp.c_str(), path.c_str()) == 0;
}

int main(int argc, char** argv) {
    std::string configPath = standin::StandinConfig::defaultPath();
    std::string portsFile;
    bool freePorts = false;
    standin::StandinServers::Options options;
    long maxSeconds = kDefaultMaxSeconds;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // An option that needs a value but comes last matches no branch and ends in the usage text
        // with exit code 2.
        bool hasValue = i + 1 < argc;
        if (option == "--config" && hasValue) {
            configPath = argv[++i];
        } else if (option == "--free-ports") {
            freePorts = true;
        } else if (option == "--ports-file" && hasValue) {
            portsFile = argv[++i];
        } else if (option == "--world" && hasValue) {
            options.worldDir = argv[++i];
        } else if (option == "--state" && hasValue) {
            options.stateDir = argv[++i];
        } else if (option == "--max-seconds" && hasValue) {
            char* end = nullptr;
            maxSeconds = std::strtol(argv[++i], &end, 10);
            // The end pointer catches trailing text such as "90x". A number too big for long comes
            // back as LONG_MAX or LONG_MIN, and the range test refuses both.
            if (!end || *end != '\0' || maxSeconds <= 0 || maxSeconds > kLongestMaxSeconds) {
                std::fprintf(stderr, "standin-servers: --max-seconds wants 1 to %ld\n", kLongestMaxSeconds);
                return 2;
            }
        } else if (option == "--control" && hasValue) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            // Unlike --max-seconds, 0 is allowed here: it asks for any free port.
            if (!end || *end != '\0' || port < 0 || port > 65535) {
                std::fprintf(stderr, "standin-servers: --control wants a port of 0 to 65535\n");
                return 2;
            }
            options.controlPort = static_cast<int>(port);
        } else {
            usage();
            // Exit codes: 0 for asked-for help, 2 for a bad command line, and 1 further down for a
            // failed start.
            return option == "--help" || option == "-h" ? 0 : 2;
        }
    }
    // Loaded even with --free-ports, so the configuration must be readable in that case too; its
    // ports are then replaced by zeros.
    if (!options.ports.load(configPath)) return 1;
    if (freePorts) options.ports = standin::StandinConfig{0, 0, 0};
    options.maxRunTime = std::chrono::seconds(maxSeconds);

    // The signals are taken in this thread alone: blocked before any server thread exists (so
    // every thread inherits the mask) and then waited for.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must stay above the construction and start of the servers. It also keeps SIGINT and SIGTERM
    // from ending the process before servers.stop() has run.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    standin::StandinServers servers(options);
    if (!servers.start()) return 1;
    engine::log("standin-servers: account 127.0.0.1:%u, game data %u, chat %u; stops after %ld s",
                servers.account().port(), servers.gameData().port(), servers.chat().port(), maxSeconds);
    // The real ports are known only after start(), above all with --free-ports. A script may be
    // waiting for this file, so failing to write it ends the run instead of leaving servers nobody
    // can find.
    if (!portsFile.empty() && !writePortsFile(portsFile, servers)) {
        engine::log("standin-servers: cannot write %s", portsFile.c_str());
        servers.stop();
        return 1;
    }

    // The wait ends after one second without a signal, so the loop sees within about that time
    // that the servers have stopped running.
    const timespec tick{1, 0};
    int signal = 0;
    while (servers.running()) {
        // Gives the signal number, or -1 when the second passes or the wait is interrupted, so
        // just a positive value ends the loop.
        signal = sigtimedwait(&stopSignals, nullptr, &tick);
        if (signal > 0) break;
    }
    // Without a signal the value is -1, or still 0 if the loop never ran; both mean the servers
    // stopped first.
    engine::log("standin-servers: %s; stopping", signal > 0 ? strsignal(signal) : "run time over");
    servers.stop();
    return 0;
}
