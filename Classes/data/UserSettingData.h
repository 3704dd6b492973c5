#pragma once

#include "core/HashMap.h"
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"

/// The settings the server keeps for the player, by setting type (`SettingType`: 1 music,
/// 2 sound effects, ...).
class UserSettingData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserSettingData)
    /// Creates the empty map.
    bool init() override;

    /// Empties the map, then stores element i under setting type i + 1 (non-int elements are
    /// skipped).
    void loadFromServerData(const engine::Object* list);
    /// Stores a value under a type.
    void setValue(int type, int value);
    /// The stored value; 0 when the type is absent.
    [[nodiscard]] int getValue(int type) const;
    /// True when the stored value is 1.
    [[nodiscard]] bool isOpen(int type) const;

private:
    RetainPtr<HashMap> m_values;  // type -> boxed int
};
