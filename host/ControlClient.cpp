/*
 * Makes one request to a server on this machine: exchange() opens a fresh TCP connection to the
 * loopback address, sends a line and gathers bytes until a newline, the size limit or the
 * deadline. portFromEnvironment() can supply the port, but its -1 must be ruled out first.
 */
#include "ControlClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {
constexpr std::size_t kMaxAnswerBytes = 1024;

// Closes the socket on each return path of exchange().
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

int ControlClient::portFromEnvironment() {
    const char* value = std::getenv("CARDRPG_STANDIN_CONTROL");
    if (!value || !*value) return -1;
    char* end = nullptr;
    const long port = std::strtol(value, &end, 10);
    // The number must run to the end of the string: "8080" gives 8080, while "80a", "0" and
    // "65536" give -1.
    return end && *end == '\0' && port > 0 && port <= 65535 ? static_cast<int>(port) : -1;
}

bool ControlClient::exchange(int port, const std::string& line, std::string& answer, std::string& error,
                             int timeoutMs) {
    Fd socket{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket.fd < 0 || ::connect(socket.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        error = "cannot reach the control port " + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    const std::string out = line + "\n";
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE, which by default
    // ends the process.
    if (::send(socket.fd, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size())) {
        error = "the control port took no line";
        return false;
    }
    answer.clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (answer.find('\n') == std::string::npos && answer.size() < kMaxAnswerBytes) {
        // The deadline covers the whole answer, not each read: with 3000 ms, a piece arriving
        // after 2000 leaves 1000 for the rest. Zero or less must stop here, as poll() takes a
        // negative timeout as no limit.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd fd{socket.fd, POLLIN, 0};
        if (left <= 0 || ::poll(&fd, 1, static_cast<int>(left)) <= 0) {
            error = "the control port did not answer";
            return false;
        }
        char buffer[256];
        const ssize_t n = ::recv(socket.fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            error = "the control port closed without an answer";
            return false;
        }
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    answer = answer.substr(0, answer.find('\n'));
    return true;
}
