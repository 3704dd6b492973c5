/*
 * Checks how the main screen's chat ticker shows world lines and how a touch on it opens the chat
 * window. A line takes the path of a real one: it is put into the shared chat store, and the bar
 * takes it from there by itself. The fade tests then advance the clock in steps and read the
 * label's text and opacity, so their checks depend on the time added up since the line arrived.
 */
#include <string>
#include <vector>

#include "core/events/ChatEvent.h"
#include "core/events/StreamEvent.h"
#include "engine/event/Touch.h"
#include "shell/ChatBarUI.h"
#include "shell/ChatData.h"
#include "shell/IChatInfo.h"
#include "shell/MainChat.h"
#include "shell/MainScreenFixture.h"
#include "ui/WQLabel.h"

namespace {

using main_screen_testing::MainScreenTest;

/// The main screen with its ticker, the chat server having taken the player.
class ChatBarUITest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        startGame();
        engine::NotificationCenter::getInstance()->postNotification(StreamEvent::CHATSERVER_CONNECTED);
    }
    // The panel is looked up at each call, so a bar replaced or removed by the hub is noticed; the
    // result is null when the panel is missing or of another type.
    static ChatBarUI* bar() { return dynamic_cast<ChatBarUI*>(hub()->getPanel(MainUI::CHAT_BAR)); }
    // Builds the record from the nested array form, [player, text], and files it under channel 0,
    // the world channel. The label later shows it as "name: text".
    static void say(const std::string& name, const std::string& text) {
        engine::Array* player = engine::Array::createWith({engine::Integer::create(30001), engine::String::create(name),
                                                           engine::Integer::create(0), engine::Integer::create(1),
                                                           engine::Integer::create(10002), engine::String::create(""),
                                                           engine::Integer::create(0)});
        NormalChatInfo* line = NormalChatInfo::create();
        line->fromArray(engine::Array::createWith({player, engine::String::create(text)}));
        Global::chatdata->putNewChatdata(0, line);
    }
    static int opacity() { return bar()->getLabel()->getOpacity(); }
    static std::string shown() { return bar()->getLabel()->getString(); }
    static void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }
};

TEST_F(ChatBarUITest, TheHubMakesTheBarAndANewChatStore) {
    ASSERT_NE(bar(), nullptr);
    EXPECT_FLOAT_EQ(bar()->getxas3(), 10);
    EXPECT_FLOAT_EQ(bar()->getyas3(), 905);
    ASSERT_NE(Global::chatdata, nullptr);
    hub()->cleanAllUI();
    EXPECT_NE(bar(), nullptr) << "the ticker stays";
}

TEST_F(ChatBarUITest, ALineFadesInStaysAndFadesOut) {
    EXPECT_EQ(opacity(), 0);
    say("Su Yan", "evening all");
    EXPECT_EQ(shown(), "Su Yan: evening all");
    // The steps add up to 0.25, 0.55, 1.95 and 2.65 s: halfway through the fade in, just after it,
    // just before the fade out begins at 2.0, and after it ends at 2.5.
    advance(0.25);
    EXPECT_GT(opacity(), 0);
    EXPECT_LT(opacity(), 255);
    advance(0.3);
    EXPECT_EQ(opacity(), 255) << "in after 0.5 s";
    advance(1.4);
    EXPECT_EQ(opacity(), 255) << "stays 1.5 s";
    advance(0.7);
    EXPECT_EQ(opacity(), 0) << "out after 0.5 s more";
    EXPECT_FALSE(bar()->isCycleRunning());
}

TEST_F(ChatBarUITest, LinesArrivingTogetherShowInTurnTwoAndAHalfSecondsEach) {
    say("Su Yan", "one");
    say("Old Zhou", "two");
    say("Bai Lu", "three");
    std::vector<std::string> seen{shown()};
    // Three lines of 2.5 s each fill the 7.5 s exactly. A text is recorded only when it differs
    // from the last one, so a line shown twice in a row would not appear here, but one coming back
    // later would.
    for (int step = 0; step < 75; ++step) {  // 7.5 s in tenths
        advance(0.1);
        if (shown() != seen.back()) seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Su Yan: one", "Old Zhou: two", "Bai Lu: three"}))
        << "each line shows once: a line during a cycle starts no second one";
    // A little more time carries the last fade past its end.
    advance(0.3);
    EXPECT_EQ(opacity(), 0);
    EXPECT_FALSE(bar()->isCycleRunning());

    // A line arriving mid-cycle waits for the line shown.
    say("Su Yan", "four");
    advance(1.0);
    say("Old Zhou", "five");
    EXPECT_EQ(shown(), "Su Yan: four");
    // 1.0 s and 1.6 s make 2.6 s, just past the first line's 2.5, so the waiting line has taken
    // its place.
    advance(1.6);
    EXPECT_EQ(shown(), "Old Zhou: five");
}

TEST_F(ChatBarUITest, OneFingerEndingOnTheStripOpensWorldChat) {
    // The strip hangs at the bar's top edge: as3 y 903 to 953 on screen.
    const engine::Point inside = bar()->convertToWorldSpace(engine::Point{320, 930});
    const engine::Point outside = bar()->convertToWorldSpace(engine::Point{320, 700});
    engine::Touch first(1, inside);
    engine::Touch second(2, inside);
    engine::Touch away(3, outside);
    struct Case {
        const char* what;
        std::vector<engine::Touch*> touches;
        bool opens;
    };
    // The opening case must come last: once the chat window exists, getMainChat stays non-null and
    // the cases that expect no window would fail.
    const Case cases[] = {
        {"two fingers", {&first, &second}, false},
        {"outside the strip", {&away}, false},
        {"one finger inside", {&first}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar()->onTouchesEnded(c.touches);
        frames(1);
        EXPECT_EQ(root->getMainChat() != nullptr, c.opens);
    }
    auto* chat = dynamic_cast<MainChat*>(root->getMainChat());
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getChannel(), 0);
    EXPECT_FALSE(chat->isPrivateMode());
}

}  // namespace
