/*
 * Feeds new-mail and new-gift pushes to the game's message handler and counts the GET_NEW_MSG
 * events that follow, one table row per push. Well-formed data posts one event; a non-zero mail
 * code, or data without its record, posts none.
 */
#include <gtest/gtest.h>

#include "PushFixture.h"
#include "core/events/MsgEvent.h"
#include "shell/MsgOperaterHandler.h"

namespace {

using push_testing::PushTest;
using MsgOperaterHandlerTest = PushTest;

TEST_F(MsgOperaterHandlerTest, NewMailAndGiftsTellTheMailScreens) {
    enterSampleGame();
    events->watch(MsgEvent::GET_NEW_MSG);
    struct Case {
        const char* command;
        const char* data;
        int posted;
    };
    const Case cases[] = {
        {MsgOperaterHandler::NEW_MSG, R"([0, [71, 1, 0, "A letter", "Hello", 0, 0, 0, 0, 0, 0]])", 1},
        {MsgOperaterHandler::NEW_MSG, R"([2, [71, 1, 0, "A letter", "Hello", 0, 0, 0, 0, 0, 0]])", 0},
        {MsgOperaterHandler::NEW_MSG, "[0]", 0},
        {MsgOperaterHandler::NEW_GIFTINFO_NOTIFY, "[[]]", 1},
        {MsgOperaterHandler::NEW_GIFTINFO_NOTIFY, "[5]", 0},
    };
    for (const Case& c : cases) {
        // The fixture's counter keeps adding up, so it is cleared here to make the count belong to
        // this row.
        events->counts.clear();
        handle(c.command, json(c.data));
        EXPECT_EQ(events->counts[MsgEvent::GET_NEW_MSG], c.posted) << c.command << " " << c.data;
    }
}

}  // namespace
