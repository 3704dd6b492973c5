#include "core/CJSONUtil.h"

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "core/NullObject.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/JsonGuard.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

using engine::Array;
using engine::Dictionary;
using engine::Object;

namespace {

// Deeper nesting than any reply or table has; a hostile text is refused instead of exhausting
// memory or the stack.
constexpr std::size_t kMaxDepth = 256;

int saturate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);  // truncates toward zero
}
int saturate(std::int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}
int saturate(std::uint64_t value) {
    return value > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

// --- storage of parsed values ------------------------------------------------------------
// A reply becomes thousands of small objects that live for one frame: their blocks come from
// the engine's small-block lists (every engine object's do), as the arrays' storage does.

// Replies are mostly small numbers: those are boxed once and shared (a boxed int never
// changes), which spares an allocation and a destruction per value.
constexpr int kSharedIntMin = -128;
constexpr int kSharedIntMax = 1023;

/// Makes a value that is handed out for the rest of the run (outside the live count).
template <class T, class... Args>
[[gnu::noinline]] T* keptForever(void* where, Args... args) {
    T* object = new (where) T(args...);  // in static storage: never deleted
    engine::Object::keepForever(object);
    object->release();  // keepForever's reference stays
    return object;
}

// In one block rather than scattered over the heap: a reply touches many of them, and each
// touch is a reference count. All are made before the first conversion, so a value's box is
// found by its address alone: a table of pointers to look up first cost a second dependent
// load per number, most of them missing the cache once a reply's own objects had passed.
constexpr std::size_t kShared = kSharedIntMax - kSharedIntMin + 1;
alignas(engine::Integer) unsigned char g_intStorage[kShared][sizeof(engine::Integer)];
bool g_sharedIntsMade = false;

[[gnu::noinline]] void makeSharedInts() {
    for (std::size_t i = 0; i < kShared; ++i)
        keptForever<engine::Integer>(g_intStorage[i], kSharedIntMin + static_cast<int>(i));
    g_sharedIntsMade = true;
}

/// Only once makeSharedInts() has run.
[[gnu::always_inline]] inline engine::Integer* boxedInt(int value) {
    if (value < kSharedIntMin || value > kSharedIntMax) return new engine::Integer(value);
    auto* shared =
        std::launder(reinterpret_cast<engine::Integer*>(g_intStorage[static_cast<std::size_t>(value - kSharedIntMin)]));
    shared->retain();
    return shared;
}

// true, false and null carry no state either: one of each for every reply.
alignas(engine::Bool) unsigned char g_boolStorage[2][sizeof(engine::Bool)];
engine::Bool* g_sharedBools[2] = {};
alignas(NullObject) unsigned char g_nullStorage[sizeof(NullObject)];
NullObject* g_sharedNull = nullptr;

inline engine::Bool* boxedBool(bool value) {
    engine::Bool*& slot = g_sharedBools[value ? 1 : 0];
    if (!slot) slot = keptForever<engine::Bool>(g_boolStorage[value ? 1 : 0], value);
    slot->retain();
    return slot;
}

inline NullObject* sharedNull() {
    if (!g_sharedNull) g_sharedNull = keptForever<NullObject>(g_nullStorage);
    g_sharedNull->retain();
    return g_sharedNull;
}

int numberToInt(const JsonNode& node) {
    if (node.IsInt()) return node.GetInt();
    if (node.IsInt64()) return saturate(node.GetInt64());
    if (node.IsUint64()) return saturate(node.GetUint64());
    return saturate(node.GetDouble());
}

/// The values of the open containers: pushed once per value from inside the reader's large
/// parse function, where a library push would not be made in line.
class PendingValues {
public:
    PendingValues() : m_items(std::make_unique_for_overwrite<Object*[]>(256)), m_capacity(256) {}
    [[gnu::always_inline]] void push(Object* value) {
        if (m_size == m_capacity) grow();
        m_items[m_size++] = value;
    }
    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] Object** data() { return m_items.get(); }
    [[nodiscard]] Object* operator[](std::size_t i) const { return m_items[i]; }
    /// Forgets the values from `size` on (their references have been handed over).
    void truncate(std::size_t size) { m_size = size; }
    [[nodiscard]] Object* const* begin() const { return m_items.get(); }
    [[nodiscard]] Object* const* end() const { return m_items.get() + m_size; }

private:
    [[gnu::noinline]] void grow() {
        auto items = std::make_unique_for_overwrite<Object*[]>(2 * m_capacity);
        std::copy_n(m_items.get(), m_size, items.get());
        m_items = std::move(items);
        m_capacity *= 2;
    }
    std::unique_ptr<Object*[]> m_items;
    std::size_t m_size = 0;
    std::size_t m_capacity;
};

