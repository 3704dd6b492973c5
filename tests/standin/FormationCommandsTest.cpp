// The formation commands of the game-data server over the player's game state.
#include "StandinFixture.h"

namespace {

using namespace standin_testing;
using Code = standin::GameRetCode;

// Each test starts with the sample player in the game on server 1. Changes are made through the
// formation commands and read back through a further game login, whose reply carries the whole
// state.
class FormationCommandsTest : public StandinTest {
protected:
    // A fatal failure in here keeps the test body from running, so the tests can take the login
    // for granted.
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), 20001);
        ASSERT_EQ(intAt(loginServer(20001, 10001, "wanderer"), 0), 0);
    }
    // An old of 0 says that no card is being replaced; up(5, 1004, 1, 3, 1202) puts 1004 where
    // 1202 stands.
    rapidjson::Document up(int kind, int id, int formation, int position, int old = 0) {
        return gameData.call("FO.UPTOFORMATION", Json().add(kind).add(id).add(formation).add(position).add(old).text());
    }
    /// The slot of the player's state at (formation, position), as the login reply serves it.
    rapidjson::Document stateSlot(int formation, int position) {
        rapidjson::Document reply = loginServer(20001, 10001, "wanderer");
        // Filled by a deep copy with its own allocator, because reply is gone once the method
        // returns. It stays a JSON null when no slot matches.
        rapidjson::Document slot;
        for (const rapidjson::Value& each : at(at(reply, 1), 7).GetArray())
            if (intAt(each, 2) == formation && intAt(each, 1) == position) slot.CopyFrom(each, slot.GetAllocator());
        return slot;
    }
    // The pointer leads into the given reply and is valid only as long as that document lives. A
    // card that is not in the list gives nullptr.
    static const rapidjson::Value* cardIn(const rapidjson::Value& reply, int id) {
        for (const rapidjson::Value& row : at(at(at(reply, 1), 5), 0).GetArray())
            if (intAt(row, 1) == id) return &row;
        return nullptr;
    }
};

TEST_F(FormationCommandsTest, AHeroGoesIntoAnOpenSlotAndTheValuesFollowItsCards) {
    // Kind 5 is a hero. The reply repeats formation, position, new card and old card in elements 2
    // to 5.
    rapidjson::Document reply = up(5, 1202, 1, 3);
    ASSERT_EQ(intAt(reply, 0), Code::SUCCESS);
    EXPECT_EQ(intAt(reply, 2), 1);
    EXPECT_EQ(intAt(reply, 3), 3);
    EXPECT_EQ(intAt(reply, 4), 1202);
    EXPECT_EQ(intAt(reply, 5), 0);
    EXPECT_EQ(sizeOf(at(reply, 6)), 5u) << "formation 1's slots";
    ASSERT_TRUE(at(reply, 7).IsObject());
    EXPECT_EQ(at(reply, 7)["isatk"].GetInt(), 1);
    // A ninth element, the card taken out, comes only when a hero was replaced, as in the second
    // half of this test.
    EXPECT_EQ(sizeOf(reply), 8u) << "nothing was taken out";
    // Read through a new login, which shows that the change was kept and not just answered.
    rapidjson::Document slot = stateSlot(1, 3);
    EXPECT_EQ(intAt(slot, 3), 1202);
    EXPECT_EQ(intAt(slot, 8), 10012);
    EXPECT_EQ(intAt(slot, 9), 165);
    EXPECT_EQ(intAt(slot, 10), 185);
    EXPECT_EQ(sizeOf(at(slot, 13)), 2u);

    // A hero in the place of another: the other one's flag goes.
    reply = up(5, 1004, 1, 3, 1202);
    ASSERT_EQ(intAt(reply, 0), Code::SUCCESS);
    EXPECT_EQ(intAt(reply, 5), 1202);
    ASSERT_TRUE(at(reply, 8).IsObject());
    EXPECT_EQ(at(reply, 8)["isatk"].GetInt(), 0);
    // Field 4 of a card row is the flag checked here: after the swap it is 0 for 1202 and 1 for
    // 1004. The variable hides the fixture's login method from here on.
    rapidjson::Document login = loginServer(20001, 10001, "wanderer");
    ASSERT_NE(cardIn(login, 1202), nullptr);
    EXPECT_EQ(intAt(*cardIn(login, 1202), 4), 0);
    EXPECT_EQ(intAt(*cardIn(login, 1004), 4), 1);
}

