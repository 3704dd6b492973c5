/*
 * Loads whole files into strings and turns JSON ones into documents kept for the life of the
 * process, so callers may hold references to them. Lookups of one field answer with a fallback, an
 * empty string or an empty array when the key is absent or its value has another type. The
 * document cache is the one piece of changing shared state, and its mutex is held through the
 * search and the load.
 */
#include "standin/WorldFiles.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

#include "engine/base/Log.h"

namespace standin::world_files {

FileRead readFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileRead::Missing;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return out.size() <= maxBytes ? FileRead::Read : FileRead::TooLarge;
}

int intOf(const rapidjson::Value& object, const char* key, int fallback) {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : fallback;
}

const rapidjson::Value& arrayOf(const rapidjson::Value& object, const char* key) {
    // Static because a reference is returned: it must outlive the call.
    static const rapidjson::Value empty(rapidjson::kArrayType);
    if (!object.IsObject()) return empty;
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsArray() ? it->value : empty;
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string textOf(const rapidjson::Value& object, const char* key) {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString()
               ? std::string(found->value.GetString(), found->value.GetStringLength())
               : std::string();
}

const rapidjson::Document& sampleObject(const std::string& worldDir, const char* file, std::size_t maxBytes) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, rapidjson::Document> samples;
    std::lock_guard lock(mutex);
    auto key = std::make_pair(worldDir, std::string(file));
    auto known = samples.find(key);
    if (known != samples.end()) return known->second;
    // The entry is made before loading, so a failed file is remembered as an empty object and not
    // tried again. Map nodes do not move, so references handed out earlier stay valid as entries
    // are added.
    rapidjson::Document& doc = samples[std::move(key)];
    std::string text;
    const std::string path = (std::filesystem::path(worldDir) / file).string();
    if (readFile(path, text, maxBytes) == FileRead::Read) doc.Parse(text.c_str());
    // A document that was never parsed is null and has no parse error, so the object test is what
    // catches a missing or too large file.
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::log("standin: no sound %s in the world folder", file);
        doc.SetObject();
    }
    return doc;
}

std::string jsonOf(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace standin::world_files
