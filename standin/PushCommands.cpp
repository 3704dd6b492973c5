/*
 * Keeps which connections are in the game, and builds the welcome notices for game logins.
 * PushClients maps a client to its player id and version, and the pushes take the version from
 * there because no request is at hand to supply it. Its own mutex guards that map and is held
 * while isClientOpen or push takes the server's lock, so code holding the server's lock must not
 * call in here. GamePushes turns its notices into ready-made texts when they are loaded.
 */
#include "standin/PushCommands.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <limits>

#include "engine/base/JsonGuard.h"
#include "engine/base/Log.h"
#include "standin/LoopbackServer.h"
#include "standin/ReplyArray.h"
#include "standin/TextRules.h"
#include "standin/WorldFiles.h"

namespace standin {

void PushClients::add(const LoopbackServer& server, int client, int playerId, std::string version) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Closed clients are dropped only when the table is full. If it stays full, a new client is
    // not listed and gets no pushes from here, while a listed one can still be updated.
    if (m_clients.size() >= kMaxClients)
        std::erase_if(m_clients, [&server](const auto& entry) { return !server.isClientOpen(entry.first); });
    if (m_clients.size() >= kMaxClients && !m_clients.contains(client)) return;
    m_clients[client] = Entry{playerId, std::move(version)};
}

void PushClients::remove(int client) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clients.erase(client);
}

std::vector<int> PushClients::othersOf(const LoopbackServer& server, int client, int playerId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<int> others;
    for (const auto& [id, entry] : m_clients)
        if (id != client && entry.playerId == playerId && server.isClientOpen(id)) others.push_back(id);
    return others;
}

bool PushClients::push(LoopbackServer& server, int client, std::string_view command, std::string_view dataJson) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_clients.find(client);
    if (found == m_clients.end()) return false;
    server.push(client, found->second.version, command, dataJson);
    // True means the client is listed, not that the text arrived: the server drops it for a closed
    // connection.
    return true;
}

int PushClients::pushToAll(LoopbackServer& server, std::string_view command, std::string_view dataJson) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int pushed = 0;
    for (const auto& [client, entry] : m_clients) {
        if (!server.isClientOpen(client)) continue;
        server.push(client, entry.version, command, dataJson);
        ++pushed;
    }
    return pushed;
}

bool GamePushes::loadNotices(const std::string& worldDir) {
    // Cleared first, so a failed load leaves no notices from an earlier one.
    m_welcome.clear();
    const std::filesystem::path path = std::filesystem::path(worldDir) / "notices.json";
    std::string json;
    if (world_files::readFile(path.string(), json, std::numeric_limits<std::size_t>::max()) ==
        world_files::FileRead::Missing) {
        engine::log("standin: no %s; game logins get no welcome notice", path.string().c_str());
        return true;
    }
    rapidjson::Document doc;
    if (engine::json::hasRunawayExponent(json) || doc.Parse(json.data(), json.size()).HasParseError() ||
        !doc.IsObject() || !doc.HasMember("welcome") || !doc["welcome"].IsArray()) {
        engine::log("standin: %s is not a list of welcome notices", path.string().c_str());
        return false;
    }
    for (const rapidjson::Value& entry : doc["welcome"].GetArray()) {
        // Only accepted notices count towards the limit; skipped ones take no place.
        if (m_welcome.size() >= kMaxNotices) break;
        auto intOf = [&entry](const char* key) {
            return entry.IsObject() && entry.HasMember(key) && entry[key].IsInt() ? entry[key].GetInt() : 0;
        };
        const bool hasContent = entry.IsObject() && entry.HasMember("content") && entry["content"].IsString();
        const std::string content = hasContent ? entry["content"].GetString() : "";
        if (!hasContent || !text_rules::isCleanText(content, 512)) {
            engine::log("standin: a welcome notice without clean content is skipped");
            continue;
        }
        ReplyArray notice;
        // The order of the adds is the field order of the notice; a missing or non-int number goes
        // in as 0.
        notice.add(intOf("id")).add(content).add(intOf("repeat")).add(intOf("repeattime")).add(intOf("active"));
        notice.add(intOf("type"));
        m_welcome.push_back(ReplyArray().add(notice).text());
    }
    return true;
}

}  // namespace standin
