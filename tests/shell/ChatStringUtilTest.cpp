/*
 * Checks which text belongs to each chat error code, and that the chat sends float these texts
 * after installErrorTexts(). Texts appear as their bracketed keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RootServices.h"
#include "net/ChatReq.h"
#include "shell/ChatStringUtil.h"
#include "support/TextTableFixture.h"

namespace {

std::vector<std::string> g_floated;

using ChatStringUtilTest = text_test::EchoTextTest;

TEST_F(ChatStringUtilTest, EachChatErrorCodeHasItsTextAndOthersNone) {
    struct Case {
        int code;
        const char* text;
    };
    // The codes have gaps: 4, 6 and 14 yield an empty string, as do 0 and -1.
    const Case cases[] = {{1, "[tqd_88]"}, {2, "[tqd_89]"},  {3, "[tqd_90]"},  {5, "[tqd_91]"},  {8, "[tqd_92]"},
                          {9, "[tqd_93]"}, {10, "[tqd_94]"}, {11, "[tqd_95]"}, {12, "[tqd_96]"}, {13, "[tqd_97]"},
                          {0, ""},         {4, ""},          {6, ""},          {14, ""},         {-1, ""}};
    for (const Case& c : cases) EXPECT_EQ(ChatStringUtil::getErrorMessage(c.code), c.text) << c.code;
}

TEST_F(ChatStringUtilTest, OnceInstalledTheChatSendsShowTheseTexts) {
    g_floated.clear();
    RootServices::install({.floatingMsg = [](const std::string& text) { g_floated.push_back(text); }});
    ChatStringUtil::installErrorTexts();
    EXPECT_NE(RootServices::installed().floatingMsg, nullptr) << "the other hooks stay";
    ChatReq::setLastChatTime(0);
    ChatReq::gmChat("first");  // no connection: nothing goes out, but the throttle counts it
    ChatReq::gmChat("second");
    // The first send passes the throttle, the second comes too soon and floats the text of code 1.
    EXPECT_EQ(g_floated, std::vector<std::string>{"[tqd_88]"});
    // The send time is process-wide; back at 0, it does not throttle later tests.
    ChatReq::setLastChatTime(0);
    RootServices::install({});
}

}  // namespace
