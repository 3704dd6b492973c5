/*
 * Runs a rebirth from the choice of cards to the result popup. The target id and the copies come
 * in through create; the slots built from them supply the counts that rebirthHandler checks and
 * sends. The reply is checked as a whole before anything is changed; then resources, card values
 * and used copies are updated, the slots are rebuilt and the screen is told to play its animation.
 * Two timers finish the work: one redraws the target card, the other ends the animation and opens
 * the popup. m_pending lets this panel run one request at a time.
 */
#include "cards/QiangHuaZhuanShengUI.h"

#include "cards/EnhanceRules.h"
#include "cards/QiangHuaEffectUI.h"
#include "cards/QiangHuaJinJieDanUI.h"
#include "cards/QiangHuaShengJiJieGuoUI.h"
#include "cards/QiangHuaShengJiXuanZeUI.h"
#include "cards/QiangHuaZhuanShengXiShouCardUI.h"
#include "cards/QiangHuaZhuanShengXinXiUI.h"
#include "core/ArrayFactory.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/NullObject.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/WQEvent.h"
#include "core/events/CardDetaiEvent.h"
#include "core/events/ResChangeEvent.h"
#include "data/CardDetailBtnType.h"
#include "data/SysJieShuInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "net/CDataServerManager.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr float kSlotY = 615;
constexpr float kPillGap = 30;
constexpr float kJoinSide = 50;

std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }

UserCardData* store() { return GlobalData::user ? GlobalData::user->getUserCardData() : nullptr; }

UserResourceExchangeInfo* changeOf(const ReplyReader& reply, std::size_t index) {
    const ReplyReader change = reply.recordAt(index);
    // Null when the record is absent or lacks an integer at position 0 or 2; the caller decides
    // whether that is an error.
    if (!change.valid() || !change.hasInt(0) || !change.hasInt(2)) return nullptr;
    UserResourceExchangeInfo* info = UserResourceExchangeInfo::create();
    info->loadFromPack(change.array());
    return info;
}
}  // namespace

QiangHuaZhuanShengUI::QiangHuaZhuanShengUI() {
    // The panel owns both containers from here on and releases them in the destructor; create
    // fills them in.
    m_onSuccess = new WQCallbackContainer();
    m_onOver = new WQCallbackContainer();
}

QiangHuaZhuanShengUI* QiangHuaZhuanShengUI::create(int targetId, engine::Object* copies, engine::Object* effectTarget,
                                                   engine::SelCallFuncO showEffect, engine::Object* overTarget,
                                                   engine::SelCallFuncO hideEffect) {
    auto* panel = new QiangHuaZhuanShengUI();
    // Set before finishCreate, because wqviewinit picks its layout by the target id and passes the
    // copies on to the slots.
    panel->m_targetCardId = targetId;
    engine::assignRetained(panel->m_copies, engine::as<engine::Array>(copies));
    panel->m_onSuccess->setCallBackFunc(effectTarget, showEffect, nullptr);
    panel->m_onOver->setCallBackFunc(overTarget, hideEffect, nullptr);
    return finishCreate(panel);
}

QiangHuaZhuanShengUI::~QiangHuaZhuanShengUI() {
    // The observer added in wqviewinit has to go with the panel, or a later card tap would be
    // delivered to a destroyed object.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_copies);
    engine::safeRelease(m_onSuccess);
    engine::safeRelease(m_onOver);
}

