#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileUtils.h"

extern char** environ;

namespace host_testing {

/// The desktop host built beside this test program.
inline std::string hostBinary() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "cardrpg").string();
}

/// A finished run of the host: exit status (-1 when it had to be killed) and its log.
struct Run {
    int status = -1;
    std::string log;
    [[nodiscard]] bool logs(const std::string& text) const { return log.find(text) != std::string::npos; }
    /// The frame count of the host's last line "host: ran N frames", or -1.
    [[nodiscard]] int frames() const {
        const std::string mark = "host: ran ";
        const auto at = log.rfind(mark);
        return at == std::string::npos ? -1 : std::stoi(log.substr(at + mark.size()));
    }
};

/// A fresh folder in the test program's writable folder.
inline std::string scratch(const std::string& name) {
    const std::string dir = engine::FileUtils::getInstance()->getWritablePath() + "host-" + name + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// Runs the host headless with `args` (no shell), its own writable folder, and a script of
/// `script` lines when given; gives up after 60 s.
inline Run runHost(const std::string& name, std::vector<std::string> args, const std::string& script = "") {
    const std::string dir = scratch(name);
    args.insert(args.begin(), {hostBinary(), "--headless", "--writable", dir});
    if (!script.empty()) {
        std::ofstream(dir + "script.txt") << script;
        args.insert(args.end(), {"--script", dir + "script.txt"});
    }
    const std::string logPath = dir + "log.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Run run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    std::ifstream in(logPath);
    std::stringstream text;
    text << in.rdbuf();
    run.log = text.str();
    return run;
}

}  // namespace host_testing
