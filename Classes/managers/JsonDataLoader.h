#pragma once

#include <memory>
#include <string>

namespace engine {
class Object;
}

/// Reads one JSON table file for the configuration chain.
class JsonDataLoader {
public:
    /// Receives the file's text, zero-terminated, or null when the file could not be read.
    /// The text belongs to the callback.
    using Callback = void (*)(engine::Object* target, const std::string& type, std::unique_ptr<std::string> text);

    /// Reads the whole file `path` (an asset name or a full path) and calls
    /// `callback(target, type, text)` at once; without a callback the text is dropped.
    static void load(engine::Object* target, const std::string& type, const std::string& path, Callback callback);
};
