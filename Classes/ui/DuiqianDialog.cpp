/*
 * Builds the coin exchange box from a shop row and reports the player's choice to whoever opened
 * it. create stores the row, the callback and the user data before finishCreate, and wqviewinit
 * reads the row and the player's global state to fill the three rows of figures. The figures are
 * read once while the view is built, and nothing here refreshes them afterwards. Both ways out,
 * the exchange button and the frame's close button, meet in answer, which calls the caller back
 * and then posts CLOSE.
 */
#include "ui/DuiqianDialog.h"

#include "core/CStringUtil.h"
#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "data/FuncLogic.h"
#include "data/SysShopItemInfo.h"
#include "data/UserData.h"
#include "data/UserItemInfo.h"
#include "data/UserVipInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "ui/ResLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
// Serves both as the resource type of the reward label and as the key for the daily purchase
// limit.
constexpr int kCoins = 1;
constexpr float kRowLabelX = 230;
constexpr float kRowValueX = 300;

WQLabel* rowLabel(const std::string& textId, float y) {
    WQLabel* label =
        TextFieldManager::createCommonText(200, 30, TextManager::getInstance()->getTextByTid(textId),
                                           TextFieldManager::DEFAULT_FONT, 22, TextFieldManager::BLACK_TEXT_COLOR);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setxas3(kRowLabelX);
    label->setyas3(y);
    return label;
}

// Callers pass a y 10 less than that of the caption on the same row (440 against 450, 485 against
// 495).
ResLabel* rowValue(int resourceType, const std::string& text, float y) {
    ResLabel* value = ResLabel::create(resourceType, 20);
    value->setTextColor(TextFieldManager::BLACK_TEXT_COLOR);
    value->setText(text);
    value->setxas3(kRowValueX);
    value->setyas3(y);
    return value;
}
}  // namespace

DuiqianDialog::DuiqianDialog() { m_callback = new WQCallbackContainer(); }

DuiqianDialog::~DuiqianDialog() {
    // The user data is still held here only when the box goes away without an answer, since answer
    // releases it.
    engine::safeRelease(m_userData);
    engine::safeRelease(m_item);
    engine::safeRelease(m_callback);
}

DuiqianDialog* DuiqianDialog::create(engine::Object* target, SysShopItemInfo* item, engine::SelCallFuncO selector,
                                     engine::Array* userData) {
    auto* box = new DuiqianDialog();
    // The field is a plain Object, which is why the row is cast back with engine::as wherever it
    // is read.
    engine::assignRetained(box->m_item, static_cast<engine::Object*>(item));
    box->m_callback->setCallBackFunc(target, selector, nullptr);
    engine::assignRetained(box->m_userData, userData);
    box->initType(0, true);
    return finishCreate(box);
}

// Walks from the global player to the item record and gives 0 as soon as a link is absent: no row,
// no player, no item data or no record under the row's id.
int DuiqianDialog::getTodayCount() const {
    const auto* item = engine::as<SysShopItemInfo>(m_item);
    const UserData* user = GlobalData::user;
    const UserItemData* items = user ? user->getUserItemData() : nullptr;
    const UserItemInfo* held = item && items ? items->getItemInfoById(item->getId()) : nullptr;
    return held ? held->getCount() : 0;
}

void DuiqianDialog::wqviewinit() {
    TextManager* texts = TextManager::getInstance();
    setNeedClose(true);
    setTitle(texts->getTextByTid("tqd_255"));

    if (WQImage* picture = WQImage::create("duiqian.png")) {
        // Centred across the design width by its own width. When the image cannot be made, the box
        // is built without it.
        picture->setxas3((design_size::kWidth - picture->getwidth()) / 2);
        picture->setyas3(148);
        addChild(picture);
    }
    WQLabel* notice =
        TextFieldManager::createCommonText(440, 60, texts->getTextByTid("DuiqianNotice"),
                                           TextFieldManager::DEFAULT_FONT, 22, TextFieldManager::BLACK_TEXT_COLOR);
    notice->sethAlign(engine::TextHAlignment::Left);
    notice->setvAlign(engine::TextVAlignment::Top);
    notice->setxas3(110);
    notice->setyas3(380);
    addChild(notice);

    const auto* item = engine::as<SysShopItemInfo>(m_item);
    const int today = getTodayCount();
    const UserData* user = GlobalData::user;
    const UserVipInfo* vip = user ? user->getUserVipInfo() : nullptr;
    // Without a player or a VIP record the limit is 0, so with no player at all the uses line
    // reads "0/0".
    const int limit = vip ? vip->getBuyItemLimit(kCoins) : 0;

    addChild(rowLabel("tqd_256", 450));
    // The price shown is that of the next exchange: with 3 made today, the price of number 4 is
    // asked for. Without a row the label takes resource type 2.
    m_priceLabel = rowValue(item ? item->getPricetype() : 2,
                            CStringUtil::int2String(SysDataConfig::getItemPrice(item, today + 1)), 440);
    addChild(m_priceLabel);
    addChild(rowLabel("tqd_257", 495));
    m_rewardLabel = rowValue(kCoins, CStringUtil::int2String(FuncLogic::getDuihuanReward()), 485);
    addChild(m_rewardLabel);
    addChild(rowLabel("tqd_258", 540));
    // Shows the exchanges made over the limit, not the remainder: 3 made with a limit of 10 reads
    // "3/10".
    m_usesLabel = TextFieldManager::createCommonText(
        200, 30, CStringUtil::int2String(today) + "/" + CStringUtil::int2String(limit), TextFieldManager::DEFAULT_FONT,
        22, TextFieldManager::BLACK_TEXT_COLOR);
    m_usesLabel->sethAlign(engine::TextHAlignment::Left);
    m_usesLabel->setxas3(kRowValueX);
    m_usesLabel->setyas3(540);
    addChild(m_usesLabel);

    m_exchangeButton = WQButton::create("btn_exchange_0.png");
    m_exchangeButton->setxas3(getCenterButtonX());
    m_exchangeButton->setyas3(getBottomButtonPosY());
    m_exchangeButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&DuiqianDialog::okHandler),
                                                          engine::ControlEvent::kTouchUpInside);
    addChild(m_exchangeButton);
}

// Reports the choice without comparing the price or the daily limit, so a caller that minds them
// has to look at them itself.
void DuiqianDialog::okHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) { answer(0); }

void DuiqianDialog::returnHandler() { answer(1); }

void DuiqianDialog::answer(int result) {
    // The callback or an observer of CLOSE may drop the last reference to the box, while the lines
    // below still use its members.
    engine::RetainGuard keep(this);
    engine::Array* reply = engine::Array::create();
    reply->add(engine::Integer::create(result));
    if (m_userData) reply->add(m_userData);
    // The caller gets its reply before CLOSE goes out, so it has dealt with the result by the time
    // observers hear that the box is closing.
    m_callback->useCallback(reply);
    engine::safeRelease(m_userData);
    engine::NotificationCenter::getInstance()->postNotification(CLOSE, this);
}
