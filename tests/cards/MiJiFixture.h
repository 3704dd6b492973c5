#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "CardsFixture.h"
#include "cards/MiJiCommon.h"
#include "cards/MiJiUI.h"
#include "core/CJSONUtil.h"
#include "core/RootServices.h"
#include "data/UserBookPartData.h"
#include "engine/fx/ArmatureDataManager.h"
#include "ui/MainDialog.h"

namespace miji_test {

/// A request the screens sent: its command, parameters as JSON and its reply handler.
struct Sent {
    std::string command;
    std::string params;
    engine::WeakRef<engine::Object> target;
    engine::SelCallFuncO selector = nullptr;
};

inline std::vector<Sent> g_sent;
inline std::vector<std::string> g_floating;
inline MainDialog* g_dialogs = nullptr;

inline void recordSend(const std::string& command, engine::Array* params, engine::Object* target,
                       engine::SelCallFuncO selector) {
    std::string json = CJSONUtil::ToJSONString(params);
    json.erase(std::remove_if(json.begin(), json.end(), [](char c) { return c == ' ' || c == '\n'; }), json.end());
    g_sent.push_back({command, json, engine::WeakRef<engine::Object>(target), selector});
}

/// The cards fixture with the secret-manual seams: requests recorded (and answered by the
/// test), floating messages recorded, a dialog hub, the sample's fragments (14009 full, 14002
/// missing part 2) and the synthesis armature registered as the screen registers it.
class MiJiTest : public cards_test::CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        g_sent.clear();
        g_floating.clear();
        miji::setSender(&recordSend);
        g_dialogs = MainDialog::create();
        g_dialogs->retain();
        scene->addChild(g_dialogs, 10);
        RootServices::install({.floatingMsg = [](const std::string& text) { g_floating.push_back(text); },
                               .dialogHub = [] { return g_dialogs; }});
        setFragments(
            "[[14009,0,1],[14009,1,2],[14009,2,1],[14009,3,1],[14009,4,3],[14009,5,1],"
            "[14002,0,1],[14002,1,2],[14002,3,1]]");
        user->setValue(1, 52000);
        user->setValue(2, 880);
    }
    void TearDown() override {
        if (screen) {
            screen->removeFromParentAndCleanup(true);
            screen->release();
            screen = nullptr;
        }
        RootServices::install({});
        miji::setSender(nullptr);
        if (g_dialogs) g_dialogs->removeFromParentAndCleanup(true);
        engine::safeRelease(g_dialogs);
        g_sent.clear();
        engine::drainAutoreleasePool();
        engine::ArmatureDataManager::destroyInstance();
        CardsTest::TearDown();
    }
    void setFragments(const std::string& json) {
        user->getUserBookPartData()->loadFromServerPacket(CJSONUtil::ArrayFromJSONString(json));
    }
    /// The last request of `command`, or null.
    static const Sent* lastSent(const std::string& command) {
        for (auto it = g_sent.rbegin(); it != g_sent.rend(); ++it)
            if (it->command == command) return &*it;
        return nullptr;
    }
    static int count(const std::string& command) {
        int n = 0;
        for (const Sent& sent : g_sent) n += sent.command == command;
        return n;
    }
    /// Answers the last request of `command` with the reply `json` (true when there was one
    /// with a living handler).
    static bool answer(const std::string& command, const std::string& json) {
        const Sent* sent = lastSent(command);
        if (!sent || !sent->target.get() || !sent->selector) return false;
        engine::Object* target = sent->target.get();
        engine::Array* reply = CJSONUtil::ArrayFromJSONString(json);
        (target->*(sent->selector))(reply);
        return true;
    }
    /// The screen opened at `position`, its opening request answered with `opening`.
    MiJiUI* open(int position = -1, const std::string& opening = "[0, [null, 100000]]", bool truce = false) {
        screen = MiJiUI::create(position, truce);
        screen->retain();
        scene->addChild(screen);
        EXPECT_TRUE(answer("CO.MIJI_HECHENG_INFO", opening));
        step(1);
        return screen;
    }
    static bool floated(const std::string& textId) {
        const std::string text = TextManager::getInstance()->getTextByTid(textId);
        for (const std::string& shown : g_floating)
            if (shown == text) return true;
        return false;
    }

    MiJiUI* screen = nullptr;
};

}  // namespace miji_test
