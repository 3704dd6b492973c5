/*
 * Reads the elements of a reply array by position and checks each one's kind before handing it
 * out. The typed getters share one pattern: a has-test or cast, then the read through m_reader, or
 * else reportKind and a fallback. Wrong kinds are logged under the name given at construction,
 * while absent elements give the fallback silently.
 */
#include "net/ReplyReader.h"

#include <utility>

#include "core/NullObject.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

using engine::as;

namespace {

// Names a value's kind for the log. A null pointer is "missing", whereas a NullObject is an
// element that is present and holds null.
const char* kindOf(const engine::Object* value) {
    if (!value) return "missing";
    if (as<NullObject>(value)) return "null";
    if (as<engine::Integer>(value)) return "an int";
    if (as<engine::Float>(value)) return "a fraction";
    if (as<engine::Bool>(value)) return "a flag";
    if (as<engine::String>(value)) return "a text";
    if (as<engine::Array>(value)) return "an array";
    return "an object";
}

}  // namespace

ReplyReader::ReplyReader(engine::Object* data, std::string what)
    : m_array(as<engine::Array>(data)), m_reader(data), m_what(std::move(what)) {
    if (!m_reader.valid()) engine::log("ReplyReader: %s is %s, not an array", m_what.c_str(), kindOf(data));
}

// Tests with hasInt instead of calling intAt, so a first element of another kind gives kNoCode
// without a log line.
int ReplyReader::code() const { return hasInt(0) ? m_reader.intAt(0) : kNoCode; }

int ReplyReader::intAt(std::size_t i, int fallback) const {
    if (hasInt(i)) return m_reader.intAt(i, fallback);
    reportKind(i, "an int");
    return fallback;
}

std::string ReplyReader::textAt(std::size_t i, const std::string& fallback) const {
    if (hasText(i)) return m_reader.stringAt(i, fallback);
    reportKind(i, "a text");
    return fallback;
}

bool ReplyReader::flagAt(std::size_t i, bool fallback) const {
    const engine::Object* value = m_reader.at(i);
    // An integer is accepted as a flag too; boolAt does the conversion.
    if (as<engine::Bool>(value) || as<engine::Integer>(value)) return m_reader.boolAt(i, fallback);
    reportKind(i, "a flag");
    return fallback;
}

engine::Array* ReplyReader::arrayAt(std::size_t i) const {
    if (hasArray(i)) return m_reader.arrayAt(i);
    reportKind(i, "an array");
    return nullptr;
}

// Extends the name with the index, so record 3 inside "list[2]" logs as "list[2][3]". When the
// element is not an array the new reader is built on null, and its constructor logs that as
// missing.
ReplyReader ReplyReader::recordAt(std::size_t i) const {
    return ReplyReader(arrayAt(i), m_what + "[" + std::to_string(i) + "]");
}

bool ReplyReader::hasInt(std::size_t i) const { return as<engine::Integer>(m_reader.at(i)) != nullptr; }

bool ReplyReader::hasText(std::size_t i) const { return as<engine::String>(m_reader.at(i)) != nullptr; }

bool ReplyReader::hasArray(std::size_t i) const { return m_reader.arrayAt(i) != nullptr; }

// A `first` at or past the end gives an empty array, not null.
engine::Array* ReplyReader::elementsFrom(std::size_t first) const {
    engine::Array* rest = engine::Array::create();
    for (std::size_t i = first; i < m_reader.size(); ++i) rest->add(m_reader.at(i));
    return rest;
}

// Stays silent on an invalid reader because the constructor has already logged it, which saves a
// line for every element asked for.
void ReplyReader::reportKind(std::size_t i, const char* wanted) const {
    const engine::Object* value = m_reader.at(i);
    // A short reply is normal (refusals carry only their code); only a wrong kind is news.
    if (!value || !m_reader.valid()) return;
    engine::log("ReplyReader: %s element %zu is %s, not %s", m_what.c_str(), i, kindOf(value), wanted);
}
