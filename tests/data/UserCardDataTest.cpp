/*
 * Checks a player's card store together with the collected set, the book fragment store and a
 * small result record. Cards are made from number arrays by UserCardGenerator, and fillBag puts
 * eight with known types, levels and formations into the test player's store. Query, update and
 * removal tests start from that bag, so their expected ids and sizes depend on its contents.
 * Results are compared as lists of user card ids, which checks order as well as membership.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/NullObject.h"
#include "data/PlayerFixture.h"
#include "data/UserBookPartData.h"
#include "data/UserBookpartInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "data/UserGatherInfo.h"
#include "data/UserHeChengInfo.h"

using namespace engine;
using testing_support::ints;
using testing_support::valuesOf;

namespace {

class UserCardDataTest : public player_test::PlayerTest {
protected:
    // Idle unless flagged; level doubles as a sort key.
    static UserCardInfo* card(int userCardId, int type, int cardId, int level = 1, int inAttack = 0,
                              int inDefence = 0) {
        // The positions used here are user card id at 1, level at 2, the two formation flags at 4
        // and 5, type at 6 and card id at 7. The other numbers are the same for each card made
        // this way.
        return UserCardGenerator::generateUserCard(
            ints({0, userCardId, level, 0, inAttack, inDefence, type, cardId, 10, 20, 30, 40, 2, 0}));
    }

    // Heroes 1 (formation 1), 2 (formation 2), 3, 4 (same card id 10001, idle), a weapon, an armour
    // in formation 1, a horse and a manual.
    void fillBag() {
        UserCardData* cards = user()->getUserCardData();
        for (UserCardInfo* c :
             {card(1, 5, 10002, 5, 1, 0), card(2, 5, 10003, 9, 0, 1), card(3, 5, 10001, 3), card(4, 5, 10001, 7),
              card(11, 6, 11001, 4), card(12, 7, 12001, 2, 1, 0), card(13, 8, 13001, 6), card(14, 9, 14001, 1)})
            cards->putNewCard(c);
    }

    // Keeps the order of the array, so a comparison also fails when the right cards come in the
    // wrong order.
    static std::vector<int> idsOf(const Array* cards) {
        std::vector<int> ids;
        for (const Object* c : *cards) ids.push_back(as<UserCardInfo>(c)->getUserCardId());
        return ids;
    }
};

TEST_F(UserCardDataTest, BuilderLinksTheRowAndTakesItsRarity) {
    UserCardInfo* hero = card(1, 5, 10004);
    ASSERT_NE(hero->getCardInfo(), nullptr);
    EXPECT_EQ(hero->getRareLevel(), 5) << "from the row, not the packet";
    EXPECT_EQ(hero->getSubtype(), 1);
    EXPECT_EQ(hero->getCardSimpeInfoStr(), "Mu Lanxin(2[tqd_205]1[tqd_206]");

    // Card id 99999 has no table row. The card is still built, but without a linked row its rarity
    // and subtype read 0, although the packet ends in 6.
    UserCardInfo* unknown = UserCardGenerator::generateUserCard(ints({0, 2, 1, 0, 0, 0, 5, 99999, 0, 0, 0, 0, 0, 6}));
    EXPECT_EQ(unknown->getCardInfo(), nullptr);
    EXPECT_EQ(unknown->getRareLevel(), 0);
    EXPECT_EQ(unknown->getSubtype(), 0);

    EXPECT_EQ(UserCardGenerator::generateTilidanCard()->getCardType(), 11);
    EXPECT_EQ(UserCardGenerator::generateNeilidanCard()->getCardType(), 12);
    // A display card takes card id and type from the row but is not linked to it. Its user card id
    // stays 0, an id that putNewCard refuses.
    UserCardInfo* display = UserCardGenerator::generateTempUserCard(hero->getCardInfo());
    EXPECT_EQ(display->getCardId(), 10004);
    EXPECT_EQ(display->getCardType(), 5);
    EXPECT_EQ(display->getUserCardId(), 0);
    EXPECT_EQ(display->getCardInfo(), nullptr);
    EXPECT_EQ(UserCardGenerator::generateTempUserCard(nullptr), nullptr);

    UserCardInfo* kept = card(3, 5, 10001, 4);
    kept->loadFromPacket(nullptr);
    // The string sits in the level position and the packet ends there, so the level stays at the 4
    // set when the card was built.
    kept->loadFromPacket(Array::createWith({Integer::create(0), Integer::create(3), String::create("x")}));
    EXPECT_EQ(kept->getLevel(), 4) << "a wrong-typed element keeps its value";
}

TEST_F(UserCardDataTest, SelectionQueries) {
    fillBag();
    const UserCardData* cards = user()->getUserCardData();
    EXPECT_EQ(cards->getCardSize(), 8);
    struct Case {
        const char* what;
        Array* result;
        std::vector<int> ids;
    };
    // Absorbing into hero 3 leaves out 3 itself and heroes 1 and 2, which are in formations, so
    // only 4 remains. Armour (type 7) may take the idle weapon 11 and horse 13, but not armour 12,
    // which is in formation 1. Replacing hero 3 in formation 1 leaves out hero 1, already there,
    // and in formation 2 hero 2; mode 0 leaves out only hero 3.
    const std::vector<Case> cases = {
        {"heroes", cards->get_CardlistByType(5), {1, 2, 3, 4}},
        {"absorb into a hero", cards->get_CanXishouCards(3, 5), {4}},
        {"absorb into armour takes idle gear", cards->get_CanXishouCards(0, 7), {11, 13}},
        {"absorb into a manual", cards->get_CanXishouCards(0, 9), {14}},
        {"absorb into type 4", cards->get_CanXishouCards(0, 4), {}},
        {"absorb into type 10", cards->get_CanXishouCards(0, 10), {}},
        {"sellable heroes", cards->get_CanChushouCards(5), {3, 4}},
        {"replace, mode 0", cards->get_TihuanCardList(0, 5, 3), {1, 2, 4}},
        {"replace in formation 1", cards->get_TihuanCardList(1, 5, 3), {2, 4}},
        {"replace in formation 2", cards->get_TihuanCardList(2, 5, 3), {1, 4}},
        {"replace gear ignores the mode", cards->get_TihuanCardList(1, 7, 0), {12}},
        {"same name", cards->get_SameNameXianzhiCards(5, 10001, 4), {3}},
        {"none of a type", cards->get_CardlistByType(6 + 100), {}},
    };
    // The query for type 106, which no card has, must return an empty array and not null, because
    // idsOf dereferences what it gets.
    for (const Case& c : cases) EXPECT_EQ(idsOf(c.result), c.ids) << c.what;
}

TEST_F(UserCardDataTest, PutNewKeepsTheHeldCard) {
    fillBag();
    UserCardData* cards = user()->getUserCardData();
    UserCardInfo* held = cards->get_CardInfoByUserCardId(3);
    // Id 3 is already in the bag, so the call returns false and copies level 30 and card id 10005
    // into the held card. The new card id also enters the collected set.
    EXPECT_FALSE(cards->putNewCard(card(3, 5, 10005, 30)));
    EXPECT_EQ(cards->get_CardInfoByUserCardId(3), held) << "the same object stays";
    EXPECT_EQ(held->getLevel(), 30);
    EXPECT_EQ(held->getCardId(), 10005);
    EXPECT_EQ(cards->getCardSize(), 8);
    EXPECT_TRUE(cards->getUserGatherInfo()->isCardGathered(10005));

    EXPECT_TRUE(cards->putNewCard(card(20, 5, 10006)));
    EXPECT_EQ(cards->getCardSize(), 9);

    testing_support::LogCapture logs;
    // A card with id 0 and a null card are both refused, so the size stays at 9. False alone does
    // not tell a refusal from an update.
    EXPECT_FALSE(cards->putNewCard(card(0, 5, 10007)));
    EXPECT_FALSE(cards->putNewCard(nullptr));
    EXPECT_EQ(cards->getCardSize(), 9);
    EXPECT_TRUE(logs.contains("without a user card id"));
}

TEST_F(UserCardDataTest, RemovingAndReloading) {
    fillBag();
    UserCardData* cards = user()->getUserCardData();
    cards->removeSingleCardByUsercardid(3);
    cards->removeSingleCardByUsercardid(999);
    // The string is skipped and cards 11 and 12 go. With card 3 removed before and 999 never held,
    // 8 - 1 - 2 leaves 5.
    cards->removeCards(Array::createWith({Integer::create(11), String::create("x"), Integer::create(12)}));
    cards->removeCards(nullptr);
    EXPECT_EQ(cards->getCardSize(), 5);
    EXPECT_EQ(cards->get_CardInfoByUserCardId(12), nullptr);

    // A reload ends with exactly the server's cards, a repeated id counted once.
    Array* packet = Array::createWith({ints({0, 7, 1, 0, 0, 0, 5, 10001}), NullObject::create(),
                                       ints({0, 7, 2, 0, 0, 0, 5, 10001}), ints({0, 8, 1, 0, 0, 0, 6, 11001})});
    // The first element is the card list and the second the collected set, whose ids again sit in
    // its second position. Id 7 comes twice, with levels 1 and 2, and the later one wins; the null
    // marker is skipped, so two cards remain.
    cards->loadFromServerData(Array::createWith({packet, Array::createWith({Integer::create(0), ints({10001})})}));
    EXPECT_EQ(cards->getCardSize(), 2);
    EXPECT_EQ(cards->get_CardInfoByUserCardId(7)->getLevel(), 2);
    EXPECT_EQ(cards->get_CardInfoByUserCardId(1), nullptr);
    EXPECT_TRUE(cards->getUserGatherInfo()->isCardGathered(10001));
    EXPECT_FALSE(cards->getUserGatherInfo()->isCardGathered(10002)) << "the collected set is reloaded too";

    cards->loadFromServerData(nullptr);
    EXPECT_EQ(cards->getCardSize(), 2) << "no array changes nothing";
}

TEST_F(UserCardDataTest, SortingOnTwoKeys) {
    // (rarity, level): the shipped rarities of 10001, 10002, 10004 are 3, 4, 5.
    Array* list = Array::createWith(
        {card(1, 5, 10001, 2), card(2, 5, 10004, 1), card(3, 5, 10001, 9), card(4, 5, 10002, 5), card(5, 5, 10004, 7)});
    struct Case {
        std::vector<std::string> keys;
        int sortType;
        std::vector<int> ids;
    };
    // Type 0 sorts upwards: rarity 3 gives cards 1 and 3 (levels 2 and 9), then 4 with rarity 4,
    // then 2 and 5 (levels 1 and 7). Type 2 turns the whole order round, and 18, which is 16 + 2,
    // does the same. An unknown key decides nothing, so the last row is ordered by level alone,
    // from 9 down to 1.
    const std::vector<Case> cases = {
        {{"rarelevel", "curlevel"}, 0, {1, 3, 4, 2, 5}},  {{"rarelevel", "curlevel"}, 2, {5, 2, 4, 3, 1}},
        {{"rarelevel", "curlevel"}, 18, {5, 2, 4, 3, 1}}, {{"curlevel"}, 1, {2, 1, 4, 5, 3}},
        {{"unknown", "curlevel"}, 2, {3, 5, 4, 1, 2}},
    };
    for (const Case& c : cases) {
        // The same list is sorted again in place for each case. No two cards share a level, so the
        // order left by the previous case cannot affect the result.
        UserCardInfo::sortOn(list, c.keys, c.sortType);
        EXPECT_EQ(idsOf(list), c.ids) << c.sortType;
    }
    Array* levels = Array::createWith({card(1, 5, 10001, 3), card(2, 5, 10001, 1), card(3, 5, 10001, 2)});
    // This overload takes a single key instead of a list; 2 again sorts downwards and 0 upwards.
    UserCardInfo::sortOn(levels, "curlevel", 2);
    EXPECT_EQ(idsOf(levels), (std::vector<int>{1, 3, 2}));
    UserCardInfo::sortOn(levels, "curlevel", 0);
    EXPECT_EQ(idsOf(levels), (std::vector<int>{2, 3, 1}));
}

TEST_F(UserCardDataTest, CollectedSet) {
    UserGatherInfo* gathered = UserGatherInfo::create();
    // The ids are in the second element of the pack. The string among them is ignored, which
    // leaves 5 and 6.
    gathered->loadFromServerPack(Array::createWith(
        {Integer::create(0), Array::createWith({Integer::create(5), String::create("x"), Integer::create(6)})}));
    EXPECT_EQ(gathered->count(), 2);
    gathered->loadFromServerPack(NullObject::create());
    EXPECT_EQ(gathered->count(), 2) << "the null marker changes nothing";
    // 6 is already in the set and adds nothing, so only 7 raises the count to 3.
    gathered->putNewCard(6);
    gathered->putNewCard(7);
    EXPECT_EQ(gathered->count(), 3);
    EXPECT_TRUE(gathered->isCardGathered(7));
}

TEST_F(UserCardDataTest, FragmentStore) {
    UserBookPartData* parts = UserBookPartData::create();
    // A fragment is a book id, a part number and a count, and the first two together find it. The
    // bare 5 is no array and is skipped.
    parts->loadFromServerPacket(Array::createWith({ints({14001, 1, 3}), Integer::create(5), ints({14001, 2, 1})}));
    ASSERT_NE(parts->getBookpartInfo(14001, 1), nullptr);
    EXPECT_EQ(parts->getBookpartInfo(14001, 3), nullptr);

    struct Case {
        int delta;
        int count;
    };
    // The changes add up from the loaded count of 3, so the order of the cases matters. 3 - 5
    // stops at 0, then come 4 and 3; 3 + INT_MAX stops at INT_MAX, and adding INT_MIN to that
    // would give -1, which again becomes 0.
    for (const Case& c : std::vector<Case>{{-5, 0}, {4, 4}, {-1, 3}, {INT_MAX, INT_MAX}, {INT_MIN, 0}}) {
        parts->opPartInfoNum(14001, 1, c.delta);
        EXPECT_EQ(parts->getBookpartInfo(14001, 1)->getCount(), c.count) << c.delta;
    }
    parts->opPartInfoNum(99, 1, 5);
    EXPECT_EQ(parts->getBookpartInfo(99, 1), nullptr) << "nothing when absent";

    UserBookpartInfo* held = parts->getBookpartInfo(14001, 2);
    UserBookpartInfo* update = UserBookpartInfo::create();
    update->loadFromPacket(ints({14001, 2, 9}));
    // As with cards, a known book and part is updated in place and gives false, while the unknown
    // pair below is stored and gives true.
    EXPECT_FALSE(parts->putNewBookPart(update));
    EXPECT_EQ(parts->getBookpartInfo(14001, 2), held);
    EXPECT_EQ(held->getCount(), 9);
    UserBookpartInfo* fresh = UserBookpartInfo::create();
    fresh->loadFromPacket(ints({14003, 1, 1}));
    EXPECT_TRUE(parts->putNewBookPart(fresh));

    // Here a null packet clears the store, unlike the card store, where a null packet leaves the
    // cards as they were.
    parts->loadFromServerPacket(nullptr);
    EXPECT_EQ(parts->getBookParts()->size(), 0) << "a missing list leaves the store empty";

    UserHeChengInfo* result = UserHeChengInfo::create();
    result->loadFromPack(ints({1, 2, 3}));
    // Values are read by zero-based index, so index 2 is the third number. Index 3 is past the end
    // and gives 0.
    EXPECT_EQ(result->getValue(2), 3);
    EXPECT_EQ(result->getValue(3), 0);
}

}  // namespace
