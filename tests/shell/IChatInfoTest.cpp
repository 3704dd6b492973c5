/*
 * Fills chat records from the nested arrays that describe them and checks the text they produce.
 * Invitations are checked by type and extra element, where a bad or missing extra leads to shorter
 * or empty text; the other records are checked for word filtering and for elements that are not
 * there. A record is made with create() and gets its content from fromArray, which therefore has
 * to run before its text is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "ChatFixture.h"
#include "core/CStringUtil.h"
#include "shell/IChatInfo.h"

using chat_testing::ChatTest;
using engine::Array;
using engine::Integer;
using engine::String;

namespace {

// Adds nothing to ChatTest; the type of its own gives these tests their own suite name.
class ChatRecordsTest : public ChatTest {};

TEST_F(ChatRecordsTest, InvitationTextsFollowTheirType) {
    struct Case {
        const char* what;
        int type;               // -1: no type element
        engine::Object* extra;  // null: no extra element
        const char* text;
    };
    // In "2-77" the part before the dash is the layer, whose name goes into the text. "999-1" has
    // a layer number but no row for it and "gate" has no number, so both end in an empty text.
    const Case cases[] = {
        {"apprentice request", 0, Integer::create(30001), "[tqd_99]"},
        {"text invitation", 1, String::create("Misty Peak"), "[tqd_100]Misty Peak[tqd_101]"},
        {"text invitation without its extra", 1, nullptr, "[tqd_100][tqd_101]"},
        {"team tower", 2, String::create("2-77"), "[tqd_102]Su Yan[tqd_103]Bridge of Trust[tqd_104]"},
        {"team tower on a layer without row", 2, String::create("999-1"), ""},
        {"team tower of no number", 2, String::create("gate"), ""},
        {"team tower without its extra", 2, nullptr, ""},
        {"unknown type", 5, String::create("x"), ""},
        {"no type", -1, nullptr, ""},
    };
    testing_support::LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Array* fields = Array::createWith({player(30001, "Su Yan")});
        // An absent element is left out, not added as null, so the array has one to three
        // elements; the "no type" case holds the player alone.
        if (c.type >= 0) fields->add(Integer::create(c.type));
        if (c.extra) fields->add(c.extra);
        InviteChatInfo* invite = InviteChatInfo::create();
        invite->fromArray(fields);
        EXPECT_EQ(invite->getchatcontent(), c.text);
        EXPECT_EQ(invite->makeSimpleStr(), std::string("Su Yan: ") + c.text);
        // Compares pointers: the record hands back the very object it was given, or null if there
        // was none.
        EXPECT_EQ(invite->getExtra(), c.extra);
    }
}

TEST_F(ChatRecordsTest, PlayerLinesAreFilteredAndGmAndNoticeLinesAreNot) {
    CStringUtil::setFilterWords(Array::createWith({String::create("dog")}));
    NormalChatInfo* normal = NormalChatInfo::create();
    normal->fromArray(line(30001, "Su Yan", "hot dog", 77));
    PrivateChatInfo* privateLine = PrivateChatInfo::create();
    privateLine->fromArray(Array::createWith({player(30001, "Su Yan"), String::create("dog")}));
    GmChatInfo* gm = GmChatInfo::create();
    gm->fromArray(Array::createWith({String::create("dog days"), Integer::create(4)}));
    SystemChatInfo* notice = SystemChatInfo::create();
    notice->fromArray(Array::createWith({Integer::create(1), String::create("dog show")}));
    // The filter list is global, so it is cleared once the records are filled. The checks come
    // after this line and still find the stars, which shows that filtering happens in fromArray
    // and not when the text is read.
    CStringUtil::setFilterWords(nullptr);

    // The whole word becomes one star, not one for each letter: "hot dog" turns into "hot *".
    EXPECT_EQ(normal->makeSimpleStr(), "Su Yan: hot *");
    EXPECT_EQ(normal->getTime(), 77);
    EXPECT_EQ(privateLine->getchatcontent(), "*");
    // The array above ended after the text, and a missing time reads as 0.
    EXPECT_EQ(privateLine->getTime(), 0);
    EXPECT_EQ(privateLine->getReceiver()->getPlayerId(), 0) << "no receiver element: an empty one";
    EXPECT_EQ(gm->makeSimpleStr(), "[tqd_98]dog days");
    EXPECT_EQ(notice->makeSimpleStr(), "[tqd_105]dog show");
    EXPECT_EQ(notice->getchatcontent(), "dog show");

    // No array: nothing changes and nothing breaks.
    normal->fromArray(Integer::create(3));
    normal->fromArray(nullptr);
    EXPECT_EQ(normal->getText(), "hot *");
}

}  // namespace
