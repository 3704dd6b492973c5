#pragma once

#include <array>

/// The filter tabs of the collection book: filter codes and their button names.
class TujianDefine {
public:
    /// All, free heroes, the three factions, one to six stars.
    static constexpr std::array<int, 11> tab_c_type_heros_btns_index{999, 0, 1, 2, 3, 11, 12, 13, 14, 15, 16};
    static constexpr std::array<const char*, 11> tab_c_type_heros_btns_tag{
        "quanbu", "qunxiong", "weiguo", "shuguo", "wuguo", "star1", "star2", "star3", "star4", "star5", "star6"};
    /// Weapons, armour, horses, books.
    static constexpr std::array<int, 4> tab_c_type_equipments_btns_index{26, 27, 28, 29};
    static constexpr std::array<const char*, 4> tab_c_type_equipments_btns_tag{"wuqi", "hujia", "zuoqi", "bingshu"};
};
