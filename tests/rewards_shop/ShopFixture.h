#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cards/BaseCardSlot.h"
#include "core/ErrorStringUtil.h"
#include "core/events/ShopEvent.h"
#include "data/SysShopCardInfo.h"
#include "data/SysShopItemInfo.h"
#include "data/UserData.h"
#include "data/UserItemInfo.h"
#include "data/UserVipInfo.h"
#include "data/UserZhuJiaoData.h"
#include "managers/SysDataConfig.h"
#include "rewards_shop/ShopLinks.h"
#include "rewards_shop/ShopUI.h"
#include "shell/MainScene.h"
#include "shell/PushFixture.h"
#include "ui/CardGridSlot.h"

namespace shop_testing {

/// Where the shop's links led, in order ("jieyuan 1 0", "miji 0 1", "hide detail").
inline std::vector<std::string>& linksTaken() {
    static std::vector<std::string> taken;
    return taken;
}

/// The sample player in the game against the stand-in servers, with the card cells' maker and
/// recording links to the other features installed.
class ShopTest : public push_testing::PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        SysDataConfig::loadSysCardInfos();  // what the logo scene loads at start
        CardGridSlot::setMaker(&BaseCardSlot::makeGridCell);
        linksTaken().clear();
        ShopLinks::Hooks hooks;
        hooks.goJieYuan = [](bool a, bool b) {
            linksTaken().push_back("jieyuan " + std::to_string(a) + " " + std::to_string(b));
        };
        hooks.showMiJiUI = [](int tab, bool flag) {
            linksTaken().push_back("miji " + std::to_string(tab) + " " + std::to_string(flag));
        };
        hooks.hideCardDetailInfoUI = [] { linksTaken().push_back("hide detail"); };
        ShopLinks::install(hooks);
    }
    void TearDown() override {
        ShopLinks::install({});
        CardGridSlot::setMaker(nullptr);
        PushTest::TearDown();
        SysDataConfig::resetTables();
    }

    /// Signs in and opens the shop on `tab`; null when it did not get ready.
    ShopUI* openShop(int tab = 0) {
        enterSampleGame();
        MainScene::current()->showShopUI(tab);
        if (!runUntil([] { return shop() && shop()->isReady() && shop()->getParent(); })) return nullptr;
        frames(1);
        return shop();
    }
    static ShopUI* shop() {
        MainScene* scenes = MainScene::current();
        return scenes ? dynamic_cast<ShopUI*>(scenes->getSlot(MainScene::SHOP)) : nullptr;
    }
    static UserData* user() { return GlobalData::user; }
    static MainDialog* dialogs() { return MainDialog::current(); }

    /// The parameters of each request `command` the game-data server got, as JSON text.
    std::vector<std::string> sent(const std::string& command) const {
        std::vector<std::string> out;
        for (const auto& [client, request] : servers->gameData().loopback().requests())
            if (request.command == command) out.push_back(request.paramsJson);
        return out;
    }
    /// Waits for the n-th request of `command` to have been answered.
    bool answered(const std::string& command, std::size_t n = 1) {
        return runUntil([&] { return sent(command).size() >= n && !masked(); });
    }

    /// As the open shop's own row posts it (an item offer goes with its poster).
    static void post(const char* name, engine::Object* row) {
        engine::Array* data = engine::Array::createWith({row});
        if (std::string(name) == ShopEvent::BUYITEMBTN_CLICKED && shop()) data->add(shop());
        WQEvent::dispatchEvent(ShopEvent::create(name, data));
    }
    static void setVip(int level) {
        user()->getUserVipInfo()->loadFromServerData(json("[0, 320, " + std::to_string(level) + ", [1], " +
                                                          std::to_string(user()->getUserVipInfo()->getInt4()) + "]"));
    }
    static void setBought(int itemId, int times) {
        user()->getUserItemData()->putNewItemBuyInfo(UserItemInfo::createWith(itemId, times));
    }
    static bool floatedCode(int code) { return floated(ErrorStringUtil::getErrorString(code)); }
};

}  // namespace shop_testing
