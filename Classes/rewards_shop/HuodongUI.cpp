/*
 * Requests the list of running events, builds the icon strip from the reply and swaps the page
 * below whenever the strip reports a selection. The strip and this screen talk only through a
 * notification, and the preselected first page arrives by that same route. For each selection the
 * old list and holder are dropped, a new holder is filled according to the event's type, and a
 * scrolling list is wrapped around it with the size and bounce the page asked for.
 */
#include "rewards_shop/HuodongUI.h"

#include "core/events/HuodongEvent.h"
#include "data/SysHuodongInfo.h"
#include "data/SysVipInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/EatUI.h"
#include "rewards_shop/FengxiangUI.h"
#include "rewards_shop/GiftCardUseUI.h"
#include "rewards_shop/HuodongChongzhiUI.h"
#include "rewards_shop/HuodongCommon.h"
#include "rewards_shop/HuodongExchangeUI.h"
#include "rewards_shop/HuodongLinks.h"
#include "rewards_shop/HuodongListUI.h"
#include "rewards_shop/JiuGongGeUI.h"
#include "rewards_shop/QiangYuanbaoUI.h"
#include "rewards_shop/ShouHuUI.h"
#include "rewards_shop/SigninRewardUI.h"
#include "rewards_shop/VipItem.h"
#include "rewards_shop/VipUI.h"
#include "ui/List.h"
#include "ui/ResLoader.h"
#include "ui/WQImage.h"

namespace {
constexpr const char* kBackground = "ui/scene_background.png";
constexpr float kVipX = 5, kVipTop = 5;

// Where the scrolling list gets the page's extent: the layer's own real size, the size of its
// first child, or neither, which leaves it at 0 by 0.
enum class SizeFrom { Real, FirstChild, None };
}  // namespace

HuodongUI* HuodongUI::create(int id) {
    auto* hub = new HuodongUI();
    hub->m_firstId = id;
    return finishCreate(hub);
}

HuodongUI::~HuodongUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void HuodongUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    // Loads report inside the call: "huodong" after "main", then the screen itself.
    ResLoader::create()->load("main", nullptr, nullptr);
    ResLoader::create()->load("huodong", nullptr, nullptr);
    m_background = WQImage::createWithFile(kBackground);
    if (m_background) {
        m_background->setxas3(0);
        m_background->setyas3(0);
        addChild(m_background);
    }
    // Nothing but the background is visible until this reply arrives; the strip and the first page
    // are created from it.
    huodong::send(this, HuodongHandler::GET_HUODONGDATA, engine::Array::create(),
                  engine::callfuncO(&HuodongUI::onGetHuodongList));
}

void HuodongUI::setVisible(bool visible) {
    FullScreenUI::setVisible(visible);
    if (visible) HuodongLinks::showToolBar();
}

void HuodongUI::onGetHuodongList(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, HuodongHandler::GET_HUODONGDATA);
    // The list itself, no code: a reply that is no list leaves the opener waiting until it gives up.
    if (!reply.valid()) {
        engine::log("HuodongUI: the event list is no list");
        return;
    }
    if (m_strip) return;  // the list came once already
    m_rows.reset(huodong::eventRows(reply, "HuodongUI"));
    // Runs before the notification, so the strip exists and its preselection has been posted when
    // the opener reacts.
    initControls();
    // Posted without an object: the opener attaches the hub on the name alone.
    engine::NotificationCenter::getInstance()->postNotification(initOKEvent);
}

void HuodongUI::initControls() {
    // Must come before the strip's wqviewinit, which posts the preselected row; registered later,
    // the hub would miss it and open without a page. m_strip must be assigned by then too, because
    // the handler compares the sender with it.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&HuodongUI::slotClickHandler),
                                                           HuodongEvent::HUODONG_SLOT_CLICKED);
    m_strip = HuodongListUI::create(m_rows.get(), m_firstId);
    m_strip->setxas3(0);
    m_strip->setyas3(0);
    // Order 5 keeps the strip above the page list, which is added at order 1.
    addChild(m_strip, 5);
    m_strip->wqviewinit();
}

void HuodongUI::slotClickHandler(engine::Object* event) {
    engine::RetainGuard keep(this);
    auto* clicked = dynamic_cast<HuodongEvent*>(event);
    const bool ours = clicked && m_strip && clicked->getSender() == m_strip;
    engine::Array* payload = clicked ? clicked->getData() : nullptr;
    engine::RetainGuard keepPayload(payload);
    // This handler gives up one reference to the event, for another strip's events as well. The
    // sender is compared and the payload retained beforehand because the event may be gone after
    // this line.
    if (event) event->release();
    if (!ours || !payload || payload->count() == 0) return;
    setHuodongInfo(engine::as<SysHuodongInfo>(payload->objectAt(0)));
}

