/*
 * Holds the table of features that open at given player levels and finds the row for a level just
 * reached. The rows are built on the first lookup or by an explicit initinfo call, then kept in
 * one static array that later calls share. Titles and descriptions are resolved while building, so
 * a later change of the text table doesn't reach them.
 */
#include "data/FuncUnlockDef.h"

#include <initializer_list>

#include "core/TextManager.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"

engine::Array* FuncUnlockDef::s_unlockData = nullptr;

namespace {

struct UnlockRow {
    int level;
    std::initializer_list<const char*> pictures;
    const char* titleTid;
    const char* descTid;
    int target;
    bool closeButton;
};

engine::Array* makeRow(const UnlockRow& row) {
    auto* pictures = engine::Array::create();
    for (const char* picture : row.pictures) pictures->add(engine::String::create(picture));
    // This order is the row's layout, read by position: checkShowUnlockUi expects the level at
    // index 0.
    return engine::Array::createWith({engine::Integer::create(row.level), pictures,
                                      engine::String::create(TextManager::getInstance()->getTextByTid(row.titleTid)),
                                      engine::String::create(TextManager::getInstance()->getTextByTid(row.descTid)),
                                      engine::Integer::create(row.target), engine::Bool::create(row.closeButton)});
}

}  // namespace

void FuncUnlockDef::initinfo() {
    if (s_unlockData && !s_unlockData->empty()) return;
    static const UnlockRow kRows[] = {
        {3, {"qiecuo"}, "tqd_8", "tqd_9", 1, false},       {5, {"bingshu"}, "tqd_10", "tqd_11", 0, false},
        {6, {"xuanyuan"}, "tqd_12", "tqd_13", 8, true},    {8, {"lilian", "biwuchang"}, "tqd_14", "tqd_15", 5, true},
        {10, {"jiyou"}, "tqd_16", "tqd_17", 9, true},      {12, {"yuanbao"}, "tqd_18", "tqd_19", 10, true},
        {15, {"shoucheng"}, "tqd_20", "tqd_21", 7, true},  {20, {"leitai"}, "tqd_22", "tqd_23", 3, true},
        {30, {"chuangguan"}, "tqd_24", "tqd_25", 2, true}, {31, {"zuduichuangguan"}, "tqd_26", "tqd_27", 6, true},
    };
    // Created with new, so the static pointer holds its own reference and the list outlives the
    // current frame.
    if (!s_unlockData) s_unlockData = new engine::Array();
    for (const UnlockRow& row : kRows) s_unlockData->add(makeRow(row));
}

engine::Array* FuncUnlockDef::checkShowUnlockUi(int level) {
    initinfo();
    for (engine::Object* element : *s_unlockData) {
        auto* row = engine::as<engine::Array>(element);
        auto* unlockLevel = row ? engine::as<engine::Integer>(row->objectAt(0)) : nullptr;
        // Only an exact match counts: level 8 finds the row with two pictures, level 9 finds none.
        // The caller gets the shared row itself, so changing it would change later lookups.
        if (unlockLevel && unlockLevel->getValue() == level) return row;
    }
    return nullptr;
}
