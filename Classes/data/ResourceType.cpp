/*
 * Looks up the name, icon frame and icon sheet of a resource code in one fixed table. Each getter
 * asks rowOf for the row and turns an unknown code into an empty string. Frame and sheet are
 * returned as written, while the name is stored as a text id and resolved through TextManager on
 * each call.
 */
#include "data/ResourceType.h"

#include <array>

#include "core/TextManager.h"

namespace {

// An empty string, not a null pointer, marks a missing part: the getters dereference these
// pointers or build strings from them without a null check.
struct ResourceRow {
    const char* nameTid;
    const char* frame;
    const char* sheet;
};

// A row's position is its code minus this, so reordering or removing rows changes what later codes
// mean. The array size must equal the number of rows written, as surplus rows would hold null
// pointers.
constexpr int kFirstCode = 1;
// Codes 1 to 34, in order.
constexpr std::array<ResourceRow, 34> kRows{{
    {"tqd_30", "item_tongqian", "othericon"},  // 1 copper coins
    {"tqd_31", "item_yuanbao", "othericon"},   // 2 ingots
    {"", "", ""},                              // 3
    {"", "", ""},                              // 4
    {"", "hero_h_10902", "heroicon"},          // 5 hero card
    {"", "item_yuanbao", "othericon"},         // 6 weapon card
    {"", "armor_h_12001", "othericon"},        // 7 armour card
    {"", "horse_h_13001", "othericon"},        // 8 horse card
    {"", "book_h_14004", "othericon"},         // 9 book card
    {"", "book_h_18004", "othericon"},         // 10 book fragment
    {"tqd_54", "item_h_17002", "othericon"},   // 11 stamina pill
    {"tqd_53", "item_h_17003", "othericon"},   // 12 inner-energy pill
    {"tqd_33", "item_h_17008", "othericon"},   // 13
    {"tqd_34", "item_h_17009", "othericon"},   // 14
    {"tqd_32", "item_h_17010", "othericon"},   // 15
    {"tqd_35", "item_h_17011", "othericon"},   // 16
    {"tqd_36", "item_h_17012", "othericon"},   // 17
    {"tqd_37", "item_h_17013", "othericon"},   // 18
    {"tqd_38", "item_h_17004", "othericon"},   // 19
    {"tqd_39", "item_h_17005", "othericon"},   // 20
    {"tqd_40", "item_h_17006", "othericon"},   // 21
    {"tqd_41", "item_h_17007", "othericon"},   // 22
    {"tqd_42", "item_h_17014", "othericon"},   // 23
    {"tqd_43", "item_h_17015", "othericon"},   // 24
    {"tqd_44", "item_h_17016", "othericon"},   // 25
    {"tqd_45", "item_h_17006", "othericon"},   // 26
    {"tqd_46", "item_h_17006", "othericon"},   // 27
    {"tqd_47", "iitem_xinshi", "othericon"},   // 28 (the frame is spelled so)
    {"tqd_48", "item_yuanbao", "othericon"},   // 29
    {"tqd_49", "", ""},                        // 30 shop card
    {"tqd_50", "", ""},                        // 31
    {"tqd_51", "", ""},                        // 32
    {"tqd_52", "", ""},                        // 33 arena points
    {"tqd_55", "", ""},                        // 34 VIP
}};

const ResourceRow* rowOf(int code) {
    // Codes 1 to 34 pass, while 0 and 35 give null. Checking before the subtraction keeps the
    // index from going negative ahead of the unsigned cast; code 11 becomes index 10.
    if (code < kFirstCode || code >= kFirstCode + static_cast<int>(kRows.size())) return nullptr;
    return &kRows[static_cast<std::size_t>(code - kFirstCode)];
}

}  // namespace

std::string ResourceType::getResName(int code) {
    const ResourceRow* row = rowOf(code);
    // An empty id skips the text lookup: code 5 has an icon but returns no name.
    return row && *row->nameTid ? TextManager::getInstance()->getTextByTid(row->nameTid) : std::string();
}

std::string ResourceType::getResTextureName(int code) {
    const ResourceRow* row = rowOf(code);
    return row ? row->frame : "";
}

std::string ResourceType::getResTextureFileName(int code) {
    const ResourceRow* row = rowOf(code);
    return row ? row->sheet : "";
}