void QiangHuaZhuanShengUI::wqviewinit() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, engine::callfuncO(&QiangHuaZhuanShengUI::cardDetailImageClickHandler),
        CardDetaiEvent::CARDDETAILIMAGE_CLICKED);
    if (WQImage* base = WQImage::create("diban_hero.png")) {
        base->setxas3(5);
        base->setyas3(603);
        addChild(base);
    }
    m_targetFrame = QianghuaZhuanShengXuanZeUi::create();
    addChild(m_targetFrame);
    m_infoPanel = QiangHuaZhuanShengXinXiUI::create();
    m_infoPanel->setxas3(431);
    m_infoPanel->setyas3(160);
    addChild(m_infoPanel);
    // With id 0 no slots are built, so m_copySlot and m_pillSlot stay null and code that uses them
    // has to allow for it.
    if (m_targetCardId != 0) {
        addTargetCard();
        // The id goes in before changeState, so the panel can find its card while drawing the
        // state.
        m_infoPanel->settargetCardID(m_targetCardId);
        m_infoPanel->changeState(QiangHuaZhuanShengXinXiUI::ZHUAN_SHENG);
    } else {
        m_infoPanel->changeState(QiangHuaZhuanShengXinXiUI::XUAN_ZE);
    }
    m_changeButton = WQButton::create("btn_change_h_g_0.png");
    m_changeButton->setName("zhuansheng_change");
    m_changeButton->setxas3(100);
    m_changeButton->setyas3(712);
    m_changeButton->addTargetWithActionForControlEvents(
        this, engine::controlSelector(&QiangHuaZhuanShengUI::changeHandler), engine::ControlEvent::kTouchUpInside);
    addChild(m_changeButton);
    m_rebirthButton = WQButton::create("btn_zhuansheng_h_0.png");
    m_rebirthButton->setName("zhuansheng_rebirth");
    m_rebirthButton->setxas3(400);
    m_rebirthButton->setyas3(712);
    m_rebirthButton->addTargetWithActionForControlEvents(
        this, engine::controlSelector(&QiangHuaZhuanShengUI::rebirthHandler), engine::ControlEvent::kTouchUpInside);
    addChild(m_rebirthButton);
}

void QiangHuaZhuanShengUI::addTargetCard() {
    ResLoader::create()->load("main", nullptr, nullptr);
    targetCardLoadOk();
}

void QiangHuaZhuanShengUI::targetCardLoadOk() {
    m_targetFrame->addTargetCard(m_targetCardId);
    buildSlots(m_copies, kSlotY);
}

// Rebuilds all three parts together because they depend on each other: the label starts at the
// copy slot's right edge, and the pill slot is made from the copy slot and placed after the label.
// pillY moves the pill slot alone. On the first call the old pointers are null and nothing is
// removed.
void QiangHuaZhuanShengUI::buildSlots(engine::Object* copies, float pillY) {
    for (engine::Node* old : {static_cast<engine::Node*>(m_copySlot), static_cast<engine::Node*>(m_joiningLabel),
                              static_cast<engine::Node*>(m_pillSlot)})
        if (old) old->removeFromParentAndCleanup(true);
    m_copySlot = QiangHuaZhuanShengXiShouCardUI::create(m_targetCardId, copies);
    // For a copy slot 100 wide this gives (640 - 100) / 2 - 130 = 140; the label then starts at
    // 240 and the pill slot at 240 + 50 + 30 = 320.
    const float copyX = (640 - m_copySlot->getRealSize().width) / 2 - 130;
    m_copySlot->setxas3(copyX);
    m_copySlot->setyas3(kSlotY);
    addChild(m_copySlot);
    m_joiningLabel = TextFieldManager::createEdgeColorText(kJoinSide, kJoinSide, 40,
                                                           text(enhance::hasElements(copies) ? "tqd_599" : "tqd_598"),
                                                           engine::Color3B{255, 238, 134}, engine::Color3B{0, 0, 0}, 2);
    const float joinX = copyX + m_copySlot->getRealSize().width;
    m_joiningLabel->setxas3(joinX);
    // Centres the label, 50 high, on the copy slot: beside a slot 100 high it sits at 615 + 25 =
    // 640.
    m_joiningLabel->setyas3(kSlotY + (m_copySlot->getRealSize().height - kJoinSide) / 2);
    addChild(m_joiningLabel);
    m_pillSlot = QiangHuaJinJieDanUI::create(m_copySlot);
    m_pillSlot->setxas3(joinX + kJoinSide + kPillGap);
    m_pillSlot->setyas3(pillY);
    addChild(m_pillSlot);
}

QiangHuaShengJiJieGuoUI* QiangHuaZhuanShengUI::getResultPopup() const { return m_resultPopup.get(); }

void QiangHuaZhuanShengUI::changeHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    WQEvent::dispatchEvent(WQEvent::create(GENGHUAN_CARD, engine::Array::create()));
}

