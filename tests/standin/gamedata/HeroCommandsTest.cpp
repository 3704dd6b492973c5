#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <set>
#include <sstream>

#include "standin/StandinFixture.h"

namespace standin_testing {
namespace {

using Code = standin::GameRetCode;

/// The sample player's hero pages on the stand-in game-data server.
class HeroCommandsTest : public StandinTest {
protected:
    // The account login, the choice of server and the game login run in this order. Each uses
    // ASSERT, and GoogleTest skips the test body after a fatal failure in SetUp, so a test that
    // runs has a signed-in player.
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), kPlayer);
        ASSERT_EQ(intAt(loginServer(kPlayer, 10001, "wanderer"), 0), 0);
    }
    rapidjson::Document call(const std::string& command, const std::string& params) {
        return gameData.call(command, params);
    }
    /// The profile a change answers with ([profile]), or an empty array.
    static const rapidjson::Value& profileOf(const rapidjson::Document& reply) {
        // Static because a reference to it is returned, so it must outlive the call. On the other
        // path the reference points into the reply, so callers keep the reply in a named variable
        // while they use the profile.
        static const rapidjson::Value none(rapidjson::kArrayType);
        // The size and type checks come before the element is used. For an empty reply the result
        // is the empty array, whose Size() of 0 is what tells a refusal in the tests.
        return reply.IsArray() && reply.Size() == 1 && reply[0].IsArray() ? reply[0] : none;
    }
    static std::string jsonText(const rapidjson::Value& value) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        value.Accept(writer);
        return buffer.GetString();
    }
    static constexpr int kPlayer = 20001;
};

TEST_F(HeroCommandsTest, ThePartnerAndStatisticsComeAsTwoArrays) {
    const rapidjson::Document reply = call("PO.GET_ZJ_SHOWINFO", "[]");
    ASSERT_TRUE(reply.IsArray());
    ASSERT_EQ(reply.Size(), 2u);
    EXPECT_TRUE(reply[0].IsArray());
    ASSERT_TRUE(reply[1].IsArray());
    EXPECT_GE(reply[1].Size(), 9u);
}

TEST_F(HeroCommandsTest, TheSignTakesCleanTextsOfEightyCharactersAndIsKept) {
    const struct {
        std::string sign;
        bool taken;
    } cases[] = {
        {"Tea first.", true},
        {std::string(80, 'a'), true},
        {std::string(81, 'a'), false},
        // 80 characters of three bytes each: counted as characters, not bytes.
        {[] {
             std::string s;
             for (int i = 0; i < 80; ++i) s += "\xE5\x89\x91";
             return s;
         }(),
         true},
        {"line\nbreak", false},
        {"\xC3", false},  // cut UTF-8
        {"", true},       // the sign cleared
    };
    // The cases run in order against the same player, so a taken sign replaces the one before it.
    // The limit is tried on both sides: 80 characters pass and 81 fail, while the 80 three-byte
    // characters make 240 bytes and still pass.
    for (const auto& c : cases) {
        Json params;
        params.add(c.sign);
        const rapidjson::Document reply = call("PO.CHANGE_FEELINGSIGN", params.text());
        const rapidjson::Value& profile = profileOf(reply);
        // Any filled profile counts as taken. The message prints the length in bytes, so the
        // multi-byte case reports 240.
        EXPECT_EQ(profile.Size() > 0, c.taken) << c.sign.size();
        if (c.taken) {
            EXPECT_EQ(textAt(profile, 4), c.sign);
        }
    }
    // A number in place of the text is refused with the same empty array as a bad text.
    EXPECT_TRUE(call("PO.CHANGE_FEELINGSIGN", "[5]").Empty());
    // Kept in the state: the next login shows it.
    Json params;
    // The cases above end with the sign cleared, so this text can only reach the login reply
    // through the change made here.
    params.add("Kept.");
    call("PO.CHANGE_FEELINGSIGN", params.text());
    const rapidjson::Document again = loginServer(kPlayer, 10001, "wanderer");
    EXPECT_NE(jsonText(again).find("Kept."), std::string::npos);
}

