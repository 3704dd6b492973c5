#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

class UserFormationUnit;
class UserRankInfo;

/// The player's two formations of slots: formation 1 attacks, formation 2 defends.
class UserFormationData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserFormationData)
    /// Creates the two empty formations.
    bool init() override;

    /// Mode 1 empties formation 1, mode 2 formation 2, any other mode both; then every slot of
    /// the list is added by its own formation number (non-array elements skipped).
    void loadAllFromServerData(const engine::Object* list, int mode);
    /// Appends a slot to formation 1 when its formation is 1, else to formation 2.
    void putNewFormUnit(UserFormationUnit* unit);
    /// Formation 1 for n = 1, formation 2 otherwise (the store's own list).
    [[nodiscard]] engine::Array* getUserFormationData(int n) const;
    /// [attack lower, attack upper, defence lower, defence upper] summed over the slots (new,
    /// autoreleased), or null for no slots. The player's partner bonus is added only when every
    /// slot is one of the player's own: another player's slots get their plain sums.
    [[nodiscard]] engine::Array* getUserFormationDataFightValue(const engine::Array* slots) const;
    /// The first slot whose hero is that card, or null.
    [[nodiscard]] static UserFormationUnit* getUserFormationUnitByCardId(const engine::Array* slots, int userCardId);
    /// The slot at a 1-based position of formation n, or null.
    [[nodiscard]] UserFormationUnit* getUserFormationByPos(int n, int pos) const;
    /// The slots of formation n that hold a hero (new, autoreleased).
    [[nodiscard]] engine::Array* getHeroUpFormationDataList(int n) const;
    /// Attack power: another player's from its ranking record, or the player's own (null) from
    /// the formations and the hero; never below 1.
    [[nodiscard]] int getUserAtkPower(const UserRankInfo* other = nullptr) const;

private:
    RetainPtr<engine::Array> m_formation1;
    RetainPtr<engine::Array> m_formation2;
};
