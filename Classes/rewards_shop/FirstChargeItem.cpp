/*
 * Shows the first-charge reward with its button, three captions and three icons, and claims it
 * from the server. The button's look and use follow one number in the player's VIP info, read anew
 * by refresh() at build time and after each claim reply. The icons are added later, from the
 * callbacks of the two resource loads.
 */
#include "rewards_shop/FirstChargeItem.h"

#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/UserData.h"
#include "data/UserVipInfo.h"
#include "engine/base/Array.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "rewards_shop/VipReward.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr int kTimeout = 20;
const engine::Color3B kCaptionColor{68, 33, 0};

// A picture that cannot be created is left out, and the rest of the page is still built.
void addPicture(WQLayer* parent, const char* name, float x, float y) {
    if (WQImage* picture = WQImage::create(name)) {
        picture->setxas3(x);
        picture->setyas3(y);
        parent->addChild(picture);
    }
}
}  // namespace

FirstChargeItem* FirstChargeItem::create() { return finishCreate(new FirstChargeItem()); }

void FirstChargeItem::wqviewinit() {
    createBG(kWidth, kHeight);
    if (WQImage* title = WQImage::createWithFile("ui/vip/shouchongbiaoti.png")) {
        title->setxas3(150);
        title->setyas3(15);
        addChild(title);
    }
    m_button = WQButton::create("btn_getreward_0.png");
    m_button->setxas3(240);
    m_button->setyas3(290);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&FirstChargeItem::onGet),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button);
    const char* captions[] = {"tqd_804", "tqd_805", "tqd_806"};
    const float lefts[] = {40, 230, 450};
    for (int i = 0; i < 3; ++i) {
        WQLabel* caption =
            TextFieldManager::createCommonText(200, 40, TextManager::getInstance()->getTextByTid(captions[i]),
                                               TextFieldManager::DEFAULT_FONT, 24, kCaptionColor);
        caption->sethAlign(engine::TextHAlignment::Left);
        caption->setxas3(lefts[i]);
        caption->setyas3(200);
        addChild(caption);
    }
    // Each group of icons waits for its own load, so the two callbacks may come in either order.
    ResLoader::create()->load("othericon", this, engine::callfuncO(&FirstChargeItem::onOtherIcons));
    ResLoader::create()->load("heroicon", this, engine::callfuncO(&FirstChargeItem::onHeroIcons));
    // The button was created with the claim picture; this sets the one for the player's real
    // state.
    refresh();
}

void FirstChargeItem::onOtherIcons(engine::Object* /*path*/) {
    // The flag lets the icons be added once only, so a repeated callback does not stack a second
    // set over the first.
    if (m_otherShown) return;
    m_otherShown = true;
    addPicture(this, "item_yuanbao.png", 76, 101);
    addPicture(this, "hero_icon_bg_5.png", 75, 100);
    addPicture(this, "item_tongqian.png", 451, 101);
    addPicture(this, "hero_icon_bg_5.png", 450, 100);
}

void FirstChargeItem::onHeroIcons(engine::Object* /*path*/) {
    if (m_heroShown) return;
    m_heroShown = true;
    addPicture(this, "hero_h_10901.png", 266, 101);
    addPicture(this, "hero_icon_bg_5.png", 265, 100);
}

void FirstChargeItem::refresh() {
    if (!m_button) return;
    const UserVipInfo* vip = GlobalData::user ? GlobalData::user->getUserVipInfo() : nullptr;
    // Without a user or VIP info the state is 0, which shows the unreached picture and disables
    // the button.
    const int state = vip ? vip->getInt4() : 0;
    // State 1 can be claimed and 2 is already claimed; any other value counts as unreached. Only 1
    // leaves the button enabled.
    m_buttonFrame = state == 1 ? "btn_getreward_0.png" : state == 2 ? "btn_got_0.png" : "btn_unreached_0.png";
    m_button->setImages({m_buttonFrame});
    m_button->setCurrentFrame(0);
    m_button->setEnable(state == 1);
}

void FirstChargeItem::onGet(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    CNetWorkManager* net = Global::getNetworkManager();
    // Without a network manager the press does nothing, and the button keeps its state.
    if (!net) return;
    net->getDataManager()->sendCmd(PlayerOperaterReq::GET_FIRST_CHARGE_REWARD, engine::Array::create(), this,
                                   engine::callfuncO(&FirstChargeItem::onGetReward), kTimeout);
}

void FirstChargeItem::onGetReward(engine::Object* data) {
    // Keeps the item alive through apply(), so that refresh() can still use its members even if
    // the page is rebuilt meanwhile.
    engine::RetainGuard guard(this);
    vip_reward::apply(data, PlayerOperaterReq::GET_FIRST_CHARGE_REWARD);
    // The claimed state shows at once, whether or not the page is rebuilt.
    refresh();
}
