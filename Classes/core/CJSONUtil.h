#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Array;
class Dictionary;
class Object;
}  // namespace engine

/// A JSON value, and a JSON value that owns its memory (the root of a tree).
using JsonNode = rapidjson::Value;
using JsonDocument = rapidjson::Document;

/// Takes the elements of a top-level array of rows, the members of each object element one by
/// one as the reader meets them, so that a row can be filled without a tree of it. Nodes handed
/// over live for the call only.
class JsonRowSink {
public:
    /// What becomes of the value of the member just named.
    enum class Take : std::uint8_t {
        Value,  // handed to value(): a scalar, or the tree of a container once it closes
        Rest,   // kept, with its name, in the object endRow() receives
        Skip,   // dropped
    };
    virtual ~JsonRowSink() = default;
    /// An object element begins; false has it read as a tree and handed to element() instead.
    virtual bool beginRow() = 0;
    virtual Take key(std::string_view name) = 0;
    virtual void value(const JsonNode& value) = 0;
    /// The row's object has closed; `rest` holds the members taken as Rest, in text order.
    virtual void endRow(const JsonNode& rest) = 0;
    /// An element read as a tree: one that is not an object, or one beginRow() declined.
    virtual void element(const JsonNode& element) = 0;
};

/// The game's only layer over the JSON reader and writer: converts JSON text into engine
/// containers of boxed values and back, and gives typed access to members of configuration rows.
///
/// Reading: null -> NullObject, string -> String, number -> Integer (truncated toward zero and
/// saturated to the int range), true/false -> Bool, array -> Array, object -> Dictionary.
/// Writing: Integer, String, Bool, Array, Dictionary (as an object whose members carry empty
/// names, in the dictionary's order); anything else is left out.
class CJSONUtil {
public:
    // --- reading -------------------------------------------------------------------------
    /// Parses text into a tree; null for a null or empty text or invalid JSON.
    static std::unique_ptr<JsonDocument> FromJSONString(const char* text);
    static std::unique_ptr<JsonDocument> FromJSONString(const std::string& text);

    /// The top-level array as a new autoreleased engine array, or null when the text does not
    /// parse or is not an array. Converts in one pass without building a tree.
    static engine::Array* ArrayFromJSONString(const char* text, std::size_t length);
    static engine::Array* ArrayFromJSONString(const std::string& text);
    /// The same for a text that has a zero at `length` and may be overwritten: parsed in place.
    static engine::Array* ArrayFromJSONInsitu(char* text, std::size_t length);
    /// The top-level object as a new autoreleased engine dictionary, or null.
    static engine::Dictionary* ObjectFromJSONString(const std::string& text);

    /// Parses a zero-terminated text in place (it is overwritten, and the tree points into
    /// it, so it must outlive the tree) with the recursive reader, the faster one; null when
    /// it does not parse, containers nested deeper than 256 included.
    static std::unique_ptr<JsonDocument> FromJSONStringInsitu(char* text);

    /// Receives one element of a top-level array; the node lives for the call only.
    using ElementSink = void (*)(void* context, const JsonNode& element);
    /// Reads a zero-terminated text in place (as FromJSONStringInsitu, same depth bound) and
    /// hands each element of its top-level array to `sink` as soon as the element has been
    /// read. Each element's tree is built in one small arena that the next element reuses, so
    /// a whole file's tree never exists and the element is still in the cache when it is used.
    /// False when the text does not parse or is not an array; the elements before the fault
    /// have been handed out by then.
    static bool ForEachElementInsitu(char* text, ElementSink sink, void* context);
    template <class Each>
    static bool ForEachElementInsitu(char* text, Each& each) {
        return ForEachElementInsitu(
            text, [](void* context, const JsonNode& element) { (*static_cast<Each*>(context))(element); }, &each);
    }

    /// Reads a text of `length` bytes and a zero after them in place, as ForEachElementInsitu
    /// (same refusals, same depth bound), handing its top-level array's elements to `sink`
    /// member by member.
    static bool ForEachRowInsitu(char* text, std::size_t length, JsonRowSink& sink);

    /// Conversions of a tree node (new autoreleased containers; null for a node of another kind).
    static engine::Array* ArrayFromJSON(const JsonNode* node);
    static engine::Dictionary* ObjectFromJSON(const JsonNode* node);
    /// Any node as its engine value (autoreleased).
    static engine::Object* ValueFromJSON(const JsonNode& node);

    /// Element count of an array or object node (0 otherwise).
    static int GetSize(const JsonNode* node);
    /// Element i of an array node, or null.
    static const JsonNode* ObjectAtIndex(const JsonNode* node, int index);
    static rapidjson::Type GetType(const JsonNode* node);

    /// Member access on an object node by name, with the documented defaults for a missing
    /// member or a member of another kind: "" / -1 / false (true only for JSON true) / 0.
    static std::string GetString(const JsonNode& node, const char* name);
    static int GetInteger(const JsonNode& node, const char* name);
    static bool GetBool(const JsonNode& node, const char* name);
    static float GetFloat(const JsonNode& node, const char* name);
    static std::string GetValue(const JsonNode& node, const char* name, const std::string& /*unused*/) {
        return GetString(node, name);
    }
    /// The default argument is not used: a missing member always gives -1.
    static int GetValue(const JsonNode& node, const char* name, int /*unused*/) { return GetInteger(node, name); }
    static bool GetValue(const JsonNode& node, const char* name, bool /*unused*/) { return GetBool(node, name); }
    static float GetValue(const JsonNode& node, const char* name, float /*unused*/) { return GetFloat(node, name); }
    /// The member node, or null.
    static const JsonNode* GetArray(const JsonNode& node, const char* name);
    /// The member converted to a new engine array retained once for the caller, or null.
    static engine::Array* GetArrayValue(const JsonNode& node, const char* name);

    // --- writing -------------------------------------------------------------------------
    static std::unique_ptr<JsonDocument> CreateJSONArray();
    static std::unique_ptr<JsonDocument> CreateJSONObject();
    /// Appends an unnamed child; nothing when the node is null or not an array.
    static void PushValue(JsonDocument* node, int value);
    static void PushValue(JsonDocument* node, const std::string& value);
    static void PushValue(JsonDocument* node, float value);
    static void PushValue(JsonDocument* node, bool value);
    /// Appends a child tree, taking it over.
    static void PushValue(JsonDocument* node, std::unique_ptr<JsonDocument> child);
    /// Set the member when present, else append a named member (object nodes only).
    static void SetInteger(JsonDocument* node, const char* name, int value);
    static void SetString(JsonDocument* node, const char* name, const std::string& value);
    static void SetFloat(JsonDocument* node, const char* name, float value);
    static void SetBool(JsonDocument* node, const char* name, bool value);
    static void SetArray(JsonDocument* node, const char* name, std::unique_ptr<JsonDocument> child);

    /// A new tree of an engine array or dictionary (the writing table above).
    static std::unique_ptr<JsonDocument> toJSONNode(const engine::Object* container);
    /// The formatted text of a tree.
    static std::string ToJSONString(const JsonNode& node);
    /// The formatted text of an engine value, written directly without building a tree.
    static std::string ToJSONString(const engine::Object* value);
};
