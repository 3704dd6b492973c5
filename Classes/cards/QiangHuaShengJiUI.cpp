/*
 * Runs the upgrade tab: it shows the target card, its figures and the chosen materials, sends the
 * upgrade and applies the reply. The info panel's state follows from which of target and materials
 * are set. A valid reply first updates the resources, the card and the store, then starts the
 * effect through m_onSuccess; after a delay, showResult ends the effect through m_onOver and opens
 * the result popup. Target and materials arrive through create.
 */
#include "cards/QiangHuaShengJiUI.h"

#include "cards/EnhanceRules.h"
#include "cards/ImgCardUI.h"
#include "cards/QiangHuaEffectUI.h"
#include "cards/QiangHuaShengJiCaiLiaoListUI.h"
#include "cards/QiangHuaShengJiJieGuoUI.h"
#include "cards/QiangHuaShengJiXinXiUI.h"
#include "cards/QiangHuaShengJiXuanZeUI.h"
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
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CDataServerManager.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "ui/MainGuide.h"
#include "ui/ResLoader.h"
#include "ui/WQButton.h"

namespace {
std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }

UserCardData* store() { return GlobalData::user ? GlobalData::user->getUserCardData() : nullptr; }
}  // namespace

// Both containers exist from construction on, so create can fill them without a null check.
QiangHuaShengJiUI::QiangHuaShengJiUI() {
    m_onSuccess = new WQCallbackContainer();
    m_onOver = new WQCallbackContainer();
}

QiangHuaShengJiUI* QiangHuaShengJiUI::create(int targetId, engine::Object* materials, engine::Object* effectTarget,
                                             engine::SelCallFuncO showEffect, engine::Object* overTarget,
                                             engine::SelCallFuncO hideEffect) {
    auto* panel = new QiangHuaShengJiUI();
    panel->m_targetCardId = targetId;
    // Anything that is not an array counts as no materials.
    engine::assignRetained(panel->m_materials, engine::as<engine::Array>(materials));
    panel->m_onSuccess->setCallBackFunc(effectTarget, showEffect, nullptr);
    panel->m_onOver->setCallBackFunc(overTarget, hideEffect, nullptr);
    return finishCreate(panel);
}

QiangHuaShengJiUI::~QiangHuaShengJiUI() {
    // The notification centre still has this panel as an observer from wqviewinit; it must be
    // taken out before the object goes, or a later event would call a destroyed panel.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_materials);
    engine::safeRelease(m_onSuccess);
    engine::safeRelease(m_onOver);
}

void QiangHuaShengJiUI::wqviewinit() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, engine::callfuncO(&QiangHuaShengJiUI::cardDetailImageClickHandler),
        CardDetaiEvent::CARDDETAILIMAGE_CLICKED);
    m_targetFrame = QiangHuaShengJiXuanZeUI::create();
    addChild(m_targetFrame);
    m_infoPanel = QiangHuaShengJiXinXiUI::create();
    m_infoPanel->setxas3(431);
    m_infoPanel->setyas3(160);
    addChild(m_infoPanel);
    m_materialRow = QiangHuaShengJiCaiLiaoListUI::create();
    m_materialRow->setxas3(0);
    m_materialRow->setyas3(-1);
    // With a target of 0 the row answers taps with a message in place of a material request.
    m_materialRow->setTargetCardId(m_targetCardId);
    addChild(m_materialRow);
    if (m_targetCardId != 0) addTargetCard();

    // Materials select the upgrade state, a target alone the absorb state, and neither the choose
    // state. The target and materials are handed over before changeState, so the panel has them
    // when it switches.
    if (enhance::hasElements(m_materials)) {
        m_infoPanel->settargetCardID(m_targetCardId);
        m_infoPanel->setcailiaoList(m_materials);
        m_infoPanel->changeState(QiangHuaShengJiXinXiUI::SHENG_JI);
        addCaiLiao();
    } else if (m_targetCardId != 0) {
        m_infoPanel->settargetCardID(m_targetCardId);
        m_infoPanel->changeState(QiangHuaShengJiXinXiUI::XI_SHOU);
    } else {
        m_infoPanel->changeState(QiangHuaShengJiXinXiUI::XUAN_ZE);
    }

    m_changeButton = WQButton::create("btn_change_h_g_0.png");
    m_changeButton->setName("qianghua_change");
    m_changeButton->setxas3(100);
    m_changeButton->setyas3(712);
    m_changeButton->addTargetWithActionForControlEvents(
        this, engine::controlSelector(&QiangHuaShengJiUI::changeHandler), engine::ControlEvent::kTouchUpInside);
    addChild(m_changeButton);
    m_upgradeButton = WQButton::create("btn_upgrade_h_r_0.png");
    m_upgradeButton->setName("qianghua_upgrade");
    m_upgradeButton->setxas3(400);
    m_upgradeButton->setyas3(712);
    m_upgradeButton->addTargetWithActionForControlEvents(
        this, engine::controlSelector(&QiangHuaShengJiUI::upgradeHandler), engine::ControlEvent::kTouchUpInside);
    addChild(m_upgradeButton);
    if (MainGuide* guide = RootServices::tutorial()) guide->todoTrigger();
}