/// Builds engine containers straight from the reader's events: no intermediate tree.
class ContainerBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ContainerBuilder> {
public:
    ContainerBuilder() {
        if (!g_sharedIntsMade) makeSharedInts();
    }
    ~ContainerBuilder() {
        // On a parse error the values of the open containers are still owned here.
        for (Object* value : m_values) value->release();
    }

    /// The finished top-level value (ownership passes to the caller), or null.
    Object* take() {
        if (!m_stack.empty() || m_values.size() != 1) return nullptr;
        Object* root = m_values[0];
        m_values.truncate(0);
        return root;
    }

    bool Null() { return add(sharedNull()); }
    bool Bool(bool b) { return add(boxedBool(b)); }
    // Numbers are most of a reply: their handlers go in line into the reader's number parse
    // (left to itself the compiler stops doing so when the block allocation grows).
    [[gnu::always_inline]] bool Int(int i) { return add(boxedInt(i)); }
    [[gnu::always_inline]] bool Uint(unsigned u) { return add(boxedInt(saturate(static_cast<std::uint64_t>(u)))); }
    bool Int64(std::int64_t i) { return add(boxedInt(saturate(i))); }
    bool Uint64(std::uint64_t u) { return add(boxedInt(saturate(u))); }
    bool Double(double d) { return add(boxedInt(saturate(d))); }
    bool String(const char* text, rapidjson::SizeType length, bool) { return add(new engine::String(text, length)); }
    bool StartObject() { return open(true); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        m_keys.emplace_back(text, length);
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        const Frame frame = m_stack.back();
        m_stack.pop_back();
        auto* dict = new Dictionary();
        const std::size_t count = m_values.size() - frame.firstValue;
        for (std::size_t i = 0; i < count; ++i) {
            Object* value = m_values[frame.firstValue + i];
            dict->set(m_keys[frame.firstKey + i], value);
            value->release();
        }
        m_values.truncate(frame.firstValue);
        m_keys.resize(frame.firstKey);
        return add(dict);
    }
    bool StartArray() { return open(false); }
    bool EndArray(rapidjson::SizeType) {
        const Frame frame = m_stack.back();
        m_stack.pop_back();
        // The pending values already hold one reference each, and none is null: the array
        // takes them over.
        auto* array = new Array(m_values.data() + frame.firstValue, m_values.size() - frame.firstValue);
        m_values.truncate(frame.firstValue);
        return add(array);
    }

private:
    // Containers are made when they close, from the values pending on one shared stack, so
    // each gets its storage in one allocation of the right size.
    struct Frame {
        std::size_t firstValue;
        std::size_t firstKey;
    };

    // The top-level value waits on the stack too, alone once the text has parsed (the reader
    // refuses anything after it).
    [[gnu::always_inline]] bool add(Object* value) {
        m_values.push(value);
        return true;
    }

    bool open(bool) {
        if (m_stack.size() >= kMaxDepth) return false;
        m_stack.push_back({m_values.size(), m_keys.size()});
        return true;
    }

    std::vector<Frame> m_stack;
    PendingValues m_values;
    std::vector<std::string> m_keys;
};

/// Such a number would overrun the reader's power table; the text is refused before it parses.
bool refusedExponent(const char* text, std::size_t length) {
    if (!engine::json::hasRunawayExponent(text, length)) return false;
    engine::log("CJSONUtil: refused a text with a number exponent out of range");
    return true;
}