TEST_F(HeroCommandsTest, PortraitsAreHeroPicturesOrWebLinksAndBothAreKept) {
    const rapidjson::Document hero = call("PO.CHANGE_PORTRAITE", "[10012]");
    ASSERT_GT(profileOf(hero).Size(), 6u);
    EXPECT_EQ(intAt(profileOf(hero), 2), 10012);
    // The refused parameters cover a positive number outside the choice, a negative one, the valid
    // id sent as a string and a missing argument.
    for (const char* refused : {"[1043]", "[-1]", "[\"10012\"]", "[]"})
        EXPECT_TRUE(call("PO.CHANGE_PORTRAITE", refused).Empty()) << refused;

    const rapidjson::Document link = call("PO.CHANGE_CUSTOM_PORTRAITE", "[\"https://127.0.0.1/p/me.png\"]");
    ASSERT_GT(profileOf(link).Size(), 6u);
    EXPECT_EQ(textAt(profileOf(link), 6), "https://127.0.0.1/p/me.png");
    // The hero picture sits at index 2 and the link at index 6. Setting the link leaves 10012 in
    // place, which also shows that the refused ids before it changed nothing.
    EXPECT_EQ(intAt(profileOf(link), 2), 10012);
    // The link is 609 characters long, 9 for the start and 600 for the filler, so it is refused
    // for its length although it begins like a web link.
    const std::string tooLong = "[\"http://h/" + std::string(600, 'x') + "\"]";
    for (const std::string& refused :
         {std::string("[\"icons/x.png\"]"), std::string("[\"file:///etc/passwd\"]"), std::string("[\"\"]"), tooLong})
        EXPECT_TRUE(call("PO.CHANGE_CUSTOM_PORTRAITE", refused).Empty()) << refused.substr(0, 30);

    // The login reply is searched as text, so this check does not depend on where the profile sits
    // in it.
    const std::string relogin = jsonText(loginServer(kPlayer, 10001, "wanderer"));
    EXPECT_NE(relogin.find("https://127.0.0.1/p/me.png"), std::string::npos);
    EXPECT_NE(relogin.find("10012"), std::string::npos);
}

TEST_F(HeroCommandsTest, EveryHeroOfTheTableIsAPortraitToChoose) {
    // The table lies two levels above the world directory. If it can't be opened, the text is
    // empty, the parse fails and the document stays null, so the IsArray assertion ends the test.
    std::ifstream file(fs::path(STANDIN_WORLD_DIR).parent_path().parent_path() / "assets/data/sys_hero.json");
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document rows;
    rows.Parse(text.str().c_str());
    ASSERT_TRUE(rows.IsArray());
    for (const auto& row : rows.GetArray()) {
        // The portrait id is what follows the first seven characters of iconid, sent as a bare
        // number. An iconid shorter than seven characters would make substr throw.
        const std::string icon = row["iconid"].GetString();
        const std::string params = "[" + icon.substr(7) + "]";
        EXPECT_FALSE(call("PO.CHANGE_PORTRAITE", params).Empty()) << icon;
    }
}

TEST_F(HeroCommandsTest, PlayerPagesCarryTheRecordAndTheBlockListChangesIt) {
    // One player for each relation, plus the sample player with none, so a flag read from the
    // wrong index shows up as a mismatch.
    const struct {
        int id;
        bool isFriend, apprentice, blocked;
    } players[] = {{kPlayer, false, false, false},
                   {30001, true, false, false},
                   {30002, false, true, false},
                   {30003, false, false, true}};
    for (const auto& p : players) {
        const rapidjson::Document page = call("FO.GETPVPUSERINFO", "[" + std::to_string(p.id) + "]");
        ASSERT_TRUE(page.IsArray());
        ASSERT_EQ(page.Size(), 17u) << p.id;
        EXPECT_EQ(intAt(page, 0), Code::SUCCESS);
        for (rapidjson::SizeType i : {1u, 2u, 3u, 11u, 12u}) EXPECT_TRUE(page[i].IsArray()) << p.id << " " << i;
        EXPECT_EQ(intAt(page[3], 0), p.id);
        EXPECT_EQ(page[5].GetBool(), p.isFriend) << p.id;
        EXPECT_EQ(page[6].GetBool(), p.apprentice) << p.id;
        EXPECT_EQ(page[7].GetBool(), p.blocked) << p.id;
    }
    EXPECT_EQ(intAt(call("FO.GETPVPUSERINFO", "[99999]"), 0), Code::FAILED);

    // The flag is turned both ways, off for the player who starts blocked and on for the friend.
    // It is read from a newly requested page because the reply to the change is only checked for
    // its code.
    EXPECT_EQ(intAt(call("SJO.DEL_BLACKLIST", "[30003]"), 0), Code::SUCCESS);
    EXPECT_FALSE(call("FO.GETPVPUSERINFO", "[30003]")[7].GetBool());
    EXPECT_EQ(intAt(call("SJO.SET_BLACKLIST", "[30001]"), 0), Code::SUCCESS);
    EXPECT_TRUE(call("FO.GETPVPUSERINFO", "[30001]")[7].GetBool());
    // An unknown player, the sample player's own id and a missing argument are refused by both
    // commands.
    for (const char* refused : {"[99999]", "[20001]", "[]"}) {
        EXPECT_EQ(intAt(call("SJO.SET_BLACKLIST", refused), 0), Code::FAILED) << refused;
        EXPECT_EQ(intAt(call("SJO.DEL_BLACKLIST", refused), 0), Code::FAILED) << refused;
    }
}

}  // namespace
}  // namespace standin_testing
