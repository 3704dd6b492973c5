/*
 * Offers a pill when one of two recovering resources runs short, and either uses a held pill or
 * buys and uses one in a single request. The kind given at creation selects the shop row, the
 * recovery record, the texts and the pictures. While the popup is on stage, a timer refreshes the
 * two remaining times every second. One press sends one request, and the replies, the failures and
 * the back handler all end in finish().
 */
#include "rewards_shop/TiliLackUI.h"

#include "core/CStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/WQEvent.h"
#include "data/SysShopItemInfo.h"
#include "data/TimeRecoveryData.h"
#include "data/UserData.h"
#include "data/UserNeiliData.h"
#include "data/UserTiliData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/PopupEnd.h"
#include "rewards_shop/ShopItemSlot.h"
#include "ui/MainDialog.h"
#include "ui/ResLabel.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
using popup_end::label;
using popup_end::send;
// Two numberings for the same pair: 11 and 12 look up the shop row by resource type, while 2 and 3
// are compared with the kind in the use reply. They are not interchangeable.
constexpr int kStaminaPill = 11;
constexpr int kInnerEnergyPill = 12;
constexpr int kStaminaRecord = 2;
constexpr int kInnerEnergyRecord = 3;
constexpr float kFrameWidth = PopUI::DIBAN_WIDTH;
constexpr float kNameWidth = 300;

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

}  // namespace

// Returns null for an unknown kind or when the shop table has no row for the pill, so the caller
// must check the result.
TiliLackUI* TiliLackUI::create(int kind) {
    if (kind != kStamina && kind != kInnerEnergy) {
        engine::log("TiliLackUI: no shortage popup of kind %d", kind);
        return nullptr;
    }
    SysShopItemInfo* pill = SysDataConfig::getShopItemByResType(kind == kStamina ? kStaminaPill : kInnerEnergyPill);
    if (!pill) {
        engine::log("TiliLackUI: no shop item row for the pill of kind %d", kind);
        return nullptr;
    }
    auto* popup = new TiliLackUI();
    // The kind and the pill are set before finishCreate(), because wqviewinit() reads both.
    popup->m_kind = kind;
    engine::assignRetained(popup->m_pill, pill);
    popup->m_callback = new WQCallbackContainer();
    return finishCreate(popup);
}

TiliLackUI::~TiliLackUI() {
    // Releases the reference create() took on the pill and the one it got from making the callback
    // container.
    engine::safeRelease(m_pill);
    engine::safeRelease(m_callback);
}

void TiliLackUI::setcallback(engine::Object* target, engine::SelCallFuncO callback) {
    // create() has already made the container, so no null test is needed here.
    m_callback->setCallBackFunc(target, callback, nullptr);
}

PillRecoveryData* TiliLackUI::record() const {
    UserData* user = GlobalData::user;
    if (!user) return nullptr;
    // create() admits only two kinds, so whatever is not stamina is inner energy. The record is
    // fetched again on each call and is null without a user.
    if (m_kind == kStamina) return user->getUserTiliData();
    return user->getUserNeiliData();
}

void TiliLackUI::onEnter() {
    PopUI::onEnter();
    // The timer is tied to being on stage: onExit() removes it, so tick() does not run for a popup
    // that has left.
    schedule(&TiliLackUI::tick, 1.0f);
}

void TiliLackUI::onExit() {
    unschedule(&TiliLackUI::tick);
    PopUI::onExit();
}