void QiangHuaShengJiUI::addTargetCard() {
    ResLoader::create()->load("main", nullptr, nullptr);
    m_targetFrame->addTargetCard(m_targetCardId);
}

void QiangHuaShengJiUI::addCaiLiao() { m_materialRow->addCaiLiao(m_materials); }

// Drops the panel's own reference as well as the cells; clearing the row alone would leave the old
// materials to be sent by the next upgrade.
void QiangHuaShengJiUI::cleanCaiLiao() {
    engine::safeRelease(m_materials);
    m_materialRow->addCaiLiao(nullptr);
}

QiangHuaShengJiJieGuoUI* QiangHuaShengJiUI::getResultPopup() const { return m_resultPopup.get(); }

void QiangHuaShengJiUI::changeHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    WQEvent::dispatchEvent(WQEvent::create(GENGHUAN_CARD, engine::Array::create()));
}

void QiangHuaShengJiUI::upgradeHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The rules return the text id of the reason for refusing, or an empty string when the upgrade
    // may go ahead.
    const std::string refusal = enhance::upgradeRefusal(m_targetCardId, m_materials);
    if (!refusal.empty()) {
        RootServices::floatingMsg(text(refusal));
        return;
    }
    // One request at a time: a second tap before the reply would send the same materials again.
    if (m_pending) return;
    CNetWorkManager* network = Global::getNetworkManager();
    if (!network) {
        engine::log("QiangHuaShengJiUI: no connection to upgrade on");
        return;
    }
    // Set before sending, so that even a reply delivered during sendCmd finds the flag set and
    // clears it last. The return for a missing connection comes earlier and leaves the button
    // usable.
    m_pending = true;
    // The parameters are [target id, material ids]. The ids go in a copy, so the command does not
    // share the panel's array.
    engine::Array* params =
        engine::Array::createWith({engine::Integer::create(m_targetCardId), engine::Array::createCopy(m_materials)});
    network->getDataManager()->sendCmd(CardOperateReq::UPGRADE_CARDS, params, this,
                                       engine::callfuncO(&QiangHuaShengJiUI::onQiangHuaCallBack), kRequestTimeout);
}

