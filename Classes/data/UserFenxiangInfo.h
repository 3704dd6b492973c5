#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// The sharing state: which share targets the player has sent to, among a few server values.
class UserFenxiangInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserFenxiangInfo)

    /// Fills [int 0, int 1, list 2, flag 3, int 4, send states, flag 6, int 7]; no array
    /// leaves the record as it was, and an element of the wrong kind keeps its field.
    void loadFromPacket(const engine::Object* data);

    /// The description of the first share target not yet sent to (send state
    /// FenxiangDef::NOT_SEND), from the share-target list at the same position; "" when every
    /// target was sent to, without a list, or when the list has no such row. A row is an array
    /// [image address, description].
    [[nodiscard]] std::string getSendDesc(const engine::Array* shareTargets = nullptr) const;
    /// The image address of that same target, or "".
    [[nodiscard]] std::string getSendImgUrl(const engine::Array* shareTargets = nullptr) const;

    [[nodiscard]] int getInt0() const { return m_int0; }
    [[nodiscard]] int getInt1() const { return m_int1; }
    [[nodiscard]] engine::Array* getList2() const { return m_list2.get(); }
    [[nodiscard]] bool getFlag3() const { return m_flag3; }
    [[nodiscard]] int getInt4() const { return m_int4; }
    /// One boxed send state per share target, or null.
    [[nodiscard]] engine::Array* getSendStates() const { return m_sendStates.get(); }
    [[nodiscard]] bool getFlag6() const { return m_flag6; }
    [[nodiscard]] int getInt7() const { return m_int7; }

private:
    /// Element `field` of the first unsent target's row, or "".
    [[nodiscard]] std::string unsentTargetText(const engine::Array* shareTargets, std::size_t field) const;

    int m_int0 = 0;
    int m_int1 = 0;
    RetainPtr<engine::Array> m_list2;
    bool m_flag3 = false;
    int m_int4 = 0;
    RetainPtr<engine::Array> m_sendStates;
    bool m_flag6 = false;
    int m_int7 = 0;
};
