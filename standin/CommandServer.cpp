/*
 * Turns each request from the loopback server into a lookup in the command table, a run under the
 * state lock and, if it has a call id, a reply. Pushes queued by the command go out after that
 * reply. The timer takes the same lock, so ticks and commands do not overlap.
 */
#include "standin/CommandServer.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "standin/TextRules.h"

namespace standin {
namespace {
/// Element 0 of a reply for the log: a result code or a short answer such as "Y". Nothing
/// else of a reply is logged, since replies carry passwords and account names.
std::string resultOf(const std::string& data) {
    rapidjson::Document doc;
    doc.Parse(data.data(), data.size());
    if (doc.HasParseError() || !doc.IsArray() || doc.Empty()) return "?";
    const rapidjson::Value& first = doc[0];
    if (first.IsInt()) return std::to_string(first.GetInt());
    // A longer string could be private text, so it is logged as "?": ["Y"] gives Y, but ["hello"]
    // gives ?.
    if (first.IsString() && first.GetStringLength() <= 2) return first.GetString();
    return "?";
}
}  // namespace

CommandServer::CommandServer(std::string name, LoopbackServer::Options options)
    : m_name(std::move(name)), m_server(options) {}

CommandServer::~CommandServer() { stop(); }

bool CommandServer::start() {
    // Set before the server starts, so that the first request already finds its handler.
    m_server.setHandler(
        [this](LoopbackServer& server, int client, const Request& request) { handle(server, client, request); });
    if (!m_server.start()) return false;
    engine::log("standin %s: listening on 127.0.0.1:%u", m_name.c_str(), m_server.port());
    return true;
}

void CommandServer::stop() { m_server.stop(); }

void CommandServer::setCommand(const std::string& command, Command run) {
    // The mutex is not recursive, so a command or tick, which already holds it, must not call
    // this.
    std::unique_lock<std::mutex> lock = lockState();
    m_commands[command] = std::move(run);
}

void CommandServer::setTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
    m_server.setTicker(interval, [this, tick = std::move(tick)](LoopbackServer& /*server*/) {
        std::unique_lock<std::mutex> lock = lockState();
        tick();
    });
}

std::string CommandServer::codeOnly(int code) { return "[" + std::to_string(code) + "]"; }

void CommandServer::handle(LoopbackServer& server, int client, const Request& request) {
    // The command name is the client's text: it is cut and made printable before it is logged.
    std::string shown = text_rules::loggable(request.command);
    std::string data;
    std::vector<std::pair<std::string, std::string>> afterReply;
    {
        std::unique_lock<std::mutex> lock = lockState();
        auto found = m_commands.find(request.command);
        if (found == m_commands.end()) {
            engine::log("standin %s: unknown command %s from client %d", m_name.c_str(), shown.c_str(), client);
            data = codeOnly(1);
        } else {
            Params params(request.paramsJson);
            data = found->second(Call{client, request, params});
        }
        // Taken while the lock is still held, which leaves the queue empty for the next command.
        // The log line, reply and pushes then go out without the lock.
        afterReply.swap(m_afterReply);
    }
    if (request.callId < 0) {
        engine::log("standin %s: client %d %s (no call id, not answered)", m_name.c_str(), client, shown.c_str());
    } else {
        engine::log("standin %s: client %d %s -> %s", m_name.c_str(), client, shown.c_str(), resultOf(data).c_str());
        server.reply(client, request, data);
    }
    // Runs for a request without a call id too: its queued pushes are sent although no reply
    // precedes them.
    for (const auto& [command, pushData] : afterReply) server.push(client, request.version, command, pushData);
}

void CommandServer::pushAfterReply(std::string command, std::string dataJson) {
    m_afterReply.emplace_back(std::move(command), std::move(dataJson));
}

}  // namespace standin