// Null before the first selection and for a type without a page. A type 1 page puts its items
// straight into the holder, so there this is just the first of them.
engine::Node* HuodongUI::getPage() const {
    if (!m_holder || m_holder->getChildrenCount() == 0) return nullptr;
    return m_holder->getChildren().front();
}

void HuodongUI::setHuodongInfo(SysHuodongInfo* row) {
    // Selecting the shown event again keeps its page and whatever state it holds.
    if (!row || row->getId() == m_shownId) return;
    engine::RetainGuard keep(this);
    engine::RetainGuard keepRow(row);
    m_shownId = row->getId();
    // The old list goes first, then the holder if it still has a parent. m_pageList is a plain
    // pointer and is cleared so that it does not outlive the list.
    if (m_pageList) m_pageList->removeFromParentAndCleanup(true);
    if (m_holder && m_holder->getParent()) m_holder->removeFromParentAndCleanup(true);
    m_pageList = nullptr;
    m_holder.reset(WQLayer::create());
    // Has to precede List::create, which takes the holder's content, m_pageSize and m_pageBounce
    // set here.
    makePage(row);
    // The strip's height comes off the 780 available: a background 110 high leaves a list of 670,
    // and a missing one leaves all 780.
    const float stripHeight = m_strip ? m_strip->getBackgroundHeight() : 0;
    m_pageList = List::create(m_holder.get(), static_cast<int>(kListWidth), static_cast<int>(kListSpace - stripHeight),
                              0, 0, m_pageSize, nullptr, nullptr, false, m_pageBounce);
    m_pageList->setxas3(0);
    m_pageList->setyas3(kListTop);
    addChild(m_pageList, 1);
}

// Type 1 fills the holder itself and returns; the other known types pick a page, a size source and
// possibly no bounce, and share the code after the switch. Size and bounce are reset first so
// nothing carries over from the previous page.
void HuodongUI::makePage(SysHuodongInfo* row) {
    engine::Node* page = nullptr;
    SizeFrom from = SizeFrom::None;
    m_pageBounce = true;
    m_pageSize = engine::Size{0, 0};
    switch (row->getType()) {
        case 1: {
            // One VIP item per level above 0; a page without such rows stays empty, size 0.
            float y = kVipTop;
            VipItem* first = nullptr;
            if (SysDataConfig::Table* rows = SysDataConfig::getSysVipInfos())
                for (const auto& entry : *rows) {
                    auto* vip = engine::as<SysVipInfo>(entry.value);
                    if (!vip || vip->getLevel() == 0) continue;
                    VipItem* item = VipItem::create();
                    item->setxas3(kVipX);
                    item->setyas3(y);
                    m_holder->addChild(item);
                    item->setinfo(vip);
                    if (!first) first = item;
                    y += VipItem::kHeight + VipUI::ITEM_GAP;
                }
            if (first) {
                const float width =
                    first->getChildrenCount() ? first->getChildren().front()->getContentSize().width : 0;
                // y has moved on by one item plus one gap per row, so the height includes the gap
                // after the last item: three rows give 3 * (kHeight + ITEM_GAP). The width is that
                // of the first item's first child.
                m_pageSize = engine::Size{width, y - kVipTop};
            }
            return;
        }
        case 3:
            page = EatUI::create();
            from = SizeFrom::FirstChild;
            m_pageBounce = false;
            break;
        case 4:
            page = SigninRewardUI::create();
            from = SizeFrom::Real;
            break;
        case 5:
            page = FengxiangUI::create();
            from = SizeFrom::FirstChild;
            m_pageBounce = false;
            break;
        case 6:
            page = ShouHuUI::create();
            from = SizeFrom::Real;
            m_pageBounce = false;
            break;
        case 15:
            page = QiangYuanbaoUI::create();
            from = SizeFrom::Real;
            m_pageBounce = false;
            break;
        // These three types share one page class, which receives the row to tell the events apart.
        case 7:
        case 10:
        case 11:
            page = HuodongExchangeUI::create(row);
            from = SizeFrom::Real;
            break;
        case 9:
            page = HuodongChongzhiUI::create(row);
            from = SizeFrom::Real;
            break;
        case 17:
            page = GiftCardUseUI::create();
            from = SizeFrom::FirstChild;
            m_pageBounce = false;
            break;
        case 19:
            page = JiuGongGeUI::create();
            from = SizeFrom::FirstChild;
            m_pageBounce = false;
            break;
        // The holder stays empty with size 0, yet the caller still wraps it in a list and the
        // event counts as shown.
        default:
            engine::log("HuodongUI: event %d of type %d has no page", row->getId(), row->getType());
            return;
    }
    auto* layer = dynamic_cast<WQLayer*>(page);
    if (!layer) return;
    m_holder->addChild(layer);
    if (from == SizeFrom::Real)
        m_pageSize = layer->getRealSize();
    else if (from == SizeFrom::FirstChild)
        m_pageSize = layer->getChildSizeAt(0);
}
