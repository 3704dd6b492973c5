/*
 * Turns the elements of one array into typed values by checking each element's kind before using
 * it. The getters hand back a fallback on a mismatch, while the read overloads return false and
 * leave the field alone, so a record can be updated from a partial array.
 */
#include "data/RecordReader.h"

#include "engine/base/Value.h"

using engine::as;

RecordReader::RecordReader(const engine::Object* data) : m_array(as<engine::Array>(data)) {}

int RecordReader::intAt(std::size_t i, int fallback) const {
    auto* number = as<engine::Integer>(at(i));
    return number ? number->getValue() : fallback;
}

std::string RecordReader::stringAt(std::size_t i, const std::string& fallback) const {
    auto* text = as<engine::String>(at(i));
    return text ? text->getString() : fallback;
}

bool RecordReader::boolAt(std::size_t i, bool fallback) const {
    const engine::Object* element = at(i);
    // Only the low byte counts, so 256 reads as false and 257 as true.
    if (auto* number = as<engine::Integer>(element)) return static_cast<unsigned char>(number->getValue()) != 0;
    if (auto* flag = as<engine::Bool>(element)) return flag->getValue();
    return fallback;
}

engine::Array* RecordReader::arrayAt(std::size_t i) const { return as<engine::Array>(at(i)); }

bool RecordReader::read(std::size_t i, int& field) const {
    auto* number = as<engine::Integer>(at(i));
    if (!number) return false;
    field = number->getValue();
    return true;
}

bool RecordReader::read(std::size_t i, std::string& field) const {
    auto* text = as<engine::String>(at(i));
    if (!text) return false;
    field = text->getString();
    return true;
}

bool RecordReader::read(std::size_t i, bool& field) const {
    const engine::Object* element = at(i);
    // The kind is checked first because boolAt alone cannot tell a real value from its fallback.
    if (!as<engine::Integer>(element) && !as<engine::Bool>(element)) return false;
    field = boolAt(i, field);
    return true;
}

bool RecordReader::read(std::size_t i, RetainPtr<engine::Array>& field) const {
    engine::Array* element = arrayAt(i);
    if (!element) return false;
    field.reset(element);
    return true;
}

void RecordReader::readInts(std::size_t first, std::initializer_list<int*> fields) const {
    std::size_t i = first;
    for (int* field : fields) {
        // A null pointer skips its element but still uses up the position: with first 3 and three
        // pointers of which the second is null, elements 3 and 5 are read.
        if (field) read(i, *field);
        ++i;
    }
}
