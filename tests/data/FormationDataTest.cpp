/*
 * Feeds hand-built slot arrays into the formation store and its units and checks loading, lookup,
 * summed fight values and the attack power derived from them. Helpers build the positional arrays,
 * wrap one as a unit and reduce a list of slots to its positions, so most expectations are plain
 * integer lists. The bonus and power tests work on the player's own store, because the result
 * there also depends on partner, ring, level and hero values set on the player. The last test
 * covers battle units, which carry a rolled value and can be sorted by it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/NullObject.h"
#include "data/BattleUnitInfo.h"
#include "data/PlayerFixture.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "data/UserRankInfo.h"

using namespace engine;
using testing_support::ints;
using testing_support::valuesOf;

namespace {

class FormationDataTest : public player_test::PlayerTest {};

// A slot array: position, formation, hero user card id and the four fight values.
Array* slotArray(int pos, int formation, int hero, std::initializer_list<int> fight, Object* skills = nullptr,
                 Object* heroCard = nullptr) {
    // Nine leading elements put the fight values at indexes 9 to 12, the skills at 13 and the hero
    // card at 14. A hero card passed without skills would slide to 13, so callers give both.
    Array* slot = ints({0, pos, formation, hero, 0, 0, 0, 0, 10001});
    for (int v : fight) slot->add(Integer::create(v));
    if (skills) slot->add(skills);
    if (heroCard) slot->add(heroCard);
    return slot;
}

UserFormationUnit* slotOf(Array* array) {
    UserFormationUnit* unit = UserFormationUnit::create();
    unit->loadFromPacket(array);
    return unit;
}

std::vector<int> positionsOf(const Array* slots) {
    std::vector<int> out;
    // The cast result is used directly, so the list may hold only formation units.
    for (const Object* slot : *slots) out.push_back(as<UserFormationUnit>(slot)->getPosition());
    return out;
}

TEST_F(FormationDataTest, SlotReading) {
    Array* card = ints({0, 501, 3, 0, 1, 0, 5, 10001, 1, 2, 3, 4, 1, 0});
    UserFormationUnit* slot = slotOf(slotArray(2, 1, 501, {100, 200, 50, 60}, ints({1, 0, 1}), card));
    EXPECT_EQ(slot->getPosition(), 2);
    EXPECT_EQ(valuesOf(slot->getFormatiionUnitFightValue()), (std::vector<int>{100, 200, 50, 60}));
    // The skill list {1, 0, 1} has two entries that are not zero, and those are the ones counted
    // as unlocked.
    EXPECT_EQ(slot->getUnlockSkillNum(), 2);
    ASSERT_NE(slot->getHeroCard(), nullptr);
    EXPECT_EQ(slot->getHeroCard()->getUserCardId(), 501);

    // Null objects in the skill and card places must read as an empty list and no card, not as
    // broken records.
    UserFormationUnit* bare = slotOf(slotArray(1, 1, 0, {1, 2, 3, 4}, NullObject::create(), NullObject::create()));
    EXPECT_EQ(bare->getHeroCard(), nullptr) << "a null hero card";
    EXPECT_TRUE(bare->getSkills()->empty());
    // A null packet keeps the earlier values, so the upper attack is still the 2 loaded above.
    bare->loadFromPacket(nullptr);
    EXPECT_EQ(bare->getAttackUpper(), 2);

    Array* detail = slotArray(1, 1, 501, {1, 2, 3, 4}, Array::create(), card);
    // The detail form continues after the hero card: the weapon card sits at index 15. A null
    // object follows and then the array ends, and both the armour and the manual card stay null.
    detail->add(ints({0, 601, 1, 0, 1, 0, 6, 11001}));
    detail->add(NullObject::create());
    UserFormationUnit* detailed = UserFormationUnit::create();
    detailed->loadFromDetailPacket(detail);
    ASSERT_NE(detailed->getWeaponCard(), nullptr);
    EXPECT_EQ(detailed->getWeaponCard()->getUserCardId(), 601);
    EXPECT_EQ(detailed->getArmourCard(), nullptr);
    EXPECT_EQ(detailed->getManualCard(), nullptr);
}

TEST_F(FormationDataTest, LoadingModesAndLookups) {
    UserFormationData* formations = UserFormationData::create();
    // Mode 0 replaces all formations. The slot at position 2 has hero id 0, so it belongs to the
    // formation but is left out of the list of slots with a hero.
    formations->loadAllFromServerData(Array::createWith({slotArray(1, 1, 5, {}), slotArray(1, 2, 6, {}),
                                                         slotArray(2, 1, 0, {}), slotArray(3, 1, 7, {})}),
                                      0);
    EXPECT_EQ(positionsOf(formations->getUserFormationData(1)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(positionsOf(formations->getHeroUpFormationDataList(1)), (std::vector<int>{1, 3}));
    EXPECT_EQ(formations->getUserFormationByPos(1, 3)->getHeroUserCardId(), 7);
    // Positions count from 1, so 0 is as invalid as -1, and 4 is past the three slots loaded.
    for (int pos : {0, -1, 4}) EXPECT_EQ(formations->getUserFormationByPos(1, pos), nullptr) << pos;
    EXPECT_EQ(UserFormationData::getUserFormationUnitByCardId(formations->getUserFormationData(1), 7)->getPosition(),
              3);
    // Card 6 stands in formation 2, and the search covers only the list it is given.
    EXPECT_EQ(UserFormationData::getUserFormationUnitByCardId(formations->getUserFormationData(1), 6), nullptr);

    // Mode 1 keeps formation 2 and sends a slot of another formation there.
    formations->loadAllFromServerData(Array::createWith({slotArray(4, 1, 8, {}), slotArray(2, 3, 9, {})}), 1);
    EXPECT_EQ(positionsOf(formations->getUserFormationData(1)), (std::vector<int>{4}));
    // Position 1 is the slot kept from the first load. Position 2 arrived marked as formation 3.
    EXPECT_EQ(positionsOf(formations->getUserFormationData(2)), (std::vector<int>{1, 2}));
    // Mode 2 touches formation 2 only: a missing list empties it, while formation 1 keeps its
    // slot.
    formations->loadAllFromServerData(nullptr, 2);
    EXPECT_TRUE(formations->getUserFormationData(2)->empty());
    EXPECT_EQ(formations->getUserFormationData(1)->count(), 1u);
    formations->loadAllFromServerData(nullptr, 0);
    EXPECT_TRUE(formations->getUserFormationData(1)->empty()) << "a missing list leaves them empty";
}

TEST_F(FormationDataTest, FightValuesWithThePartnerBonusOfOwnSlotsOnly) {
    UserFormationData* own = user()->getUserFormationData();
    own->loadAllFromServerData(
        Array::createWith({slotArray(1, 1, 5, {600, 800, 300, 400}), slotArray(2, 1, 6, {400, 200, 100, 100})}), 0);
    // With no slots there is no result at all, so callers must check for null and not expect four
    // zeros.
    EXPECT_EQ(own->getUserFormationDataFightValue(Array::create()), nullptr);
    EXPECT_EQ(own->getUserFormationDataFightValue(nullptr), nullptr);

    // No partner: the plain sums.
    EXPECT_EQ(valuesOf(own->getUserFormationDataFightValue(own->getUserFormationData(1))),
              (std::vector<int>{1000, 1000, 400, 500}));

    // Luck 2500 reaches the shipped level 5 (addition 1000, i.e. 10 %); ring 3 gives 60 and 45.
    user()->setPartnerId(9);
    user()->setPartnerLuck(2500);
    user()->setRingLevel(3);
    EXPECT_EQ(valuesOf(own->getUserFormationDataFightValue(own->getUserFormationData(1))),
              (std::vector<int>{1000 + 100 + 60, 1000 + 100 + 60, 400 + 40 + 45, 500 + 50 + 45}));
    EXPECT_EQ(valuesOf(own->getUserFormationDataFightValue(own->getHeroUpFormationDataList(1))),
              (std::vector<int>{1160, 1160, 485, 595}))
        << "a selection of own slots counts as own";

    // Another player's slots, even summed by the player's store, get no bonus of the viewer's.
    Array* theirs = Array::createWith({slotOf(slotArray(1, 1, 5, {600, 800, 300, 400}))});
    EXPECT_EQ(valuesOf(own->getUserFormationDataFightValue(theirs)), (std::vector<int>{600, 800, 300, 400}));
}

TEST_F(FormationDataTest, AttackPower) {
    struct Case {
        const char* what;
        int level;
        int heroAttack;
        int heroDefence;
        std::vector<int> f1;  // empty: no slot
        std::vector<int> f2;
        int power;
    };
    // The expected numbers fit attack pair plus defence pair, divided by 200 and cut to an
    // integer, with 1 as the least. At level 19 the attack pair is used twice: (300 + 300) / 200 =
    // 3. At level 20 formation 2 is absent and adds 0: 300 / 200 = 1. With it, (300 + 400) / 200
    // gives 3. Hero values 50 and 100, doubled, give (600 + 300) / 200 = 4.
    const std::vector<Case> cases = {
        {"below 20 the attack pair stands in", 19, 0, 0, {100, 200, 50, 60}, {}, 3},
        {"from 20 formation 2 defends", 20, 0, 0, {100, 200, 50, 60}, {}, 1},
        {"formation 2 counted", 20, 0, 0, {100, 200, 50, 60}, {0, 0, 150, 250}, 3},
        {"hero values count twice", 19, 50, 100, {100, 200, 50, 60}, {}, 4},
        {"nothing gives 1", 1, 0, 0, {}, {}, 1},
        {"no level (no player record yet)", 0, 0, 0, {2000, 2000, 0, 0}, {}, 40},
    };
    for (const Case& c : cases) {
        setLevel(c.level, c.heroAttack, c.heroDefence);
        Array* list = Array::create();
        // An empty vector means no slot is sent, and one that is not empty must hold four values,
        // since all four are indexed.
        if (!c.f1.empty()) list->add(slotArray(1, 1, 5, {c.f1[0], c.f1[1], c.f1[2], c.f1[3]}));
        if (!c.f2.empty()) list->add(slotArray(1, 2, 6, {c.f2[0], c.f2[1], c.f2[2], c.f2[3]}));
        user()->getUserFormationData()->loadAllFromServerData(list, 0);
        EXPECT_EQ(user()->getUserFormationData()->getUserAtkPower(), c.power) << c.what;
    }
    UserRankInfo* rank = UserRankInfo::create();
    // The rank record supplies its own pair at indexes 9 and 10: 350 + 480 = 830 gives 8. The
    // second pair sums to only 30 and is raised to the minimum of 1.
    rank->loadFromPack(ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 350, 480}));
    EXPECT_EQ(user()->getUserFormationData()->getUserAtkPower(rank), 8);
    rank->loadFromPack(ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20}));
    EXPECT_EQ(user()->getUserFormationData()->getUserAtkPower(rank), 1);
}

TEST_F(FormationDataTest, FightUnits) {
    BattleUnitInfo* unit = BattleUnitInfo::create();
    unit->loadFromServer(Array::createWith({Integer::create(10001), Integer::create(2), Integer::create(150),
                                            ints({1, 2}), Integer::create(100), Integer::create(200)}));
    EXPECT_EQ(unit->getRealValue(), 150);
    EXPECT_EQ(valuesOf(unit->getList()), (std::vector<int>{1, 2}));
    EXPECT_EQ(unit->getAttackUpper(), 200);

    struct Roll {
        double r;
        int real;
    };
    // The value is the lower bound plus r times the span, cut to an integer: 100 + 0.999 * 100
    // gives 199. An r outside 0 to 1 is held at the nearer end, so -1 gives 100 and 2 gives 200.
    for (const Roll& roll : std::vector<Roll>{{0.0, 100}, {0.5, 150}, {0.999, 199}, {-1.0, 100}, {2.0, 200}}) {
        BattleUnitInfo* local = BattleUnitInfo::create();
        local->fillFromRange(10001, 100, 200, roll.r);
        EXPECT_EQ(local->getRealValue(), roll.real) << roll.r;
    }

    Array* line = Array::create();
    for (int real : {30, 90, 60}) {
        BattleUnitInfo* u = BattleUnitInfo::create();
        // Equal bounds leave nothing to roll, so each unit gets exactly the chosen value.
        u->fillFromRange(1, real, real, 0.0);
        line->add(u);
    }
    // Sorts the array in place; with the flag 2 the largest value comes first.
    BattleUnitInfo::sortOn(line, "realvalue", 2);
    std::vector<int> reals;
    for (const Object* u : *line) reals.push_back(as<BattleUnitInfo>(u)->getRealValue());
    EXPECT_EQ(reals, (std::vector<int>{90, 60, 30}));
}

}  // namespace
