#pragma once

#include <string>
#include <vector>

#include "PushFixture.h"
#include "core/Cookie.h"
#include "core/Global.h"
#include "core/Render.h"
#include "core/events/StreamEvent.h"
#include "engine/platform/SceneDriver.h"
#include "shell/GuanliUI.h"
#include "shell/MainUI.h"
#include "shell/PlatformBindWnd.h"
#include "shell/SettingUI.h"
#include "shell/SettingUnitUI.h"
#include "shell/XitongUI.h"
#include "ui/MainDialog.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WarningDialog.h"

namespace system_panel_testing {

/// A player in the game against the stand-in servers with the system panel open.
class SystemPanelTest : public push_testing::PushTest {
protected:
    static constexpr int kGuestUserId = 10003;

    /// Signs in as the sample guest, given a character on server 1 beforehand.
    void enterAsGuest() {
        standin::World& world = servers->world();
        const int player = world.enterServer(kGuestUserId, kServerId);
        ASSERT_GT(player, 0);
        world.createCharacter(player, standin::Character{"Wu Ming", 10004, 1});
        startRoot();
        ASSERT_TRUE(enterGame("guest10003", "guest10003"));
        ASSERT_TRUE(runUntil(inGame));
        // The chat opens after every login under its call's mask: wait for its answer, so a
        // tap lands on the panel rather than on the mask.
        ASSERT_TRUE(runUntil([] { return !Global::render || !Global::render->isRpcMask(); }));
    }
    XitongUI* openPanel() {
        MainUI::current()->showXitongUI();
        frames(1);
        return dynamic_cast<XitongUI*>(MainUI::current()->getPanel(MainUI::XITONG));
    }
    static SettingUnitUI* row(XitongUI* panel, int type) {
        for (engine::Node* node : engine::SceneDriver::findAll(
                 panel->getSettingUI(), [](engine::Node* n) { return engine::as<SettingUnitUI>(n) != nullptr; }))
            if (auto* unit = engine::as<SettingUnitUI>(node); unit->getType() == type) return unit;
        return nullptr;
    }
    /// The parameters of each request `command` the game-data server got, as JSON text.
    std::vector<std::string> gameParams(const std::string& command) const {
        std::vector<std::string> out;
        for (const auto& [client, request] : servers->gameData().loopback().requests())
            if (request.command == command) out.push_back(request.paramsJson);
        return out;
    }
    static MainDialog* dialogs() { return MainDialog::current(); }
    /// Types into the open bind form and taps OK.
    static void fillBindForm(const std::string& name, const std::string& password) {
        PlatformBindWnd* form = dialogs()->getAccountBindUI();
        ASSERT_NE(form, nullptr);
        for (auto [box, typed] : {std::pair{form->getFirstBox(), name}, std::pair{form->getSecondBox(), password}}) {
            engine::SceneDriver::tapNode(box);
            engine::IMEDispatcher::getInstance()->dispatchInsertText(typed);
            box->closeKeyboard();
        }
        engine::SceneDriver::tapNode(form->getButton(AccountFormWnd::BTN_OK));
    }
};

}  // namespace system_panel_testing
