#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

/// Reading the sample world's files: whole files under a size cap, keyed fields with a default.
namespace standin::world_files {

enum class FileRead { Read, Missing, TooLarge };

/// Reads `path` whole into `out`; Missing when it cannot be opened, TooLarge past `maxBytes`.
FileRead readFile(const std::string& path, std::string& out, std::size_t maxBytes);
/// The int under `key` of `object` (an object), or `fallback`.
int intOf(const rapidjson::Value& object, const char* key, int fallback);
/// The text under `key` of `object` (an object), or "".
std::string textOf(const rapidjson::Value& object, const char* key);

}  // namespace standin::world_files
