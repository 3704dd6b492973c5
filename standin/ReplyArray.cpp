/*
 * Collects the elements of one JSON array in a rapidjson document and writes them out as compact
 * text. Each add appends at the end and copies strings and nested values into the document's own
 * allocator, so the caller's data may go away afterwards.
 */
#include "standin/ReplyArray.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace standin {

ReplyArray::ReplyArray() { m_doc.SetArray(); }

ReplyArray& ReplyArray::add(int value) {
    m_doc.PushBack(value, m_doc.GetAllocator());
    return *this;
}

ReplyArray& ReplyArray::add(std::string_view text) {
    rapidjson::Value value(text.data(), static_cast<rapidjson::SizeType>(text.size()), m_doc.GetAllocator());
    m_doc.PushBack(value, m_doc.GetAllocator());
    return *this;
}

ReplyArray& ReplyArray::addFlag(bool value) {
    m_doc.PushBack(value, m_doc.GetAllocator());
    return *this;
}

ReplyArray& ReplyArray::add(const ReplyArray& inner) {
    // A value must not refer to memory of another document's allocator, so `inner` is copied
    // deeply.
    rapidjson::Value copy(inner.m_doc, m_doc.GetAllocator());
    m_doc.PushBack(copy, m_doc.GetAllocator());
    return *this;
}

ReplyArray& ReplyArray::addJson(std::string_view json) {
    rapidjson::Document parsed;
    parsed.Parse(json.data(), json.size());
    // A bad text still takes up one element, so later ones keep their positions.
    if (parsed.HasParseError()) parsed.SetNull();
    rapidjson::Value copy(parsed, m_doc.GetAllocator());
    m_doc.PushBack(copy, m_doc.GetAllocator());
    return *this;
}

std::string ReplyArray::text() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    m_doc.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace standin
