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
/// The array under `key` of `object`, or an empty array (also when `object` is no object).
const rapidjson::Value& arrayOf(const rapidjson::Value& object, const char* key);
/// `text` with its ASCII letters in lower case, for searches that ignore letter case.
std::string lowerCase(std::string text);
/// The JSON object of `file` in the world folder `worldDir`, read once per folder and kept for
/// the run (commands of several threads share it); an empty object, logged, when the file is
/// missing, larger than `maxBytes` or not a sound object.
const rapidjson::Document& sampleObject(const std::string& worldDir, const char* file, std::size_t maxBytes);
/// `value` as compact JSON text.
std::string jsonOf(const rapidjson::Value& value);

}  // namespace standin::world_files
