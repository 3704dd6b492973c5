/*
 * Accepts script connections on the loopback address and turns each text line into a push through
 * the given callback. One thread polls the listener, a wake pipe and the open connections, gathers
 * bytes per connection until a newline, and sends back what handleLine returns. The thread ends on
 * stop, at its deadline or when polling fails. Its connections belong to that thread, while the
 * listener and pipe are closed by stop after the join.
 */
#include "standin/ControlPort.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <rapidjson/document.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include "engine/base/JsonGuard.h"
#include "engine/base/Log.h"
#include "standin/TextRules.h"

namespace standin {
namespace {
// Bounds how late the loop notices its deadline when no descriptor has anything to read.
constexpr int kPollMs = 100;
constexpr std::size_t kMaxCommandBytes = 64;

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// A command as the client's dispatch reads it: module "." action, printable.
bool isCommandName(const std::string& command) {
    // The search for a dot also rules out an empty string before front() is called. "CT.LOGIN"
    // passes, while ".LOGIN" and "LOGIN" do not.
    return text_rules::isCleanText(command, kMaxCommandBytes) && command.find('.') != std::string::npos &&
           command.find_first_of(" \t") == std::string::npos && command.front() != '.';
}
}  // namespace

ControlPort::ControlPort(Pusher pusher, std::chrono::milliseconds maxRunTime)
    : m_pusher(std::move(pusher)), m_maxRunTime(maxRunTime) {}

ControlPort::~ControlPort() { stop(); }

bool ControlPort::start(std::uint16_t port) {
    if (m_thread.joinable()) return true;
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int yes = 1;
    if (m_listenFd >= 0) ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The steps run in order and the first failure skips the rest. The pipe comes last, so a
    // failure leaves only the listener to close. getsockname writes the bound port back into the
    // address, which is how port 0 becomes the real number.
    if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listenFd, kMaxConnections) != 0 ||
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        engine::log("standin control: cannot listen on 127.0.0.1:%u: %s", port, std::strerror(errno));
        closeFd(m_listenFd);
        return false;
    }
    m_port = ntohs(address.sin_port);
    m_stop = false;
    m_thread = std::thread([this] { run(); });
    engine::log("standin control: listening on 127.0.0.1:%u", m_port);
    return true;
}

void ControlPort::stop() {
    // The flag is set before the byte is written, so the woken thread sees it and leaves its loop.
    // The descriptors are closed only after the join, because the thread polls them until then. If
    // nothing was started, each step does nothing.
    m_stop = true;
    if (m_wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(m_wake[1], &byte, 1);
    }
    if (m_thread.joinable()) m_thread.join();
    closeFd(m_listenFd);
    closeFd(m_wake[0]);
    closeFd(m_wake[1]);
}

std::string ControlPort::handleLine(const std::string& line) const {
    const std::size_t serverEnd = line.find(' ');
    // For "chat CT.LOGIN [1, 2]" the spaces found are at 4 and 13, so the JSON starts at 14 and
    // may hold spaces itself. Two spaces in a row give an empty command, which is refused below.
    const std::size_t commandEnd = serverEnd == std::string::npos ? std::string::npos : line.find(' ', serverEnd + 1);
    if (commandEnd == std::string::npos) return "error want: game|chat COMMAND JSON";
    const std::string server = line.substr(0, serverEnd);
    const std::string command = line.substr(serverEnd + 1, commandEnd - serverEnd - 1);
    const std::string json = line.substr(commandEnd + 1);
    if (!isCommandName(command)) return "error not a command name";
    rapidjson::Document doc;
    // The exponent check comes first, so text it flags does not reach the parser. Parsing only
    // validates: the original text is what gets pushed.
    if (engine::json::hasRunawayExponent(json) || doc.Parse(json.data(), json.size()).HasParseError())
        return "error the data is not JSON";
    std::optional<int> pushed = m_pusher ? m_pusher(server, command, json) : std::nullopt;
    if (!pushed) return "error no server " + text_rules::loggable(server);
    engine::log("standin control: %s %s pushed to %d client(s)", server.c_str(), command.c_str(), *pushed);
    return "ok " + std::to_string(*pushed);
}

void ControlPort::run() {
    const auto deadline = std::chrono::steady_clock::now() + m_maxRunTime;
    std::map<int, std::string> connections;  // fd -> bytes of the line being read
    std::vector<pollfd> fds;
    while (!m_stop.load() && std::chrono::steady_clock::now() < deadline) {
        fds.clear();
        // Slots 0 and 1 are the listener and the wake pipe, so connections start at index 2.
        fds.push_back({m_listenFd, POLLIN, 0});
        fds.push_back({m_wake[0], POLLIN, 0});
        for (const auto& [fd, pending] : connections) fds.push_back({fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), kPollMs) < 0 && errno != EINTR) break;
        if (fds[0].revents & POLLIN) {
            int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            // closeFd sets fd to -1, so a connection beyond the limit of 4 is not added by the
            // next line. An accepted one is first read after the next poll, as it is not in fds
            // yet.
            if (fd >= 0 && static_cast<int>(connections.size()) >= kMaxConnections) closeFd(fd);
            if (fd >= 0) connections[fd];
        }
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const int fd = fds[i].fd;
            std::string& pending = connections[fd];
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            // Zero means the peer closed and a negative value an error; either way an unfinished
            // line is discarded.
            bool drop = n <= 0;
            if (n > 0) pending.append(buffer, static_cast<std::size_t>(n));
            // One read may bring several lines or part of one: "a\nb" answers "a" and keeps "b"
            // for the next read. A failed or partial send ends the loop.
            for (std::size_t end = pending.find('\n'); !drop && end != std::string::npos; end = pending.find('\n')) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                const std::string answer = handleLine(line) + "\n";
                drop = ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(answer.size());
            }
            // Complete lines are already taken out here, so this measures the unfinished one.
            if (pending.size() > kMaxLineBytes) {
                const char* tooLong = "error line too long\n";
                [[maybe_unused]] ssize_t sent = ::send(fd, tooLong, std::strlen(tooLong), MSG_NOSIGNAL);
                drop = true;
            }
            if (drop) {
                ::close(fd);
                connections.erase(fd);
            }
        }
    }
    for (const auto& [fd, pending] : connections) ::close(fd);
}

}  // namespace standin
