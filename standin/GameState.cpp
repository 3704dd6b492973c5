#include "standin/GameState.h"

namespace standin::game_state {

std::optional<rapidjson::SizeType> resourcePosition(int type) {
    // The client's resource record, position by type.
    if (type == 1) return 0;
    if (type == 2) return 1;
    if (type == 15) return 2;
    if (type == 13) return 3;
    if (type == 14) return 4;
    if (type >= 16 && type <= 18) return static_cast<rapidjson::SizeType>(type - 11);
    if (type >= 22 && type <= 29) return static_cast<rapidjson::SizeType>(type - 14);
    if (type >= 19 && type <= 21) return static_cast<rapidjson::SizeType>(type - 3);
    return std::nullopt;
}

int resource(const rapidjson::Document& state, int type) {
    const std::optional<rapidjson::SizeType> position = resourcePosition(type);
    const rapidjson::Value* values = arrayAt(state, kResources);
    if (!position || !values || *position >= values->Size() || !(*values)[*position].IsInt()) return 0;
    return (*values)[*position].GetInt();
}

bool setResource(rapidjson::Document& state, int type, int value) {
    const std::optional<rapidjson::SizeType> position = resourcePosition(type);
    if (!position) return false;
    rapidjson::Value& values = arrayAt(state, kResources);
    while (values.Size() <= *position) values.PushBack(0, state.GetAllocator());
    values[*position].SetInt(value);
    return true;
}

rapidjson::Value& arrayAt(rapidjson::Document& state, rapidjson::SizeType index) {
    if (!state.IsArray()) state.SetArray();
    while (state.Size() <= index) state.PushBack(rapidjson::Value(rapidjson::kArrayType), state.GetAllocator());
    rapidjson::Value& element = state[index];
    if (!element.IsArray()) element.SetArray();
    return element;
}

const rapidjson::Value* arrayAt(const rapidjson::Document& state, rapidjson::SizeType index) {
    if (!state.IsArray() || index >= state.Size() || !state[index].IsArray()) return nullptr;
    return &state[index];
}

int intIn(const rapidjson::Value& array, rapidjson::SizeType index) {
    return array.IsArray() && index < array.Size() && array[index].IsInt() ? array[index].GetInt() : 0;
}

rapidjson::Value& cardRows(rapidjson::Document& state) {
    rapidjson::Value& cards = arrayAt(state, kCards);
    if (cards.Empty()) cards.PushBack(rapidjson::Value(rapidjson::kArrayType), state.GetAllocator());
    if (!cards[0].IsArray()) cards[0].SetArray();
    return cards[0];
}

rapidjson::Value* findCard(rapidjson::Document& state, int userCardId, rapidjson::SizeType minSize) {
    if (userCardId <= 0) return nullptr;
    for (rapidjson::Value& row : cardRows(state).GetArray())
        if (row.IsArray() && row.Size() >= minSize && intIn(row, 1) == userCardId) return &row;
    return nullptr;
}

}  // namespace standin::game_state