void QiangHuaZhuanShengUI::rebirthHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    UserCardData* cards = store();
    UserCardInfo* target = cards && m_targetCardId != 0 ? cards->get_CardInfoByUserCardId(m_targetCardId) : nullptr;
    // Missing slots count as 0, so the rule check below can also run on a panel without a target.
    const int chosen = m_copySlot ? m_copySlot->getChosenCount() : 0;
    const int owned = m_pillSlot ? m_pillSlot->getOwned() : 0;
    const int needed = m_pillSlot ? m_pillSlot->getNeeded() : 0;
    const std::string refusal = enhance::rebirthRefusal(target, chosen, owned, needed);
    if (!refusal.empty()) {
        std::string message = text(refusal);
        // This refusal gets the player level needed at the target's stage appended. target is read
        // here without a check, so rebirthRefusal may return this id only for a target that is not
        // null. A stage without a row counts as level 0.
        if (refusal == "tqd_602") {
            const SysDataConfig::Table* stages = SysDataConfig::sysjieshuinfos();
            const auto* row = stages ? engine::as<SysJieShuInfo>(stages->get(target->getStage())) : nullptr;
            message += enhance::streamFloat(row ? row->getRebirthNeedPlayerLevel() : 0.0f);
        }
        RootServices::floatingMsg(message);
        return;
    }
    // A tap while a request is running is dropped without a message; the refusals above are still
    // shown.
    if (m_pending) return;
    CNetWorkManager* network = Global::getNetworkManager();
    if (!network) {
        engine::log("QiangHuaZhuanShengUI: no connection to run the rebirth on");
        return;
    }
    // Set before sending, so that even a reply delivered at once finds the flag set and clears it.
    // The return for a missing connection comes earlier and leaves the button usable.
    m_pending = true;
    // In order: the target id, the chosen copies and the number of pills. The list is copied, so
    // later changes to the slot's own list do not alter the request.
    engine::Array* params = engine::Array::createWith({engine::Integer::create(m_targetCardId),
                                                       engine::Array::createCopy(m_copySlot->getChosen()),
                                                       engine::Integer::create(needed)});
    network->getDataManager()->sendCmd(CardOperateReq::ZHUANSHENG_CARDS, params, this,
                                       engine::callfuncO(&QiangHuaZhuanShengUI::onZhuanShengCallBack), kRequestTimeout);
}

void QiangHuaZhuanShengUI::onZhuanShengCallBack(engine::Object* data) {
    // The events and callbacks below can make the screen replace this panel; the guard keeps its
    // members usable to the end of the method.
    engine::RetainGuard keep(this);
    // Cleared ahead of the checks, so a reply that is turned down does not block the next attempt.
    m_pending = false;
    const ReplyReader reply(data, "CO.ZHUANSHENG_CARDS");
    UserResourceExchangeInfo* coins = changeOf(reply, 0);
    // Expected positions: 0 the coin change, 1 the pill change or the null marker, 2 the card id,
    // 3 the stage, 4 to 7 the values for setStats. One missing integer makes the entire reply
    // unusable.
    bool whole = coins != nullptr && reply.size() >= 8;
    for (std::size_t i = 2; i <= 7; ++i) whole = whole && reply.hasInt(i);
    // The pill change is a change or the null marker, nothing else.
    UserResourceExchangeInfo* pills = changeOf(reply, 1);
    // changeOf gives null for a damaged record too; testing for the marker tells a rebirth without
    // pills from a broken reply.
    if (!pills && !engine::as<NullObject>(reply.at(1))) whole = false;
    UserCardData* cards = store();
    // The card is found by the id in the reply, not by m_targetCardId, and the id is read only
    // after the positions above have been checked.
    UserCardInfo* card = whole && cards ? cards->get_CardInfoByUserCardId(reply.intAt(2)) : nullptr;
    if (!card || !GlobalData::user) {
        engine::log("QiangHuaZhuanShengUI: a rebirth reply without its changes, card and values; nothing applied");
        RootServices::floatingMsg(text("tqd_604"));
        return;
    }
    // There is no early return from here on, so coins, pills and card values are applied together
    // or, by the exit above, not at all.
    GlobalData::user->exchangeResource(coins);
    if (pills) GlobalData::user->exchangeResource(pills);
    card->setStage(reply.intAt(3));
    card->setStats(reply.intAt(4), reply.intAt(5), reply.intAt(6), reply.intAt(7));
    card->setExp(0);
    // Sent after both exchanges, so listeners see the final amounts.
    WQEvent::dispatchEvent(ResChangeEvent::create(ResChangeEvent::RES_CHANGED));
    scheduleOnce(&QiangHuaZhuanShengUI::refreshCardView, kCardRefreshDelay);

    // These are read now because buildSlots below replaces both slots. The chosen list comes from
    // the old copy slot and is last used in removeCards, before that slot goes.
    const int needed = m_pillSlot ? m_pillSlot->getNeeded() : 0;
    const int pillType = m_pillSlot ? m_pillSlot->getPillType() : 0;
    engine::Array* chosen = m_copySlot ? m_copySlot->getChosen() : nullptr;
    engine::Array* description = engine::Array::create();
    // Looked up before removeCards, while the store still has the copy. The first one stands for
    // all chosen copies in the description.
    const UserCardInfo* first =
        chosen && chosen->count() > 0 ? cards->get_CardInfoByUserCardId(ArrayFactory::getInt(chosen, 0)) : nullptr;
    engine::Object* copyElement =
        first && first->getCardInfo() ? static_cast<engine::Object*>(first->getCardInfo()) : nullptr;
    // The description is [copy, pill type], with 0 in the place of whatever was not used, and
    // stays empty when neither was. With a copy, needed 3 and pill type 2 it is [copy, 2]: the
    // number of pills is not passed on.
    if (copyElement && needed > 0)
        description = engine::Array::createWith({copyElement, engine::Integer::create(pillType)});
    else if (copyElement)
        description = engine::Array::createWith({copyElement, engine::Integer::create(0)});
    else if (needed > 0)
        description = engine::Array::createWith({engine::Integer::create(0), engine::Integer::create(pillType)});
    if (chosen) cards->removeCards(chosen);
    // The used copies have left the store, so the slots are rebuilt from an empty list instead of
    // the old ids.
    engine::assignRetained(m_copies, engine::Array::create());
    buildSlots(m_copies, kSlotY + 5);
    // Needs the card's new values, set above, and has to run before showResult, which hands this
    // panel to the popup.
    m_infoPanel->upgrade(card);
    scheduleOnce(&QiangHuaZhuanShengUI::showResult, kResultDelay);
    // Called last, when the panel's own state is complete, because the receiver is the screen: it
    // drops its stored choice and covers the panels with the mask.
    m_onSuccess->useCallback(
        engine::Array::createWith({engine::String::create(QiangHuaEffectUI::ZHUANSHENG), description,
                                   m_targetFrame->getCard() ? m_targetFrame->getCard() : card}));
}