template <unsigned Flags, class Stream>
Object* parseToEngine(Stream& stream) {
    ContainerBuilder builder;
    rapidjson::Reader reader;
    // The recursive parser is the faster one; its depth is bounded by the builder, which
    // refuses to open a container beyond kMaxDepth.
    rapidjson::ParseResult ok = reader.Parse<Flags>(stream, builder);
    if (!ok) {
        engine::log("CJSONUtil: invalid JSON at %zu: %s", ok.Offset(), rapidjson::GetParseError_En(ok.Code()));
        return nullptr;
    }
    Object* root = builder.take();
    return root ? root->autorelease() : nullptr;
}

Object* parseToEngine(const char* text, std::size_t length) {
    if (!text || length == 0) return nullptr;
    if (refusedExponent(text, length)) return nullptr;
    rapidjson::MemoryStream stream(text, length);
    return parseToEngine<rapidjson::kParseDefaultFlags>(stream);
}

Object* convertNode(const JsonNode& node, std::size_t depth) {
    if (depth > kMaxDepth) return NullObject::create();
    switch (node.GetType()) {
        case rapidjson::kNullType:
            return NullObject::create();
        case rapidjson::kFalseType:
            return engine::Bool::create(false);
        case rapidjson::kTrueType:
            return engine::Bool::create(true);
        case rapidjson::kStringType:
            return engine::String::create(std::string(node.GetString(), node.GetStringLength()));
        case rapidjson::kNumberType:
            return engine::Integer::create(numberToInt(node));
        case rapidjson::kArrayType: {
            Array* array = Array::create();
            for (const JsonNode& child : node.GetArray()) array->add(convertNode(child, depth + 1));
            return array;
        }
        case rapidjson::kObjectType: {
            Dictionary* dict = Dictionary::create();
            for (const auto& member : node.GetObject())
                dict->set(std::string(member.name.GetString(), member.name.GetStringLength()),
                          convertNode(member.value, depth + 1));
            return dict;
        }
    }
    return NullObject::create();
}

const JsonNode* member(const JsonNode& node, const char* name) {
    if (!node.IsObject() || !name) return nullptr;
    auto found = node.FindMember(name);
    return found == node.MemberEnd() ? nullptr : &found->value;
}

template <class Writer>
bool writeValue(Writer& writer, const Object* value, std::size_t depth) {
    if (!value || depth > kMaxDepth) return false;
    if (auto* i = engine::as<engine::Integer>(value)) return writer.Int(i->getValue());
    if (auto* s = engine::as<engine::String>(value))
        return writer.String(s->getString().data(), static_cast<rapidjson::SizeType>(s->getString().size()));
    if (auto* b = engine::as<engine::Bool>(value)) return writer.Bool(b->getValue());
    if (auto* a = engine::as<Array>(value)) {
        writer.StartArray();
        for (const Object* child : *a) writeValue(writer, child, depth + 1);
        return writer.EndArray();
    }
    if (auto* d = engine::as<Dictionary>(value)) {
        writer.StartObject();
        for (const auto& entry : *d) {
            if (!engine::as<engine::Integer>(entry.value) && !engine::as<engine::String>(entry.value) &&
                !engine::as<engine::Bool>(entry.value) && !engine::as<Array>(entry.value) &&
                !engine::as<Dictionary>(entry.value))
                continue;
            writer.Key("", 0);
            writeValue(writer, entry.value, depth + 1);
        }
        return writer.EndObject();
    }
    return false;  // NullObject, Float and others are left out
}

bool buildNode(JsonNode& out, const Object* value, JsonDocument::AllocatorType& alloc, std::size_t depth) {
    if (!value || depth > kMaxDepth) return false;
    if (auto* i = engine::as<engine::Integer>(value)) {
        out.SetInt(i->getValue());
        return true;
    }
    if (auto* s = engine::as<engine::String>(value)) {
        out.SetString(s->getString().data(), static_cast<rapidjson::SizeType>(s->getString().size()), alloc);
        return true;
    }
    if (auto* b = engine::as<engine::Bool>(value)) {
        out.SetBool(b->getValue());
        return true;
    }
    if (auto* a = engine::as<Array>(value)) {
        out.SetArray();
        for (const Object* child : *a) {
            JsonNode node;
            if (buildNode(node, child, alloc, depth + 1)) out.PushBack(node, alloc);
        }
        return true;
    }
    if (auto* d = engine::as<Dictionary>(value)) {
        out.SetObject();
        for (const auto& entry : *d) {
            JsonNode node;
            if (buildNode(node, entry.value, alloc, depth + 1)) out.AddMember(JsonNode("", 0, alloc), node, alloc);
        }
        return true;
    }
    return false;
}

