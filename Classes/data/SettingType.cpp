/*
 * Builds the shared array of setting names from four text-table entries; repeated calls replace
 * it.
 */
#include "data/SettingType.h"

#include "core/TextManager.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"

engine::Array* SettingType::s_settingNames = nullptr;

void SettingType::init() {
    auto* names = new engine::Array();
    for (const char* tid : {"tqd_56", "tqd_57", "tqd_58", "tqd_59"})
        names->add(engine::String::create(TextManager::getInstance()->getTextByTid(tid)));
    // The new array is installed before the old one is released, so the static pointer stays valid
    // throughout.
    engine::Array* old = s_settingNames;
    s_settingNames = names;
    if (old) old->release();
}

engine::Array* SettingType::SETTING_NAME() { return s_settingNames; }