// The card object has had its new values since the reply; this delayed step merely makes the frame
// draw them.
void QiangHuaZhuanShengUI::refreshCardView(float /*dt*/) { m_targetFrame->refreshCard(); }

void QiangHuaZhuanShengUI::showResult(float /*dt*/) {
    engine::RetainGuard keep(this);
    // Ends the animation before the popup is added, so that the screen's mask is gone and cannot
    // take the popup's touches.
    m_onOver->useCallback(nullptr);
    // A popup still open from an earlier rebirth is replaced, so two never lie on top of each
    // other.
    if (QiangHuaShengJiJieGuoUI* open = m_resultPopup.get()) open->removeFromParentAndCleanup(true);
    QiangHuaShengJiJieGuoUI* popup = QiangHuaZhuanShengJieGuoUI::create(m_targetCardId, m_infoPanel);
    addChild(popup);
    m_resultPopup.reset(popup);
}

void QiangHuaZhuanShengUI::cardDetailImageClickHandler(engine::Object* event) {
    engine::RetainGuard keep(this);
    auto* received = engine::as<WQEvent>(event);
    const engine::Array* data = received ? received->getData() : nullptr;
    auto* card = data && data->count() > 0 ? engine::as<UserCardInfo>(data->objectAt(0)) : nullptr;
    // The event is a broadcast, so taps on other cards arrive here too. The panel answers for its
    // own target and only while it is visible.
    const bool ours = card && m_targetCardId != 0 && card->getUserCardId() == m_targetCardId && isVisible();
    // The event may hold the last reference to the card, which is still needed after the event is
    // released; the guard keeps it alive until the detail request has been sent.
    engine::RetainGuard keepCard(card);
    if (event) event->release();
    if (!ours) return;
    engine::log("cardDetailImageClickHandler");
    engine::Array* names = engine::Array::createWith(
        {engine::String::create(CardDetailBtnType::GENGHUAN), engine::String::create(CardDetailBtnType::GUANBI)});
    // Without a parent the null marker fills the last place, so the list below keeps its five
    // positions.
    engine::Object* parent = getParent() ? static_cast<engine::Object*>(getParent()) : NullObject::create();
    WQEvent::dispatchEvent(CardDetaiEvent::create(
        CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI,
        engine::Array::createWith({engine::String::create(""), card, names, NullObject::create(), parent})));
}
