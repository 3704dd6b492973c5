#include "data/RowFields.h"

#include <climits>
#include <cmath>

#include "core/NullObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"

namespace {

// As deep as the converter of server data goes; deeper values read as null.
constexpr int kMaxDepth = 256;

int saturate(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

/// Adds a value the array does not keep a second reference to.
void addOwned(engine::Array* array, engine::Object* value) {
    array->add(value);
    value->release();
}

engine::Object* newValueOf(const JsonNode& node, int depth);

engine::Array* newArrayOf(const JsonNode& node, int depth) {
    auto* array = new engine::Array();
    array->reserve(node.Size());
    for (const JsonNode& element : node.GetArray()) addOwned(array, newValueOf(element, depth + 1));
    return array;
}

// Builds with plain references rather than through the autorelease pool: thousands of rows
// load at start-up and every pool entry costs a second pass.
engine::Object* newValueOf(const JsonNode& node, int depth) {
    if (depth > kMaxDepth) return new NullObject();
    switch (node.GetType()) {
        case rapidjson::kFalseType:
            return new engine::Bool(false);
        case rapidjson::kTrueType:
            return new engine::Bool(true);
        case rapidjson::kStringType:
            return new engine::String(std::string(node.GetString(), node.GetStringLength()));
        case rapidjson::kNumberType:
            return new engine::Integer(rowIntOf(node));
        case rapidjson::kArrayType:
            return newArrayOf(node, depth);
        case rapidjson::kObjectType: {
            auto* dict = new engine::Dictionary();
            for (const auto& member : node.GetObject()) {
                engine::Object* value = newValueOf(member.value, depth + 1);
                dict->set(std::string(member.name.GetString(), member.name.GetStringLength()), value);
                value->release();
            }
            return dict;
        }
        case rapidjson::kNullType:
            break;
    }
    return new NullObject();
}

/// The common form of an id list text, "[101, 102]", read without a JSON parser; false for
/// any other text (the caller then parses it as JSON).
bool readIntList(const std::string& text, engine::Array*& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    auto isDigit = [&](const char* at) { return at < end && *at >= '0' && *at <= '9'; };
    auto skipSpace = [&] {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    };
    skipSpace();
    if (p == end || *p != '[') return false;
    ++p;
    auto* array = new engine::Array();
    auto fail = [array] {
        array->release();
        return false;
    };
    skipSpace();
    if (p < end && *p == ']') {
        ++p;
    } else {
        for (;;) {
            // A plain integer in the int range; fractions, exponents and big numbers take the
            // parser's way.
            const bool negative = p < end && *p == '-';
            if (negative) ++p;
            const char* digits = p;
            long long value = 0;
            while (isDigit(p) && p - digits < 11) value = value * 10 + (*p++ - '0');
            const auto count = p - digits;
            if (count == 0 || (count > 1 && *digits == '0') || isDigit(p)) return fail();
            if (p < end && (*p == '.' || *p == 'e' || *p == 'E')) return fail();
            if (negative) value = -value;
            if (value < INT_MIN || value > INT_MAX) return fail();
            addOwned(array, new engine::Integer(static_cast<int>(value)));
            skipSpace();
            if (p < end && *p == ',') {
                ++p;
                skipSpace();
                continue;
            }
            if (p < end && *p == ']') {
                ++p;
                break;
            }
            return fail();
        }
    }
    skipSpace();
    if (p != end) return fail();
    out = array;
    return true;
}

}  // namespace

int rowIntOf(const JsonNode& value) {
    if (value.IsInt()) return value.GetInt();
    if (!value.IsNumber()) return -1;
    if (value.IsInt64()) {
        std::int64_t v = value.GetInt64();
        return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    }
    if (value.IsUint64()) return INT_MAX;  // above every int64, so above INT_MAX
    return saturate(value.GetDouble());
}

float rowFloatOf(const JsonNode& value) { return value.IsNumber() ? static_cast<float>(value.GetDouble()) : 0.0f; }

engine::Array* newRowArrayOf(const JsonNode& value) { return value.IsArray() ? newArrayOf(value, 0) : nullptr; }

engine::Array* newArrayFromText(const std::string& text) {
    engine::Array* array = nullptr;
    if (readIntList(text, array)) return array;
    array = text.empty() ? nullptr : CJSONUtil::ArrayFromJSONString(text);
    if (array) array->retain();
    return array;
}
