/*
 * Builds a popup that shows how many letters the player owns and offers one button, to buy one or
 * to use one. wqviewinit lays out the fixed parts, shows 0 with the buy button and asks the server
 * for the real count, which onCount puts in. showCount changes the number, the button and m_role
 * together. onAction reads m_role to choose between sending a purchase, answered in onBought, and
 * posting an event for a listener to act on.
 */
#include "pvp_social/QiangQinXiuShuUI.h"

#include <algorithm>

#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserXiuShuInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/CourtshipRules.h"
#include "pvp_social/DuelRequests.h"
#include "pvp_social/IntimacyRules.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

void post(const std::string& name) { WQEvent::dispatchEvent(WQEvent::create(name, engine::Array::create())); }

/// A picture centred across with its middle at as3 `y`; null when it is missing.
WQImage* centred(WQLayer* owner, const char* frame, float y, int z) {
    WQImage* picture = WQImage::create(frame);
    if (!picture) return nullptr;
    picture->setxas3((design_size::kWidth - picture->getwidth()) / 2);
    picture->setyas3(y - picture->getheight() / 2);
    owner->addChild(picture, z);
    return picture;
}

// Reads the count from one server record. A value that is no array gives -1, while a negative
// number inside a real record is raised to 0, so -1 can only mean that there was no record to
// read.
int countOf(engine::Object* pair) {
    if (!engine::as<engine::Array>(pair)) return -1;
    UserXiuShuInfo* info = UserXiuShuInfo::create();
    info->loadFromPack(pair);
    return std::max(0, info->getInt(1));
}
}  // namespace

QiangQinXiuShuUI* QiangQinXiuShuUI::create() {
    auto* popup = new QiangQinXiuShuUI();
    popup->initType(0, true);
    return finishCreate(popup);
}

void QiangQinXiuShuUI::wqviewinit() {
    setTitle(text("qq_divorce_title"));
    setNeedClose(true);
    WQLabel* intro = TextFieldManager::createCommonText(424, 80, text("tqd_695"), TextFieldManager::DEFAULT_FONT, 20,
                                                        TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    intro->sethAlign(engine::TextHAlignment::Center);
    intro->setvAlign(engine::TextVAlignment::Center);
    intro->setxas3((design_size::kWidth - 424) / 2);
    // The label is 80 high and centred on 165, so it covers y 125 to 205; the board below starts
    // at 300 - 85 = 215.
    intro->setyas3(165 - 40);
    addChild(intro, 1);
    // The board is sized to the item's row, so the title and the words above stay in sight.
    constexpr float kBoardHeight = 170;
    if (WQScale9Image* board = WQScale9Image::createScaleImage("diban_xiao.png", 440, kBoardHeight)) {
        board->setxas3((design_size::kWidth - 440) / 2);
        board->setyas3(300 - kBoardHeight / 2);
        addChild(board, 1);
    }
    centred(this, "diban_item.png", 303, 2);
    centred(this, "hero_icon_bg_6.png", 297, 4);
    // The item picture is added last yet has z 3, which puts it between the other two, at 2 and 4.
    const WQImage* item = centred(this, "item_h_17012.png", 300, 3);
    const float itemTop = item ? 300 - item->getheight() / 2 : 300;
    if (WQImage* badge = WQImage::create("notify_bk.png")) {
        badge->setxas3(338);
        badge->setyas3(itemTop - 10);
        addChild(badge, 5);
    }
    m_count = TextFieldManager::createEdgeYellowText(40, 30, "0");
    m_count->sethAlign(engine::TextHAlignment::Center);
    m_count->setvAlign(engine::TextVAlignment::Center);
    m_count->setxas3(338);
    m_count->setyas3(itemTop - 5);
    addChild(m_count, 6);

    // The price line, 50 below the board.
    const float priceY = 300 + kBoardHeight / 2 + 50;
    WQLabel* price = TextFieldManager::createCommonText(70, 30, text("tqd_696"), TextFieldManager::DEFAULT_FONT, 20,
                                                        TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    price->sethAlign(engine::TextHAlignment::Right);
    price->setxas3(design_size::kWidth / 2 - 100);
    price->setyas3(priceY);
    addChild(price, 2);
    if (WQImage* ingot = WQImage::create("yuanbao_icon.png")) {
        ingot->setxas3(design_size::kWidth / 2 - 24);
        ingot->setyas3(priceY - 3);
        addChild(ingot, 2);
    }
    WQLabel* amount = TextFieldManager::createCommonText(60, 30, "100", TextFieldManager::DEFAULT_FONT, 20,
                                                         TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    amount->sethAlign(engine::TextHAlignment::Left);
    amount->setxas3(design_size::kWidth / 2 + 18);
    amount->setyas3(priceY);
    addChild(amount, 2);

    // m_count must exist by now, since showCount writes to it unchecked. Showing 0 and the buy
    // button first gives the popup a button while the count is still on its way.
    showCount(0, false);
    duel_rules::send(QiangQinReq::GET_XIUSHU, engine::Array::create(), this,
                     engine::callfuncO(&QiangQinXiuShuUI::onCount));
}

void QiangQinXiuShuUI::onExit() {
    if (m_action)
        m_action->removeTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinXiuShuUI::onAction),
                                                         engine::ControlEvent::kTouchUpInside);
    PopUI::onExit();
}

void QiangQinXiuShuUI::showCount(int count, bool use) {
    // The old button is unhooked and removed before m_action is overwritten; otherwise it would
    // stay on screen with the new one and still call onAction. On the first call there is nothing
    // to remove.
    if (m_action) {
        m_action->removeTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinXiuShuUI::onAction),
                                                         engine::ControlEvent::kTouchUpInside);
        m_action->removeFromParentAndCleanup(true);
    }
    m_count->setString(std::to_string(count));
    // The role is set together with the picture, as onAction goes by the role and not by the
    // button it receives.
    m_role = use ? courtship::ROLE_USE : courtship::ROLE_BUY;
    m_action = WQButton::create(use ? "btn_use_0.png" : "btn_buy_0.png");
    m_action->setName(use ? "shiyong" : "goumai");
    m_action->setxas3(getCenterButtonX());
    m_action->setyas3(getBottomButtonPosY());
    m_action->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinXiuShuUI::onAction),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_action, 3);
}

