/*
 * Shows one VIP level as a card of labels with a claim button, and sends the claim. create()
 * builds the empty widgets once; setinfo() keeps the row and calls refresh(), which fills them
 * from that row and the player's VIP record. A tap sends the row's level, and the reply goes
 * through vip_reward::apply, after which only a successful claim redraws the card.
 */
#include "rewards_shop/VipItem.h"

#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/SysVipInfo.h"
#include "data/UserData.h"
#include "data/UserVipInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "rewards_shop/VipReward.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {
constexpr int kTimeout = 20;
const engine::Color3B kTextColor{68, 33, 0};

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }
}  // namespace

VipItem* VipItem::create() {
    VipItem* item = finishCreate(new VipItem());
    if (item) item->build();
    return item;
}

VipItem::~VipItem() { engine::safeRelease(m_row); }

void VipItem::build() {
    createBG(kWidth, kHeight);
    auto label = [this](float w, float h, int size, float x, float y) {
        WQLabel* l = TextFieldManager::createCommonText(w, h, "", TextFieldManager::DEFAULT_FONT, size, kTextColor);
        l->sethAlign(engine::TextHAlignment::Left);
        l->setxas3(x);
        l->setyas3(y);
        addChild(l);
        return l;
    };
    m_level = label(120, 40, 24, 20, 40);
    m_pay = label(320, 40, 24, 300, 40);
    m_privileges = label(592, 170, 18, 20, 80);
    m_privileges->setvAlign(engine::TextVAlignment::Top);
    m_rewardTitle = label(440, 30, 18, 20, 250);
    m_reward = label(440, 90, 18, 20, 280);
    m_reward->setvAlign(engine::TextVAlignment::Top);
    m_button = WQButton::create("btn_getreward_0.png");
    m_button->setxas3(430);
    m_button->setyas3(307);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&VipItem::onGet),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button);
}

void VipItem::setinfo(SysVipInfo* row) {
    engine::assignRetained(m_row, row);
    refresh();
}

void VipItem::refresh() {
    // build() makes all the widgets together, so testing m_level covers the others too. Without a
    // row the labels stay blank.
    if (!m_row || !m_level) return;
    const int level = m_row->getLevel();
    m_level->setString("VIP" + std::to_string(level));
    m_pay->setString(text("tqd_808") + std::to_string(m_row->getPayGoldTotal()) + text("tqd_809"));
    m_privileges->setString(m_row->getDescription());
    m_rewardTitle->setString("VIP" + std::to_string(level) + text("tqd_810"));
    m_reward->setString(m_row->getRewardDecription());
    const UserVipInfo* vip = GlobalData::user ? GlobalData::user->getUserVipInfo() : nullptr;
    const int state = vip ? vip->canGetRewards(level) : 0;
    // State 1 is claimable and 2 already claimed; any other value, including the 0 used when there
    // is no VIP record, shows the unreached picture. Only state 1 leaves the button enabled.
    m_buttonFrame = state == 1 ? "btn_getreward_0.png" : state == 2 ? "btn_got_0.png" : "btn_unreached_0.png";
    m_button->setImages({m_buttonFrame});
    m_button->setCurrentFrame(0);
    m_button->setEnable(state == 1);
}

void VipItem::onGet(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net || !m_row) return;
    net->getDataManager()->sendCmd(PlayerOperaterReq::GET_VIP_REWARD,
                                   engine::Array::createWith({engine::Integer::create(m_row->getLevel())}), this,
                                   engine::callfuncO(&VipItem::onGetReward), kTimeout);
}

void VipItem::onGetReward(engine::Object* data) {
    // Holds a reference to the card until the handler returns, so refresh() still has a live
    // object if applying the reply makes its page drop it.
    engine::RetainGuard guard(this);
    // On failure the card keeps its look and its button state, so the claim can be tapped again.
    if (vip_reward::apply(data, PlayerOperaterReq::GET_VIP_REWARD)) refresh();
}