void TiliLackUI::wqviewinit() {
    initType(0, true);
    setNeedClose(true);
    // Its pictures come with the sheet; the popup does not wait for it.
    ResLoader::create()->load("othericon", this, engine::callfuncO(&TiliLackUI::onSheet));
    const bool stamina = m_kind == kStamina;
    setTitle(text(stamina ? "tqd_797" : "tqd_323"));
    // Without a background, the left edge is worked out by centring the frame width in the 640
    // wide page.
    const float left = getBackground() ? getBackground()->getxas3() : (640 - kFrameWidth) / 2;
    addChild(label(120, 30, 20, text("tqd_798"), 195, 150));
    m_next = label(130, 30, 20, "", 305, 150);
    addChild(m_next);
    addChild(label(120, 30, 20, text("tqd_799"), 195, 180));
    m_full = label(130, 30, 20, "", 305, 180);
    addChild(m_full);
    // Fills both times at once, as the timer's first call comes a second later. It must follow the
    // creation of both labels, because tick() tests only m_next before it writes to m_full as
    // well.
    tick(0);
    // Centres a picture in a span: 600 wide in a span of 640 from 0 goes to x 20. A missing
    // picture gives null and adds nothing. The cast is needed because both returns of the lambda
    // must have the same type.
    auto centred = [this](const char* name, float x0, float width, float y) {
        WQImage* picture = WQImage::create(name);
        if (!picture) return static_cast<WQImage*>(nullptr);
        picture->setxas3(x0 + (width - picture->getwidth()) / 2);
        picture->setyas3(y);
        addChild(picture);
        return picture;
    };
    centred("line.png", left, kFrameWidth, 230);
    centred("diban_xiao.png", 0, 640, 250);
    centred("diban_item.png", left, kFrameWidth, 320);
    WQImage* rim = centred("hero_icon_bg_6.png", left, kFrameWidth, 315);
    // If the rim picture is missing, 95 stands in for its width, so the pill keeps a sensible
    // place 2 to the right of the rim's left edge.
    const float rimWidth = rim ? rim->getwidth() : 95;
    if (WQImage* pill = WQImage::create(stamina ? "item_h_17002.png" : "item_h_17003.png")) {
        pill->setxas3(left + (kFrameWidth - rimWidth) / 2 + 2);
        pill->setyas3(320);
        addChild(pill);
    }
    // Under the pill (which ends at 413) and wide enough for a two-word name; the description
    // follows on one line above the held count.
    WQLabel* name = label(kNameWidth, 30, 24, text(stamina ? "tqd_54" : "tqd_53"),
                          left + (kFrameWidth - kNameWidth) / 2, 418, engine::TextHAlignment::Center);
    TextFieldManager::initTextStyle(name, "subpanelhighlightsmall");
    addChild(name);
    addChild(label(kNameWidth, 30, 20, text(stamina ? "tqd_800" : "tqd_801"), left + (kFrameWidth - kNameWidth) / 2,
                   448, engine::TextHAlignment::Center));
    const PillRecoveryData* held = record();
    // Without a record the count is 0, and the popup then offers to buy.
    const int pills = held ? held->getPills() : 0;
    addChild(label(120, 50, 24, text("tqd_795"), 240, 470));
    m_pills = label(120, 50, 24, std::to_string(pills), 360, 470);
    addChild(m_pills);
    addChild(label(120, 50, 24, text("tqd_796"), 240, 500));
    m_price = ResLabel::create(2, 24);
    m_price->setTextColor(TextFieldManager::BLACK_TEXT_COLOR);
    // Prices the next purchase and not the last one: after 2 purchases it asks for the price of
    // the third.
    m_price->setText(SysDataConfig::getItemPrice(m_pill, ShopItemSlot::timesBought(m_pill) + 1));
    m_price->setxas3(360);
    m_price->setyas3(505);
    addChild(m_price);
    // The picture is chosen once, when the view is built. onUse() reads the count again at the
    // press, and that count decides which request goes out.
    m_actionFrame = pills > 0 ? "btn_use_0.png" : "btn_buy_0.png";
    m_action = WQButton::create("btn_buy_0.png");
    // The chosen picture is put in before the width is read, so the button is centred by what it
    // really shows.
    m_action->setImages({m_actionFrame});
    m_action->setCurrentFrame(0);
    m_action->setxas3(left + (kFrameWidth - m_action->getwidth()) / 2);
    m_action->setyas3(getBottomButtonPosY());
    m_action->addTargetWithActionForControlEvents(this, engine::controlSelector(&TiliLackUI::onUse),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_action);
}

