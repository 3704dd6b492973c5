#include "standin/WorldFiles.h"

#include <fstream>
#include <sstream>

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

std::string textOf(const rapidjson::Value& object, const char* key) {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString()
               ? std::string(found->value.GetString(), found->value.GetStringLength())
               : std::string();
}

}  // namespace standin::world_files
