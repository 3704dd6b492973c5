/*
 * Shows either an empty card view or the target's card view, and turns a tap on the empty one into
 * a request event. The tap arrives as a broadcast from the notification center, so the frame
 * listens just while its empty view exists: wqviewinit adds the observer, and the first successful
 * addTargetCard removes it with the view. Both views are children held by raw pointers, which are
 * replaced together with them.
 */
#include "cards/QiangHuaShengJiXuanZeUI.h"

#include "cards/ImgCardUI.h"
#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/event/NotificationCenter.h"

namespace {
constexpr float kCardX = 4;
constexpr float kCardY = 159;
}  // namespace

QiangHuaShengJiXuanZeUI* QiangHuaShengJiXuanZeUI::create() { return finishCreate(new QiangHuaShengJiXuanZeUI()); }

QiangHuaShengJiXuanZeUI::~QiangHuaShengJiXuanZeUI() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void QiangHuaShengJiXuanZeUI::wqviewinit() {
    m_emptyView = ImgCardUI::create(nullptr, true, nullptr, 0, false);
    m_emptyView->setxas3(kCardX);
    m_emptyView->setyas3(kCardY);
    addChild(m_emptyView);
    engine::NotificationCenter::getInstance()->addObserver(
        this, engine::callfuncO(&QiangHuaShengJiXuanZeUI::onEmptyClicked), ImgCardUI::CLICK_EMPTY);
}

void QiangHuaShengJiXuanZeUI::onEmptyClicked(engine::Object* event) {
    // Sending the request can lead to this frame being replaced, so the guard keeps it alive until
    // the method returns.
    engine::RetainGuard keep(this);
    // The handler gives back the reference that came with the event and does not touch the event
    // afterwards.
    if (event) event->release();
    // Only this frame's own empty view, while it shows.
    if (m_emptyView && m_emptyView->isVisible()) xuanzeHandler(nullptr);
}

void QiangHuaShengJiXuanZeUI::xuanzeHandler(engine::Object* /*event*/) {
    WQEvent::dispatchEvent(WQEvent::create(CLICK_XUANZE));
}

UserCardInfo* QiangHuaShengJiXuanZeUI::getCard() const {
    return m_cardView ? engine::as<UserCardInfo>(m_cardView->getCard()) : nullptr;
}

void QiangHuaShengJiXuanZeUI::addTargetCard(int id) {
    UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    UserCardInfo* card = cards ? cards->get_CardInfoByUserCardId(id) : nullptr;
    // An unknown id leaves the current view, empty or filled, and its observer as they are.
    if (!card) return;
    if (m_emptyView) {
        engine::NotificationCenter::getInstance()->removeObserver(this, ImgCardUI::CLICK_EMPTY);
        m_emptyView->removeFromParentAndCleanup(true);
        m_emptyView = nullptr;
    }
    if (m_cardView) m_cardView->removeFromParentAndCleanup(true);
    m_cardView = ImgCardUI::create(card, true, nullptr, 0, false);
    m_cardView->setxas3(kCardX);
    m_cardView->setyas3(kCardY);
    addChild(m_cardView);
}

void QiangHuaShengJiXuanZeUI::refreshCard() {
    if (m_cardView && m_cardView->getCard()) m_cardView->showCardInfo(m_cardView->getCard());
}

QianghuaZhuanShengXuanZeUi* QianghuaZhuanShengXuanZeUi::create() {
    return finishCreate(new QianghuaZhuanShengXuanZeUi());
}

// The override is needed because the base method names its own static CLICK_XUANZE: redeclaring
// the constant in this class does not change what the base sends. This event also carries an empty
// array.
void QianghuaZhuanShengXuanZeUi::xuanzeHandler(engine::Object* /*event*/) {
    WQEvent::dispatchEvent(WQEvent::create(CLICK_XUANZE, engine::Array::create()));
}