TEST_F(FormationCommandsTest, RefusalsLeaveTheStateAsItWas) {
    struct Case {
        const char* what;
        int kind, id, formation, position;
        int code;
    };
    // The rows share one unchanged state, so a row that slipped through could also upset those
    // after it. Code 45 is kept for a hero who already stands in the formation; the others get
    // FAILED.
    const Case cases[] = {
        {"the hero stands in slot 1 already", 5, 1001, 1, 3, 45},
        {"not a recruit", 5, 1201, 1, 3, Code::FAILED},
        {"not the player's card", 5, 7777, 1, 3, Code::FAILED},
        {"a weapon as a hero", 5, 2001, 1, 3, Code::FAILED},
        {"no such slot", 5, 1202, 1, 9, Code::FAILED},
        {"no such formation", 5, 1202, 3, 1, Code::FAILED},
        {"equipment beside no hero", 7, 1204, 1, 4, Code::FAILED},
        {"no kind of card", 4, 1202, 1, 3, Code::FAILED},
    };
    for (const Case& c : cases) {
        rapidjson::Document reply = up(c.kind, c.id, c.formation, c.position);
        EXPECT_EQ(intAt(reply, 0), c.code) << c.what;
        if (c.code == 45) {
            // The reply names the requested place, (1, 3), and not slot 1 where the hero stands.
            EXPECT_EQ(intAt(reply, 1), c.formation);
            EXPECT_EQ(intAt(reply, 2), c.position);
        }
    }
    // Field 3 is the slot's hero and field 5 its card of kind 7; both must still be 0 after all
    // the refusals.
    EXPECT_EQ(intAt(stateSlot(1, 3), 3), 0);
    EXPECT_EQ(intAt(stateSlot(1, 4), 5), 0);
}

TEST_F(FormationCommandsTest, EquipmentComesOutOfItsSlotOnly) {
    EXPECT_EQ(intAt(gameData.call("FO.XIEXIA_ITEM", Json().add(7).add(3001).add(1).add(2).text()), 0), Code::FAILED)
        << "slot 2 holds no armour";
    EXPECT_EQ(intAt(gameData.call("FO.XIEXIA_ITEM", Json().add(5).add(1001).add(1).add(1).text()), 0), Code::FAILED)
        << "a hero is no equipment";
    // The same armour can still be taken out of slot 1, so the two refusals before have left it in
    // place.
    rapidjson::Document reply = gameData.call("FO.XIEXIA_ITEM", Json().add(7).add(3001).add(1).add(1).text());
    ASSERT_EQ(intAt(reply, 0), Code::SUCCESS);
    // Five slots for each of the two formations, although only formation 1 was changed.
    EXPECT_EQ(sizeOf(at(reply, 1)), 10u) << "both formations";
    EXPECT_EQ(intAt(reply, 3), 3001);
    EXPECT_EQ(intAt(reply, 4), 1);
    EXPECT_EQ(intAt(reply, 5), 1);
    rapidjson::Document slot = stateSlot(1, 1);
    EXPECT_EQ(intAt(slot, 5), 0);
    // Without the armour the value drops by its 80, from 816 to 736.
    EXPECT_EQ(intAt(slot, 9), 816 - 80);
}

TEST_F(FormationCommandsTest, OtherPlayersFormationsComeFromTheSampleWorld) {
    rapidjson::Document reply = gameData.call("FO.GETPLAYFORMATIONDATA", Json().add(20002).add(1).text());
    ASSERT_EQ(intAt(reply, 0), Code::SUCCESS);
    ASSERT_EQ(sizeOf(at(reply, 2)), 3u);
    // Empty slots stay in the list with hero 0, so an index still tells the position.
    EXPECT_EQ(intAt(at(at(reply, 2), 1), 3), 0) << "an empty slot between the heroes";
    EXPECT_EQ(sizeOf(at(at(reply, 2), 0)), 19u) << "a detail packet";
    for (int id : {20077, 20003})
        EXPECT_EQ(intAt(gameData.call("FO.GETPLAYFORMATIONDATA", Json().add(id).add(2).text()), 0), Code::SUCCESS);
    // An unknown player and a formation number beyond 2 are both refused.
    EXPECT_EQ(intAt(gameData.call("FO.GETPLAYFORMATIONDATA", Json().add(99999).add(1).text()), 0), Code::FAILED);
    EXPECT_EQ(intAt(gameData.call("FO.GETPLAYFORMATIONDATA", Json().add(20002).add(3).text()), 0), Code::FAILED);
}

}  // namespace
