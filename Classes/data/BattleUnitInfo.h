#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "data/SortableRecord.h"
#include "engine/base/Array.h"

/// One unit of a fight line-up: [card id, int 1, real value, list, attack lower, attack upper].
class BattleUnitInfo : public SortableRecord {
public:
    RECORD_CREATE_FUNC(BattleUnitInfo)

    /// Fills the ints from elements 0, 1, 2, 4 and 5 and the list from element 3; no array
    /// changes nothing, and a missing or wrong-typed element keeps its field.
    void loadFromServer(const engine::Object* data);
    /// A unit made locally from a slot: the hero's configuration id and its attack range, with
    /// the real value rolled as lower + r x (upper - lower), r in [0, 1) given by the caller.
    void fillFromRange(int cardId, int attackLower, int attackUpper, double r);

    /// "realvalue" gives the real value (boxed, autoreleased); any other key 0.
    [[nodiscard]] engine::Object* getValue(const std::string& key) const override;

    [[nodiscard]] int getCardId() const { return m_cardId; }
    [[nodiscard]] int getInt1() const { return m_int1; }
    /// The attack rolled for this fight.
    [[nodiscard]] int getRealValue() const { return m_realValue; }
    [[nodiscard]] engine::Array* getList() const { return m_list.get(); }
    [[nodiscard]] int getAttackLower() const { return m_attackLower; }
    [[nodiscard]] int getAttackUpper() const { return m_attackUpper; }

private:
    int m_cardId = 0;
    int m_int1 = 0;
    int m_realValue = 0;
    RetainPtr<engine::Array> m_list;
    int m_attackLower = 0;
    int m_attackUpper = 0;
};
