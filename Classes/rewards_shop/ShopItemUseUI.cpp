/*
 * Shows one shop item with its held amount, its price and a single action button, and runs the
 * action to its end. create() finds the row, the sheet load leads through onSheet() to build(),
 * and a tap in onUse() sends either a use request or a purchase. A successful purchase goes
 * straight on to the use request, so both routes meet in onUseItem(). Refusals, completed uses and
 * the close button all go through finish(), which relies on m_ended to end the popup once.
 */
#include "rewards_shop/ShopItemUseUI.h"

#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/WQEvent.h"
#include "data/ResourceType.h"
#include "data/SysShopItemInfo.h"
#include "data/UserArenaRankInfo.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/PopupEnd.h"
#include "rewards_shop/ResourceCell.h"
#include "rewards_shop/ShopItemSlot.h"
#include "ui/MainDialog.h"
#include "ui/ResLabel.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {
using popup_end::label;
using popup_end::send;
// This type only changes the popup's title; the use kind below marks a reply that carries a rank
// record as an extra element.
constexpr int kArenaType = 22;
constexpr int kArenaUseKind = 9;
constexpr float kTitleTop = 15;
constexpr float kNameWidth = 260;  // the description's width: a name of two words fits
constexpr float kButtonMargin = 25;

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

}  // namespace

ShopItemUseUI* ShopItemUseUI::create(int resourceType) {
    SysShopItemInfo* row = SysDataConfig::getShopItemByResType(resourceType);
    if (!row) {
        engine::log("ShopItemUseUI: no shop item gives resource type %d", resourceType);
        return nullptr;
    }
    auto* popup = new ShopItemUseUI();
    // Type, row and callback are set before initData() and finishCreate(), because wqviewinit()
    // reads the type and build() reads the row.
    popup->m_type = resourceType;
    engine::assignRetained(popup->m_row, row);
    popup->m_callback = new WQCallbackContainer();
    popup->initData(kWidth, kHeight, true);
    return finishCreate(popup);
}

ShopItemUseUI::~ShopItemUseUI() {
    engine::safeRelease(m_row);
    engine::safeRelease(m_callback);
}

void ShopItemUseUI::setcallback(engine::Object* target, engine::SelCallFuncO callback) {
    m_callback->setCallBackFunc(target, callback, nullptr);
}

void ShopItemUseUI::wqviewinit() {
    setTitle(text(m_type == kArenaType ? "tqd_794" : "tqd_793"));
    // At the frame's place (120 above the centre) the title would cover the item's name.
    if (WQLabel* title = getTitleLabel()) title->setyas3(getPanelY() + kTitleTop);
    setNeedClose(true);
    ResLoader::create()->load("main", this, engine::callfuncO(&ShopItemUseUI::onSheet));
}

void ShopItemUseUI::onSheet(engine::Object* /*path*/) {
    // A second load notice would otherwise add all the widgets again on top of the first set.
    if (m_built) return;
    m_built = true;
    build();
}

void ShopItemUseUI::build() {
    const float top = getPanelY();
    // Read once for the label and the button picture. onUse() reads the amount again, so the
    // request follows what is held at the moment of the tap.
    const int held = GlobalData::user ? GlobalData::user->getValue(m_type) : 0;
    addChild(label(kNameWidth, 50, 24, ResourceType::getResName(m_type), 190, top + 100));
    m_icon = resource_cell::makeIcon(m_row);
    m_icon->setxas3(80);
    m_icon->setyas3(top + 120);
    addChild(m_icon);
    addChild(label(260, 50, 22, m_row->getDesc(), 190, top + 150));
    addChild(label(120, 50, 24, text("tqd_795"), 120, top + 235));
    m_held = label(120, 50, 24, std::to_string(held), 250, top + 235);
    addChild(m_held);
    addChild(label(120, 50, 24, text("tqd_796"), 120, top + 275));
    m_price = ResLabel::create(2, 24);
    m_price->setTextColor(TextFieldManager::BLACK_TEXT_COLOR);
    // With 2 bought so far this asks for the price of purchase number 3.
    m_price->setText(SysDataConfig::getItemPrice(m_row, ShopItemSlot::timesBought(m_row) + 1));
    m_price->setxas3(250);
    m_price->setyas3(top + 280);
    addChild(m_price);
    m_actionFrame = held > 0 ? "btn_use_0.png" : "btn_buy_0.png";
    m_action = WQButton::create("btn_buy_0.png");
    m_action->setImages({m_actionFrame});
    m_action->setCurrentFrame(0);
    // Centres the button in the panel: a picture 200 wide in a panel 580 wide starts 190 from the
    // panel's left edge.
    m_action->setxas3(getPanelX() + (getPanelWidth() - m_action->getwidth()) / 2);
    // The frame's button row (as3 550) would cross the price row of this taller panel.
    m_action->setyas3(top + kHeight - kButtonMargin - m_action->getheight());
    m_action->addTargetWithActionForControlEvents(this, engine::controlSelector(&ShopItemUseUI::onUse),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_action);
}

void ShopItemUseUI::onUse(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // m_waiting stays set through the purchase and the use that follows it, so more taps cannot
    // start a second request.
    if (m_ended || m_waiting) return;
    m_waiting = true;
    const int held = GlobalData::user ? GlobalData::user->getValue(m_type) : 0;
    if (held != 0)
        send(PlayerOperaterReq::USE_SHOPITEM, m_row->getId(), this, engine::callfuncO(&ShopItemUseUI::onUseItem));
    else
        send(PlayerOperaterReq::BUY_SHOPITEM, m_row->getId(), this, engine::callfuncO(&ShopItemUseUI::onBuyItem));
}

void ShopItemUseUI::onBuyItem(engine::Object* data) {
    // finish() posts the close, on which the panel hub removes this popup; the guard keeps it
    // alive until the handler is done.
    engine::RetainGuard guard(this);
    if (!popup_end::applyPurchase(data, PlayerOperaterReq::BUY_SHOPITEM)) {
        finish();
        return;
    }
    // The purchase has been applied by now, so the item just bought is used without another tap.
    send(PlayerOperaterReq::USE_SHOPITEM, m_row->getId(), this, engine::callfuncO(&ShopItemUseUI::onUseItem));
}

void ShopItemUseUI::onUseItem(engine::Object* data) {
    engine::RetainGuard guard(this);
    // Element 1 of the reply is the use kind, element 2 the resource change and element 3 the
    // optional rank record. Refused, incomplete and applied replies all reach finish() below.
    const ReplyReader reply(data, PlayerOperaterReq::USE_SHOPITEM);
    if (!reply.succeeded()) {
        popup_end::floatCode(reply.code());
    } else if (!reply.hasArray(2)) {
        engine::log("ShopItemUseUI: the use reply lacks its change record; nothing applied");
        MainDialog::showFloatingMessage(text("tqd_134"));
    } else {
        popup_end::applyExchange(reply.at(2));
        // The rank record is loaded only for the matching kind and when it is present; the
        // resource change has already been applied either way.
        if (reply.intAt(1) == kArenaUseKind && GlobalData::user && reply.hasArray(3))
            if (UserArenaRankInfo* arena = GlobalData::user->getUserArenaRankInfo())
                arena->loadFromServerData(reply.at(3));
    }
    finish();
}

// Closing does not wait for a pending reply; m_ended then keeps a later ending from calling back
// again.
void ShopItemUseUI::returnHandler() { finish(); }

void ShopItemUseUI::finish() { popup_end::endOnce(this, m_ended, m_callback, CLOSE); }