/// Hands the reader's events to a document and refuses to open a container beyond kMaxDepth,
/// which bounds the recursive reader's stack as it bounds the engine conversion's.
template <class Handler>
class DepthGuard {
public:
    explicit DepthGuard(Handler& target) : m_target(target) {}
    bool Null() { return m_target.Null(); }
    bool Bool(bool b) { return m_target.Bool(b); }
    bool Int(int i) { return m_target.Int(i); }
    bool Uint(unsigned u) { return m_target.Uint(u); }
    bool Int64(std::int64_t i) { return m_target.Int64(i); }
    bool Uint64(std::uint64_t u) { return m_target.Uint64(u); }
    bool Double(double d) { return m_target.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return m_target.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return m_target.String(text, length, copy); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return m_target.Key(text, length, copy); }
    bool StartObject() { return ++m_depth <= kMaxDepth && m_target.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --m_depth;
        return m_target.EndObject(members);
    }
    bool StartArray() { return ++m_depth <= kMaxDepth && m_target.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --m_depth;
        return m_target.EndArray(elements);
    }

private:
    Handler& m_target;
    std::size_t m_depth = 0;
};

/// Parses the stream's text into the document it is given (GenericDocument::Populate).
struct WholeTextInsitu {
    rapidjson::Reader& reader;
    rapidjson::InsituStringStream& stream;
    bool ok = false;

    template <class Document>
    bool operator()(Document& document) {
        DepthGuard<Document> guard(document);
        ok = !reader.Parse<rapidjson::kParseInsituFlag>(stream, guard).IsError();
        return ok;
    }
};

/// Builds the tree of one element of the top-level array at a time, as the document would
/// build it for the in-place text (strings point into the text, members in text order,
/// duplicates kept), and hands it on when the element closes. The nodes of the open
/// containers wait on one reused stack; a closed container's members go into the arena.
class ElementTrees {
public:
    ElementTrees(CJSONUtil::ElementSink sink, void* context)
        : m_sink(sink),
          m_context(context),
          m_first(std::make_unique_for_overwrite<char[]>(kFirstChunk)),
          m_arena(m_first.get(), kFirstChunk) {
        m_stack.reserve(64);
    }

    /// True once the top-level array has closed.
    [[nodiscard]] bool done() const { return m_done; }

