#pragma once

#include <memory>
#include <string>

#include "core/CJSONUtil.h"

/// One read of a configuration file that holds a top-level JSON array of row objects.
class JsonRowFile {
public:
    JsonRowFile() = delete;

    /// Reads and parses the file (an asset name or a full path) once, and hands each object
    /// element of the array, as a new autoreleased Row filled by `loadFromJson`, to `add(row)`
    /// in file order; elements that are not objects are skipped. When `text` is given it
    /// receives the file's text. Returns false, having handed nothing over, when the file is
    /// missing, empty or not a JSON array.
    template <class Row, class Add>
    static bool forEachRow(const std::string& path, Add add, std::string* text = nullptr);

private:
    /// The parsed file, or null when it cannot be read (quietly) or is not a JSON array
    /// (logged).
    static std::unique_ptr<JsonDocument> parse(const std::string& path, std::string* text);
};

template <class Row, class Add>
bool JsonRowFile::forEachRow(const std::string& path, Add add, std::string* text) {
    std::unique_ptr<JsonDocument> document = parse(path, text);
    if (!document) return false;
    for (const JsonNode& element : document->GetArray()) {
        if (!element.IsObject()) continue;
        Row* row = Row::create();
        if (!row) continue;
        row->loadFromJson(element);
        add(row);
    }
    return true;
}
