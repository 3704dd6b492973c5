#include "host/LotteryPage.h"

#include <vector>

#include "core/GlobalData.h"
#include "engine/base/Log.h"
#include "rewards_shop/JiuGongGeUI.h"
#include "shell/MainScene.h"
#include "shell/MainUI.h"
#include "ui/FullScreenUI.h"

namespace lottery_page {
namespace {
// A full-screen holder with the back bar, as the event hub would frame the page; found again
// by its name (the hub owns it).
constexpr const char* kHolderName = "lottery_holder";
constexpr float kPageTop = 100;
}  // namespace

bool open() {
    MainUI* hub = MainUI::current();
    if (!hub || !GlobalData::user) {
        engine::log("lottery page: no game layers yet");
        return false;
    }
    for (engine::Node* child : std::vector<engine::Node*>(hub->getChildren()))
        if (child->getName() == kHolderName) child->removeFromParentAndCleanup(true);
    hub->cleanAllUI();
    if (MainScene* scenes = MainScene::current()) scenes->cleanAllScene(nullptr);
    FullScreenUI* holder = FullScreenUI::create();
    holder->setName(kHolderName);
    holder->showBackBar("label_jiugongge");
    JiuGongGeUI* page = JiuGongGeUI::create();
    page->setxas3(0);
    page->setyas3(kPageTop);
    holder->addChild(page);
    hub->addChild(holder);
    engine::log("lottery page: open");
    return true;
}

}  // namespace lottery_page