void QiangHuaShengJiUI::onQiangHuaCallBack(engine::Object* data) {
    // The callbacks below run outside code that may remove this panel, so it is kept alive to the
    // end.
    engine::RetainGuard keep(this);
    m_pending = false;
    const ReplyReader reply(data, "CO.UPGRADE_CARDS");
    const ReplyReader change = reply.recordAt(0);
    // Checks the complete layout before anything changes: entry 0 is the resource change, 1 the
    // card id, 2 the experience, 3 the level and 4 to 7 the stats. A reply that ends after entry 4
    // fails at index 5 and is dropped as a whole.
    bool whole = change.valid() && change.hasInt(0) && change.hasInt(2);
    for (std::size_t i = 1; i <= 7; ++i) whole = whole && reply.hasInt(i);
    UserCardData* cards = store();
    UserCardInfo* card = whole && cards ? cards->get_CardInfoByUserCardId(reply.intAt(1)) : nullptr;
    if (!card || !GlobalData::user) {
        // A refusal is an empty array; a short reply would zero the card: nothing is applied.
        engine::log("QiangHuaShengJiUI: an upgrade reply without its change, card and values; nothing applied");
        RootServices::floatingMsg(text("tqd_588"));
        return;
    }
    UserResourceExchangeInfo* cost = UserResourceExchangeInfo::create();
    cost->loadFromPack(change.array());
    GlobalData::user->exchangeResource(cost);
    card->setExp(reply.intAt(2));
    card->setLevel(reply.intAt(3));
    card->setStats(reply.intAt(4), reply.intAt(5), reply.intAt(6), reply.intAt(7));
    WQEvent::dispatchEvent(ResChangeEvent::create(ResChangeEvent::RES_CHANGED));
    scheduleOnce(&QiangHuaShengJiUI::refreshCardView, kCardRefreshDelay);

    m_materialRow->reset();
    // The configuration rows are collected before removeCards, because the ids can no longer be
    // looked up afterwards. An id without a card adds no row, so three materials with one unknown
    // give two rows and two balls.
    engine::Array* rows = engine::Array::create();
    if (m_materials) {
        for (const engine::Object* element : *m_materials) {
            const auto* id = engine::as<engine::Integer>(element);
            const UserCardInfo* material = id ? cards->get_CardInfoByUserCardId(id->getValue()) : nullptr;
            if (material && material->getCardInfo()) rows->add(material->getCardInfo());
        }
        cards->removeCards(m_materials);
    }
    engine::safeRelease(m_materials);
    // showResult later takes the popup's old values from this panel, so the panel has to keep them
    // through this call.
    m_infoPanel->upgrade(card);
    scheduleOnce(&QiangHuaShengJiUI::showResult, kResultDelay);
    // The array follows the parameters of QiangHuaEffectUI::create: mode, consumed rows, target.
    // The stored card steps in when the target frame holds none.
    m_onSuccess->useCallback(engine::Array::createWith({engine::String::create(QiangHuaEffectUI::QIANGHUA), rows,
                                                        m_targetFrame->getCard() ? m_targetFrame->getCard() : card}));
}

void QiangHuaShengJiUI::refreshCardView(float /*dt*/) { m_targetFrame->refreshCard(); }

void QiangHuaShengJiUI::showResult(float /*dt*/) {
    engine::RetainGuard keep(this);
    // The effect ends before the popup opens, and a popup still open from an earlier upgrade is
    // removed, so two never stack.
    m_onOver->useCallback(nullptr);
    if (QiangHuaShengJiJieGuoUI* open = m_resultPopup.get()) open->removeFromParentAndCleanup(true);
    QiangHuaShengJiJieGuoUI* popup = QiangHuaShengJiJieGuoUI::create(m_targetCardId, m_infoPanel);
    addChild(popup);
    m_resultPopup.reset(popup);
}

void QiangHuaShengJiUI::cardDetailImageClickHandler(engine::Object* event) {
    engine::RetainGuard keep(this);
    auto* received = engine::as<WQEvent>(event);
    const engine::Array* data = received ? received->getData() : nullptr;
    const auto* card = data && data->count() > 0 ? engine::as<UserCardInfo>(data->objectAt(0)) : nullptr;
    // The event is broadcast, so the panel answers just for its own target card and while it is
    // visible.
    const bool ours = card && m_targetCardId != 0 && card->getUserCardId() == m_targetCardId && isVisible();
    // The card was reached through the event's data, and the release below may free both; the
    // guard keeps the card for the event built at the end.
    engine::RetainGuard keepCard(const_cast<UserCardInfo*>(card));
    if (event) event->release();
    if (!ours) return;
    engine::log("cardDetailImageClickHandler");
    engine::Array* names = engine::Array::createWith(
        {engine::String::create(CardDetailBtnType::GENGHUAN), engine::String::create(CardDetailBtnType::GUANBI)});
    // The event's data is read by position, so a missing parent is filled with a NullObject to
    // keep five entries.
    engine::Object* parent = getParent() ? static_cast<engine::Object*>(getParent()) : NullObject::create();
    WQEvent::dispatchEvent(
        CardDetaiEvent::create(CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI,
                               engine::Array::createWith({engine::String::create(""), const_cast<UserCardInfo*>(card),
                                                          names, NullObject::create(), parent})));
}