void QiangQinXiuShuUI::onCount(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_XIUSHU);
    const int count = countOf(reply.at(0));
    if (count < 0) engine::log("intimacy: %s reply without its count, shown as 0", QiangQinReq::GET_XIUSHU);
    // A count of 2 shows 2 and the use button, 0 shows the buy button. An unreadable record (-1)
    // is treated like 0, so the player can still buy.
    showCount(std::max(0, count), count >= 1);
}

void QiangQinXiuShuUI::onAction(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    // Using a letter sends no request from here: the event is posted, and the count and the button
    // stay as they are.
    if (m_role == courtship::ROLE_USE) {
        post(SHIYONG);
        return;
    }
    duel_rules::send(QiangQinReq::GOUMAI_XIUSHU, engine::Array::create(), this,
                     engine::callfuncO(&QiangQinXiuShuUI::onBought));
}

void QiangQinXiuShuUI::onBought(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GOUMAI_XIUSHU);
    // The first value is the result code; without it success cannot be told from failure, so the
    // display and the user data are left alone.
    if (!reply.hasInt(0)) {
        engine::log("intimacy: %s reply without a code, nothing applied", QiangQinReq::GOUMAI_XIUSHU);
        return;
    }
    const int code = reply.intAt(0);
    if (code == intimacy::kNoIngots) {
        RootServices::floatingMsg(text("tqd_147"));
        return;
    }
    if (code != 0) return;
    // Both records are checked before either is used, so the user data does not change while the
    // count on screen stays old.
    if (!reply.hasArray(1) || !reply.hasArray(2)) {
        engine::log("intimacy: %s reply lacks its records, nothing applied", QiangQinReq::GOUMAI_XIUSHU);
        return;
    }
    if (GlobalData::user) {
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(reply.at(1));
        GlobalData::user->giveReward(change);
    }
    // A letter was bought: the use button, whatever count the server states.
    showCount(std::max(0, countOf(reply.at(2))), true);
    RootServices::floatingMsg(text("tqd_549"));
}

// The popup does not remove itself here; it posts CLOSE and leaves the rest to whoever listens.
void QiangQinXiuShuUI::returnHandler() { post(CLOSE); }
