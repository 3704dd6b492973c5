/*
 * Checks how a push finds its member function by command name. A probe handler registers its
 * actions in the hook that the base class calls on the first push, then records which member ran
 * and with what data. The tests also look at the log, because a command without an action is
 * reported there and otherwise ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "net/BaseRespHandler.h"
#include "net/CommandNames.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class ProbeHandler : public BaseRespHandler, public SessionRespNames {
public:
    RECORD_CREATE_FUNC(ProbeHandler)
    void initActionHandlers() override {
        ++initCalls;
        registerAction(LOGIN_SERVER_RESULT, callfuncO(&ProbeHandler::onFirst));
        registerAction(LOGOUT_SERVER_RESULT, callfuncO(&ProbeHandler::onFirst));
        registerAction(LOGOUT_SERVER_RESULT, callfuncO(&ProbeHandler::onSecond));  // replaces
        registerAction(KEEP_ALIVE_RESULT, nullptr);                                // nothing
    }
    void onFirst(Object* data) { calls.push_back({"first", data}); }
    void onSecond(Object* data) { calls.push_back({"second", data}); }

    struct Call {
        std::string member;
        // Not retained; it serves only to compare the pointer with the one that was pushed.
        Object* data;
    };
    int initCalls = 0;
    std::vector<Call> calls;
};

class RespHandlerTest : public EngineTest {};

TEST_F(RespHandlerTest, TheFirstPushRegistersTheActionsOnceEvenWhenItsCommandIsUnknown) {
    LogCapture log;
    ProbeHandler* handler = ProbeHandler::create();
    EXPECT_FALSE(handler->isActionsInitialised());

    // The lookup fails, yet the registration has already run by then, so later pushes must not
    // repeat it.
    handler->handleResp("SS.NOT_THERE", nullptr);
    EXPECT_EQ(handler->initCalls, 1);
    EXPECT_TRUE(log.contains("action:SS.NOT_THERE is not found"));
    EXPECT_TRUE(handler->calls.empty());

    handler->handleResp("SS.LOG_S_R", nullptr);
    handler->handleResp("SS.LOG_S_R", nullptr);
    EXPECT_EQ(handler->initCalls, 1);
    // Two pushes of a known command follow, and the count is still 2: one action for login, one
    // for logout.
    EXPECT_EQ(handler->actionCount(), 2) << "a null member registers nothing";
}

TEST_F(RespHandlerTest, ThePushReachesItsMemberWithItsDataOrNull) {
    ProbeHandler* handler = ProbeHandler::create();
    // Stays alive without a retain because nothing in this test drains the autorelease pool.
    Array* data = Array::createWith({Integer::create(0)});
    struct Case {
        const char* command;
        Object* data;
        const char* member;
    };
    const Case cases[] = {
        {"SS.LOG_S_R", data, "first"},
        {"SS.LOG_S_R", nullptr, "first"},
        {"SS.LOGOUT_S_R", data, "second"},  // the later registration wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Drops the calls of the row before, so that the size of 1 and index 0 refer to this push.
        handler->calls.clear();
        handler->handleResp(c.command, c.data);
        ASSERT_EQ(handler->calls.size(), 1u);
        EXPECT_EQ(handler->calls[0].member, c.member);
        EXPECT_EQ(handler->calls[0].data, c.data);
    }
    LogCapture log;
    // Registering null makes the command look unknown; it must not end in a call through a null
    // member.
    handler->handleResp("SS.KEEP_ALIVE_R", data);
    EXPECT_TRUE(log.contains("action:SS.KEEP_ALIVE_R is not found"));
}

TEST_F(RespHandlerTest, TheBaseHasNoActions) {
    LogCapture log;
    BaseRespHandler* handler = BaseRespHandler::create();
    handler->handleResp("PO.CHARGE_N", nullptr);
    // The flag is set although no action was added, so a count of 0 does not mean that the
    // registration is still to come.
    EXPECT_TRUE(handler->isActionsInitialised());
    EXPECT_EQ(handler->actionCount(), 0);
    EXPECT_EQ(log.count("is not found"), 1);
}

}  // namespace
