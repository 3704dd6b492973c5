/*
 * Reads the servers' ports from a JSON object and refuses any host but the loopback address.
 * load() checks the host first, then hands each port key to readPort, which writes the field only
 * for a value in range.
 */
#include "standin/StandinConfig.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace standin {
namespace {
bool readPort(const rapidjson::Value& doc, const char* key, std::uint16_t& port) {
    auto found = doc.FindMember(key);
    // A key left out is no error: the value already in `port` stands.
    if (found == doc.MemberEnd()) return true;
    if (!found->value.IsInt() || found->value.GetInt() < 0 || found->value.GetInt() > 65535) {
        engine::log("standin config: %s must be a port number", key);
        return false;
    }
    port = static_cast<std::uint16_t>(found->value.GetInt());
    return true;
}
}  // namespace

bool StandinConfig::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    std::string content = text.str();
    doc.Parse(content.data(), content.size());
    // An empty file ends here too, as empty text is a parse error.
    if (!in || doc.HasParseError() || !doc.IsObject()) {
        engine::log("standin config: cannot read %s", path.c_str());
        return false;
    }
    auto host = doc.FindMember("host");
    if (host != doc.MemberEnd() && !(host->value.IsString() && std::string(host->value.GetString()) == "127.0.0.1")) {
        engine::log("standin config: the stand-in servers listen on 127.0.0.1 only");
        return false;
    }
    // The checks stop at the first bad port, but ports read before it have already been changed.
    return readPort(doc, "accountPort", accountPort) && readPort(doc, "gameDataPort", gameDataPort) &&
           readPort(doc, "chatPort", chatPort);
}

std::string StandinConfig::defaultPath() { return std::string(STANDIN_WORLD_DIR) + "/../standin.json"; }

}  // namespace standin
