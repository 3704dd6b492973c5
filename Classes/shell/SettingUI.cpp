/*
 * Builds the settings block as a stack of toggle rows and acts on what they report. The rows hold
 * no link back here: a tap travels as a notification carrying type and value, and one observer,
 * registered once the rows are in place, handles them all. That observer updates the player state
 * first, then notifies the server, then touches the sound switches and local settings, each step
 * skipping itself when its target is absent.
 */
#include "shell/SettingUI.h"

#include "core/ArrayFactory.h"
#include "core/Cookie.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/SoundPlayer.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/SettingType.h"
#include "data/UserData.h"
#include "data/UserLoginData.h"
#include "data/UserServerInfo.h"
#include "data/UserSettingData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CDataServerManager.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "shell/SettingUnitUI.h"
#include "ui/CommonTitleBgUI.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"

namespace {
constexpr int kTextSize = 26;
constexpr engine::Color3B kTextColour{52, 13, 0};
constexpr float kRowTop = 70;
constexpr float kRowStep = 60;
}  // namespace

SettingUI* SettingUI::create() { return finishCreate(new SettingUI()); }

// Undoes the registration made in wqviewinit, so a later change notification can't reach a
// destroyed block.
SettingUI::~SettingUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

WQLabel* SettingUI::blockText(float width, float height, const std::string& text) {
    return TextFieldManager::createCommonText(width, height, text, TextFieldManager::DEFAULT_FONT, kTextSize,
                                              kTextColour);
}

std::string SettingUI::accountCacheName() {
    // The account's name, as the login screen reads the switches, not the character's name.
    const UserServerInfo* account = GlobalData::userLoginData ? GlobalData::userLoginData->getAccount() : nullptr;
    return Global::createCacheName(account ? account->getAccountName() : "");
}

void SettingUI::wqviewinit() {
    if (CommonTitleBgUI* background = CommonTitleBgUI::create(640, 340, 0)) {
        background->setxas3(0);
        background->setyas3(0);
        addChild(background);
    }
    WQLabel* title = blockText(640, 60, TextManager::getInstance()->getTextByTid("tqd_746"));
    title->setxas3(0);
    title->setyas3(0);
    addChild(title);
    // Without a player or its settings the rows are still built, each showing 0, which is off.
    const UserSettingData* settings = GlobalData::user ? GlobalData::user->getUserSettingData() : nullptr;
    float y = kRowTop;
    for (int type : UiSetting::SETTING_LIST) {
        SettingUnitUI* row = SettingUnitUI::create(type, settings ? settings->getValue(type) : 0);
        row->setxas3(0);
        row->setyas3(y);
        addChild(row);
        // The offset grows by one step per listed type: the first row sits at 70, the second at
        // 130.
        y += kRowStep;
    }
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&SettingUI::settingChangedHandler),
                                                           SETTING_CHANGED);
}

void SettingUI::settingChangedHandler(engine::Object* event) {
    const auto* changed = dynamic_cast<WQEvent*>(event);
    const engine::Array* data = changed ? changed->getData() : nullptr;
    // A foreign event or one with fewer than two values changes nothing, yet it still reaches the
    // release at the end.
    if (data && data->count() >= 2) {
        const int type = ArrayFactory::getInt(data, 0);
        const int value = ArrayFactory::getInt(data, 1);
        if (GlobalData::user)
            if (UserSettingData* settings = GlobalData::user->getUserSettingData()) settings->setValue(type, value);
        if (CNetWorkManager* network = Global::getNetworkManager())
            network->getDataManager()->sendCmd(
                PlayerOperaterReq::UPDATE_SETTING,
                engine::Array::createWith({engine::Integer::create(type), engine::Integer::create(value)}));
        const std::string cache = accountCacheName();
        // Only these two types have a local switch and a stored copy; any other type ends with the
        // player state and the server command. The switch takes a bool, the stored setting the
        // number itself.
        if (type == SettingType::YINYUE) {
            SoundPlayer::music = value != 0;
            Cookie::setMusicState(cache, value);
        } else if (type == SettingType::YINXIAO) {
            SoundPlayer::yinxiao = value != 0;
            Cookie::setYinxiaoState(cache, value);
        }
    }
    if (event) event->release();
}
