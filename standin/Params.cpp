/*
 * Turns a JSON text into a parameter list and reads it by position, with at() as the one bounds
 * check the typed reads share.
 */
#include "standin/Params.h"

namespace standin {

Params::Params(std::string_view json) {
    m_doc.Parse(json.data(), json.size());
    // Size() in rapidjson needs an array, so a text that fails to parse becomes an empty one.
    if (m_doc.HasParseError() || !m_doc.IsArray()) m_doc.SetArray();
}

std::size_t Params::size() const { return m_doc.Size(); }

const rapidjson::Value* Params::at(std::size_t index) const {
    return index < m_doc.Size() ? &m_doc[static_cast<rapidjson::SizeType>(index)] : nullptr;
}

std::optional<std::string> Params::text(std::size_t index) const {
    const rapidjson::Value* value = at(index);
    if (!value || !value->IsString()) return std::nullopt;
    return std::string(value->GetString(), value->GetStringLength());
}

std::optional<int> Params::integer(std::size_t index) const {
    const rapidjson::Value* value = at(index);
    // 3.0 and 3000000000 both give nothing, though JSON calls them numbers.
    if (!value || !value->IsInt()) return std::nullopt;
    return value->GetInt();
}

std::optional<bool> Params::flag(std::size_t index) const {
    const rapidjson::Value* value = at(index);
    if (!value || !value->IsBool()) return std::nullopt;
    return value->GetBool();
}

std::optional<std::vector<int>> Params::integers(std::size_t index, std::size_t limit) const {
    const rapidjson::Value* list = at(index);
    // All or nothing: one element of another kind discards the list, while an empty array gives an
    // empty list rather than nothing.
    if (!list || !list->IsArray() || list->Size() > limit) return std::nullopt;
    std::vector<int> values;
    for (const auto& element : list->GetArray()) {
        if (!element.IsInt()) return std::nullopt;
        values.push_back(element.GetInt());
    }
    return values;
}

}  // namespace standin