    bool Null() { return value(); }
    bool Bool(bool b) { return value(b); }
    bool Int(int i) { return value(i); }
    bool Uint(unsigned u) { return value(u); }
    bool Int64(std::int64_t i) { return value(i); }
    bool Uint64(std::uint64_t u) { return value(u); }
    bool Double(double d) { return value(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) { return String(text, length, false); }
    // In place, a string is never copied (the reader hands out the text's own bytes).
    bool String(const char* text, rapidjson::SizeType length, bool) {
        return value(rapidjson::StringRef(text, length));
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        m_stack.emplace_back(rapidjson::StringRef(text, length));
        return true;
    }
    bool StartObject() { return m_depth != 0 && open(); }
    bool EndObject(rapidjson::SizeType members) {
        --m_depth;
        JsonNode object(rapidjson::kObjectType);
        JsonNode* first = m_stack.data() + (m_stack.size() - 2 * std::size_t{members});
        for (rapidjson::SizeType i = 0; i < members; ++i) object.AddMember(first[2 * i], first[2 * i + 1], m_arena);
        m_stack.resize(m_stack.size() - 2 * std::size_t{members});
        return value(std::move(object));
    }
    bool StartArray() { return open(); }
    bool EndArray(rapidjson::SizeType elements) {
        if (--m_depth == 0) {
            m_done = true;
            return true;
        }
        JsonNode array(rapidjson::kArrayType);
        array.Reserve(elements, m_arena);
        JsonNode* first = m_stack.data() + (m_stack.size() - elements);
        for (rapidjson::SizeType i = 0; i < elements; ++i) array.PushBack(first[i], m_arena);
        m_stack.resize(m_stack.size() - elements);
        return value(std::move(array));
    }

private:
    // Rows are a few hundred bytes of nodes: one chunk holds any, and stays for the next.
    static constexpr std::size_t kFirstChunk = 16 << 10;

    bool open() {
        if (++m_depth > kMaxDepth) return false;
        return true;
    }
    /// A value outside any container is no array: refused. The node is made where it stays:
    /// one made elsewhere and moved in is read back as a whole right after its parts were
    /// written, which stalls the processor on every value.
    template <class... Args>
    [[gnu::always_inline]] bool value(Args&&... args) {
        if (m_depth == 0) return false;
        m_stack.emplace_back(std::forward<Args>(args)...);
        if (m_depth == 1) deliver();
        return true;
    }
    [[gnu::noinline]] void deliver() {
        m_sink(m_context, m_stack.back());
        m_stack.clear();
        m_arena.Clear();
    }

    CJSONUtil::ElementSink m_sink;
    void* m_context;
    std::unique_ptr<char[]> m_first;
    rapidjson::MemoryPoolAllocator<> m_arena;
    std::vector<JsonNode> m_stack;
    std::size_t m_depth = 0;
    bool m_done = false;
};

/// In-place reading of the table files works on UTF-8 code units of their own type: the
/// reader's writes of unescaped strings are then known not to touch its own positions (a char
/// store may alias anything, a char8_t store only char8_t), so it keeps them in registers
/// instead of storing and reloading them for every byte, which took a third of the table
/// load's time. The rows and trees still see char text: char may read any object.
using Units = rapidjson::UTF8<char8_t>;

/// The `length` bytes of `text` and its terminating zero as code units: moved onto themselves,
/// which makes them char8_t objects with the same values, and compiles to nothing.
char8_t* unitsOf(char* text, std::size_t length) {
    return std::launder(static_cast<char8_t*>(std::memmove(text, text, length + 1)));
}

/// The events of a top-level array of rows for a JsonRowSink: an object element the sink
/// takes is passed on member by member, and only the values it asks for as trees (containers
/// it reads, members it keeps for the rest) are built, in an arena reused by the next row.
/// Any other element is built whole, as ElementTrees builds it. Depth is counted over every
/// container, skipped ones included, so a text is refused exactly where the tree would be.
class RowEventsInsitu {
public:
    using Take = JsonRowSink::Take;

    explicit RowEventsInsitu(JsonRowSink& sink)
        : m_sink(sink),
          m_first(std::make_unique_for_overwrite<char[]>(kFirstChunk)),
          m_arena(m_first.get(), kFirstChunk) {
        m_stack.reserve(64);
    }

    /// True once the top-level array has closed.
    [[nodiscard]] bool done() const { return m_done; }

    bool Null() { return value(); }
    bool Bool(bool b) { return value(b); }
    bool Int(int i) { return value(i); }
    bool Uint(unsigned u) { return value(u); }
    bool Int64(std::int64_t i) { return value(i); }
    bool Uint64(std::uint64_t u) { return value(u); }
    bool Double(double d) { return value(d); }
    bool RawNumber(const char8_t* text, rapidjson::SizeType length, bool) { return String(text, length, false); }
    bool String(const char8_t* text, rapidjson::SizeType length, bool) {
        return value(rapidjson::StringRef(reinterpret_cast<const char*>(text), length));
    }
    bool Key(const char8_t* units, rapidjson::SizeType length, bool) {
        const char* text = reinterpret_cast<const char*>(units);
        if (m_skipFrom != 0) return true;
        if (inRow()) {
            m_take = m_sink.key(std::string_view(text, length));
            if (m_take != Take::Rest) return true;
        }
        m_stack.emplace_back(rapidjson::StringRef(text, length));
        return true;
    }
    bool StartObject() {
        if (m_depth == 0 || !open()) return false;
        if (m_skipFrom != 0) return true;
        if (m_depth == 2) {
            m_row = m_sink.beginRow();
        } else {
            skipIfAsked();
        }
        return true;
    }
    bool EndObject(rapidjson::SizeType members) {
        if (closeSkipped()) return true;
        if (inRow()) return endRow();
        --m_depth;
        JsonNode object(rapidjson::kObjectType);
        JsonNode* first = m_stack.data() + (m_stack.size() - 2 * std::size_t{members});
        for (rapidjson::SizeType i = 0; i < members; ++i) object.AddMember(first[2 * i], first[2 * i + 1], m_arena);
        m_stack.resize(m_stack.size() - 2 * std::size_t{members});
        return value(std::move(object));
    }
    bool StartArray() {
        if (!open()) return false;
        if (m_skipFrom != 0) return true;
        if (m_depth == 2) {
            m_row = false;
        } else {
            skipIfAsked();
        }
        return true;
    }
    bool EndArray(rapidjson::SizeType elements) {
        if (closeSkipped()) return true;
        if (--m_depth == 0) {
            m_done = true;
            return true;
        }
        JsonNode array(rapidjson::kArrayType);
        array.Reserve(elements, m_arena);
        JsonNode* first = m_stack.data() + (m_stack.size() - elements);
        for (rapidjson::SizeType i = 0; i < elements; ++i) array.PushBack(first[i], m_arena);
        m_stack.resize(m_stack.size() - elements);
        return value(std::move(array));
    }

private:
    static constexpr std::size_t kFirstChunk = 16 << 10;