void TiliLackUI::tick(float /*dt*/) {
    const PillRecoveryData* held = record();
    if (!held || !m_next) return;
    m_next->setString(CStringUtil::makeTimeLeftString(held->getNextRecTime()));
    m_full->setString(CStringUtil::makeTimeLeftString(held->getAllRecTime()));
}

void TiliLackUI::onUse(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // A second press while a reply is pending, or one after the popup has ended, is ignored, so
    // one popup sends at most one request. m_waiting is set before sending and is not cleared in
    // these methods, as each reply ends the popup.
    if (m_ended || m_waiting) return;
    const PillRecoveryData* held = record();
    m_waiting = true;
    // A missing record counts as holding no pill and leads to the purchase.
    if (held && held->getPills() != 0)
        send(PlayerOperaterReq::USE_SHOPITEM, m_pill->getId(), this, engine::callfuncO(&TiliLackUI::onUseTilidan));
    else
        send(PlayerOperaterReq::BUY_USE_SHOPITEM, m_pill->getId(), this,
             engine::callfuncO(&TiliLackUI::onBuyUseTilidan));
}

void TiliLackUI::onBuyUseTilidan(engine::Object* data) {
    engine::RetainGuard guard(this);
    const ReplyReader reply(data, PlayerOperaterReq::BUY_USE_SHOPITEM);
    // The reply nests two replies: element 0 is the purchase and element 1 the use. Both must be
    // arrays before either is applied.
    if (!reply.hasArray(0) || !reply.hasArray(1)) {
        // A malformed reply ends the popup like a refused one.
        const int code = reply.hasArray(0) ? reply.recordAt(0).code() : ReplyReader::kNoCode;
        // A refused purchase can come without a use part, and its code is then shown. Code 0 or no
        // code at all names no reason, so the general message is floated instead.
        if (code != 0 && code != ReplyReader::kNoCode) {
            popup_end::floatCode(code);
        } else {
            engine::log("TiliLackUI: the buy-and-use reply lacks its buy or use part; nothing applied");
            MainDialog::showFloatingMessage(text("tqd_134"));
        }
        finish();
        return;
    }
    // The purchase is applied before the use. If that fails, the use part is not read and the
    // popup ends.
    if (!popup_end::applyPurchase(reply.at(0), PlayerOperaterReq::BUY_USE_SHOPITEM)) {
        finish();
        return;
    }
    // From here a bought pill takes the same path as a held one, whose reply onUseTilidan() passes
    // on whole.
    useReply(reply.at(1));
}

void TiliLackUI::onUseTilidan(engine::Object* data) {
    engine::RetainGuard guard(this);
    useReply(data);
}

void TiliLackUI::useReply(engine::Object* data) {
    const ReplyReader reply(data, PlayerOperaterReq::USE_SHOPITEM);
    UserData* user = GlobalData::user;
    // Success is tested first, then the kind at element 1, then the record data at element 2.
    if (!reply.succeeded()) {
        popup_end::floatCode(reply.code());
    } else if (!reply.hasInt(1)) {
        engine::log("TiliLackUI: the use reply lacks its kind; nothing applied");
        MainDialog::showFloatingMessage(text("tqd_134"));
    } else if (user && reply.intAt(1) == kStaminaRecord && reply.hasArray(2)) {
        if (UserTiliData* stamina = user->getUserTiliData()) stamina->loadFromServerData(reply.at(2));
        MainDialog::showFloatingMessage(text("tqd_802"));
    } else if (user && reply.intAt(1) == kInnerEnergyRecord && reply.hasArray(2)) {
        if (UserNeiliData* energy = user->getUserNeiliData()) energy->loadFromServerData(reply.at(2));
        MainDialog::showFloatingMessage(text("tqd_803"));
    }
    // Reached from each branch, so a failed use closes the popup just as a successful one does.
    finish();
}

void TiliLackUI::returnHandler() { finish(); }

// The one way out, shared by the back handler and the replies. Both can occur for one popup if the
// player leaves while a reply is pending, so m_ended goes along to mark the end, and onUse()
// checks it too.
void TiliLackUI::finish() { popup_end::endOnce(this, m_ended, m_callback, CLOSE); }
