/*
 * Reads and edits one player's state, a JSON array whose elements are found by fixed position.
 * Nothing is kept here between calls: the caller passes the document in, the mutable accessors
 * repair or lengthen it, and new values come from that document's own allocator. Reads through the
 * const functions leave it alone and give 0 or null for what is missing. The card, experience and
 * fight functions build on those accessors.
 */
#include "standin/GameState.h"

#include <algorithm>
#include <climits>

#include "standin/WorldFiles.h"

namespace standin::game_state {

std::optional<rapidjson::SizeType> resourcePosition(int type) {
    // The client's resource record, position by type.
    if (type == 1) return 0;
    if (type == 2) return 1;
    if (type == 15) return 2;
    if (type == 13) return 3;
    if (type == 14) return 4;
    // These three ranges fill positions 5 to 18 without overlap, though not in type order: 16
    // gives 5, 22 gives 8, 29 gives 15 and 19 gives 16.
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

// Padding adds empty arrays, and an element of another kind loses its old value when it becomes an
// array. The reference holds only until the state grows again, as PushBack may move the elements.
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
    // intIn gives 0 for a missing or non-int field, so a search for id 0 would match malformed
    // rows.
    if (userCardId <= 0) return nullptr;
    for (rapidjson::Value& row : cardRows(state).GetArray())
        if (row.IsArray() && row.Size() >= minSize && intIn(row, 1) == userCardId) return &row;
    return nullptr;
}

int addClamped(int value, long long delta) {
    // The sum is made in 64 bits so that an int-sized delta cannot wrap before the clamp: INT_MAX
    // + 1 stays INT_MAX, and 5 - 9 gives 0.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(value) + delta, 0, INT_MAX));
}

std::string gainExperience(rapidjson::Document& state, int gain) {
    // The hero record: level at 1, experience at 2, experience to the next level at 7.
    constexpr rapidjson::SizeType kLevel = 1, kExp = 2, kExpToNext = 7;
    rapidjson::Value& hero = arrayAt(state, kHero);
    auto& a = state.GetAllocator();
    while (hero.Size() <= kExpToNext) hero.PushBack(0, a);
    int level = intIn(hero, kLevel), exp = addClamped(intIn(hero, kExp), gain), next = intIn(hero, kExpToNext);
    // With experience 950, gain 400 and 1000 to the next level, 350 is left over and the next
    // level needs 1300. A next value of 0 never levels up.
    if (next > 0 && exp >= next) {
        exp -= next;
        ++level;
        next += 300;
    }
    hero[kLevel].SetInt(level);
    hero[kExp].SetInt(exp);
    hero[kExpToNext].SetInt(next);
    return "[0," + std::to_string(gain) + "," + world_files::jsonOf(hero) + "," +
           world_files::jsonOf(arrayAt(state, kStamina)) + "," + world_files::jsonOf(arrayAt(state, kInnerEnergy)) +
           "]";
}

int scalarAt(const rapidjson::Document& state, rapidjson::SizeType index) {
    return state.IsArray() && index < state.Size() && state[index].IsInt() ? state[index].GetInt() : 0;
}

void setScalar(rapidjson::Document& state, rapidjson::SizeType index, int value) {
    // Padding here is 0, not an empty array; arrayAt turns such a 0 into an array when that
    // element is first needed as one.
    if (!state.IsArray()) state.SetArray();
    while (state.Size() <= index) state.PushBack(0, state.GetAllocator());
    state[index].SetInt(value);
}

int takeFightResult(rapidjson::Document& state, int fightType, int opponent) {
    rapidjson::Value& all = arrayAt(state, kFightRecords);
    if (all.Empty() || !all[0].IsObject()) return -1;
    auto results = all[0].FindMember("results");
    if (results == all[0].MemberEnd() || !results->value.IsObject()) return -1;
    const std::string key = std::to_string(fightType) + "_" + std::to_string(opponent);
    auto it = results->value.FindMember(key.c_str());
    if (it == results->value.MemberEnd() || !it->value.IsInt()) return -1;
    // A recorded int other than 1 counts as lost. The value is read before RemoveMember, which
    // invalidates the iterator.
    const int result = it->value.GetInt() == 1 ? 1 : 0;
    results->value.RemoveMember(it);
    return result;
}

}  // namespace standin::game_state