    /// Directly inside the object of a row the sink reads member by member.
    [[nodiscard]] bool inRow() const { return m_row && m_depth == 2; }

    bool open() { return ++m_depth <= kMaxDepth; }
    /// A container just opened as the value of a skipped member: everything in it is dropped.
    void skipIfAsked() {
        if (m_row && m_depth == 3 && m_take == Take::Skip) m_skipFrom = m_depth;
    }
    bool closeSkipped() {
        if (m_skipFrom == 0) return false;
        if (m_depth-- == m_skipFrom) m_skipFrom = 0;
        return true;
    }

    /// A scalar, or a container that has just closed.
    template <class... Args>
    [[gnu::always_inline]] bool value(Args&&... args) {
        if (m_depth == 0) return false;
        if (m_skipFrom != 0) return true;
        if (inRow()) {
            if (m_take == Take::Skip) return true;
            if (m_take == Take::Value) {
                const JsonNode node(std::forward<Args>(args)...);
                m_sink.value(node);
                return true;
            }
        }
        m_stack.emplace_back(std::forward<Args>(args)...);
        if (m_depth == 1) deliver();
        return true;
    }
    [[gnu::noinline]] void deliver() {
        m_sink.element(m_stack.back());
        m_stack.clear();
        m_arena.Clear();
    }
    [[gnu::noinline]] bool endRow() {
        --m_depth;
        m_row = false;
        // Only the members kept for the rest are on the stack, as name and value pairs.
        JsonNode rest(rapidjson::kObjectType);
        for (std::size_t i = 0; i + 1 < m_stack.size(); i += 2) rest.AddMember(m_stack[i], m_stack[i + 1], m_arena);
        m_sink.endRow(rest);
        m_stack.clear();
        m_arena.Clear();
        return true;
    }

    JsonRowSink& m_sink;
    std::unique_ptr<char[]> m_first;
    rapidjson::MemoryPoolAllocator<> m_arena;
    std::vector<JsonNode> m_stack;
    std::size_t m_depth = 0;
    std::size_t m_skipFrom = 0;  // depth of the skipped container being read, 0 for none
    Take m_take = Take::Skip;
    bool m_row = false;
    bool m_done = false;
};

std::unique_ptr<JsonDocument> parseDocument(const char* text, std::size_t length) {
    if (length == 0 || refusedExponent(text, length)) return nullptr;
    auto doc = std::make_unique<JsonDocument>();
    doc->Parse<rapidjson::kParseIterativeFlag>(text, length);
    if (doc->HasParseError()) return nullptr;
    return doc;
}

}  // namespace

std::unique_ptr<JsonDocument> CJSONUtil::FromJSONString(const char* text) {
    return text ? parseDocument(text, std::strlen(text)) : nullptr;
}

std::unique_ptr<JsonDocument> CJSONUtil::FromJSONString(const std::string& text) {
    return parseDocument(text.data(), text.size());
}

