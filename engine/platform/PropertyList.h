#pragma once

#include <string>

namespace engine {

class Dictionary;
class Object;

/// Reader of XML property lists (sprite sheets, particle files, name lists).
///
/// Maps dict -> Dictionary (text keys), array -> Array, string/data/date -> String,
/// integer -> Integer, real -> Float, true/false -> Bool. Malformed input gives null and a log
/// line; nothing is thrown.
class PropertyList {
public:
    /// The top-level dictionary of an asset (or absolute path), autoreleased; null when the
    /// file is missing, malformed or its top level is not a dict.
    static Dictionary* dictionaryFromFile(const std::string& assetName);
    /// The same from XML text.
    static Dictionary* dictionaryFromString(const std::string& xml);
    /// The top-level value of any kind, autoreleased, or null.
    static Object* valueFromString(const std::string& xml);
};

}  // namespace engine