std::unique_ptr<JsonDocument> CJSONUtil::FromJSONStringInsitu(char* text) {
    if (!text) return nullptr;
    auto doc = std::make_unique<JsonDocument>();
    rapidjson::Reader reader;
    rapidjson::InsituStringStream stream(text);
    WholeTextInsitu parse{reader, stream};
    doc->Populate(parse);
    return parse.ok ? std::move(doc) : nullptr;
}

bool CJSONUtil::ForEachElementInsitu(char* text, ElementSink sink, void* context) {
    if (!text || !sink) return false;
    ElementTrees trees(sink, context);
    rapidjson::Reader reader;
    rapidjson::InsituStringStream stream(text);
    return !reader.Parse<rapidjson::kParseInsituFlag>(stream, trees).IsError() && trees.done();
}

bool CJSONUtil::ForEachRowInsitu(char* text, std::size_t length, JsonRowSink& sink) {
    if (!text) return false;
    RowEventsInsitu events(sink);
    rapidjson::GenericReader<Units, Units> reader;
    rapidjson::GenericInsituStringStream<Units> stream(unitsOf(text, length));
    return !reader.Parse<rapidjson::kParseInsituFlag>(stream, events).IsError() && events.done();
}

Array* CJSONUtil::ArrayFromJSONString(const char* text, std::size_t length) {
    Object* value = parseToEngine(text, length);
    Array* array = engine::as<Array>(value);
    if (value && !array) engine::log("CJSONUtil: top level is not an array");
    return array;
}

Array* CJSONUtil::ArrayFromJSONInsitu(char* text, std::size_t length) {
    if (!text || length == 0 || refusedExponent(text, length)) return nullptr;
    // A zero where the memory stream would report its end: the same text, read without a
    // bounds test per byte and with its strings decoded where they lie.
    rapidjson::InsituStringStream stream(text);
    Object* value = parseToEngine<rapidjson::kParseInsituFlag>(stream);
    Array* array = engine::as<Array>(value);
    if (value && !array) engine::log("CJSONUtil: top level is not an array");
    return array;
}

Array* CJSONUtil::ArrayFromJSONString(const std::string& text) { return ArrayFromJSONString(text.data(), text.size()); }

Dictionary* CJSONUtil::ObjectFromJSONString(const std::string& text) {
    Object* value = parseToEngine(text.data(), text.size());
    Dictionary* dict = engine::as<Dictionary>(value);
    if (value && !dict) engine::log("CJSONUtil: top level is not an object");
    return dict;
}

Array* CJSONUtil::ArrayFromJSON(const JsonNode* node) {
    return node && node->IsArray() ? static_cast<Array*>(convertNode(*node, 0)) : nullptr;
}

Dictionary* CJSONUtil::ObjectFromJSON(const JsonNode* node) {
    return node && node->IsObject() ? static_cast<Dictionary*>(convertNode(*node, 0)) : nullptr;
}

Object* CJSONUtil::ValueFromJSON(const JsonNode& node) { return convertNode(node, 0); }

int CJSONUtil::GetSize(const JsonNode* node) {
    if (!node) return 0;
    if (node->IsArray()) return static_cast<int>(node->Size());
    if (node->IsObject()) return static_cast<int>(node->MemberCount());
    return 0;
}

const JsonNode* CJSONUtil::ObjectAtIndex(const JsonNode* node, int index) {
    if (!node || !node->IsArray() || index < 0 || static_cast<rapidjson::SizeType>(index) >= node->Size())
        return nullptr;
    return &(*node)[static_cast<rapidjson::SizeType>(index)];
}

rapidjson::Type CJSONUtil::GetType(const JsonNode* node) { return node ? node->GetType() : rapidjson::kNullType; }

std::string CJSONUtil::GetString(const JsonNode& node, const char* name) {
    const JsonNode* value = member(node, name);
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : std::string();
}

int CJSONUtil::GetInteger(const JsonNode& node, const char* name) {
    const JsonNode* value = member(node, name);
    return value && value->IsNumber() ? numberToInt(*value) : -1;
}

bool CJSONUtil::GetBool(const JsonNode& node, const char* name) {
    const JsonNode* value = member(node, name);
    return value && value->IsTrue();
}

float CJSONUtil::GetFloat(const JsonNode& node, const char* name) {
    const JsonNode* value = member(node, name);
    return value && value->IsNumber() ? static_cast<float>(value->GetDouble()) : 0.0f;
}

const JsonNode* CJSONUtil::GetArray(const JsonNode& node, const char* name) { return member(node, name); }

Array* CJSONUtil::GetArrayValue(const JsonNode& node, const char* name) {
    const JsonNode* value = member(node, name);
    Array* array = value ? ArrayFromJSON(value) : nullptr;
    if (array) array->retain();
    return array;
}

std::unique_ptr<JsonDocument> CJSONUtil::CreateJSONArray() {
    auto doc = std::make_unique<JsonDocument>();
    doc->SetArray();
    return doc;
}

std::unique_ptr<JsonDocument> CJSONUtil::CreateJSONObject() {
    auto doc = std::make_unique<JsonDocument>();
    doc->SetObject();
    return doc;
}

void CJSONUtil::PushValue(JsonDocument* node, int value) {
    if (node && node->IsArray()) node->PushBack(value, node->GetAllocator());
}

void CJSONUtil::PushValue(JsonDocument* node, const std::string& value) {
    if (node && node->IsArray())
        node->PushBack(JsonNode(value.data(), static_cast<rapidjson::SizeType>(value.size()), node->GetAllocator()),
                       node->GetAllocator());
}

void CJSONUtil::PushValue(JsonDocument* node, float value) {
    if (node && node->IsArray()) node->PushBack(static_cast<double>(value), node->GetAllocator());
}

void CJSONUtil::PushValue(JsonDocument* node, bool value) {
    if (node && node->IsArray()) node->PushBack(value, node->GetAllocator());
}

void CJSONUtil::PushValue(JsonDocument* node, std::unique_ptr<JsonDocument> child) {
    if (!node || !node->IsArray() || !child) return;
    node->PushBack(JsonNode(*child, node->GetAllocator()), node->GetAllocator());
}

namespace {
template <class Set>
void setMember(JsonDocument* node, const char* name, Set set) {
    if (!node || !node->IsObject() || !name) return;
    auto found = node->FindMember(name);
    if (found != node->MemberEnd()) {
        set(found->value);
        return;
    }
    JsonNode value;
    set(value);
    node->AddMember(JsonNode(name, node->GetAllocator()), value, node->GetAllocator());
}
}  // namespace

void CJSONUtil::SetInteger(JsonDocument* node, const char* name, int value) {
    setMember(node, name, [&](JsonNode& v) { v.SetInt(value); });
}

void CJSONUtil::SetString(JsonDocument* node, const char* name, const std::string& value) {
    if (!node) return;
    setMember(node, name, [&](JsonNode& v) {
        v.SetString(value.data(), static_cast<rapidjson::SizeType>(value.size()), node->GetAllocator());
    });
}

void CJSONUtil::SetFloat(JsonDocument* node, const char* name, float value) {
    setMember(node, name, [&](JsonNode& v) { v.SetDouble(value); });
}

void CJSONUtil::SetBool(JsonDocument* node, const char* name, bool value) {
    setMember(node, name, [&](JsonNode& v) { v.SetBool(value); });
}

void CJSONUtil::SetArray(JsonDocument* node, const char* name, std::unique_ptr<JsonDocument> child) {
    if (!node || !child) return;
    setMember(node, name, [&](JsonNode& v) { v.CopyFrom(*child, node->GetAllocator()); });
}

std::unique_ptr<JsonDocument> CJSONUtil::toJSONNode(const Object* container) {
    auto doc = std::make_unique<JsonDocument>();
    if (!engine::as<Array>(container) && !engine::as<Dictionary>(container)) return doc;
    buildNode(*doc, container, doc->GetAllocator(), 0);
    return doc;
}

std::string CJSONUtil::ToJSONString(const JsonNode& node) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    node.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string CJSONUtil::ToJSONString(const Object* value) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    if (!writeValue(writer, value, 0)) return "";
    return std::string(buffer.GetString(), buffer.GetSize());
}
