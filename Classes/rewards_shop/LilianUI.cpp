/*
 * Asks the server for a list of events, shows them in a strip and puts the page of the selected
 * one in a list below it. onGetLilianData creates the strip from the reply; the strip's selections
 * come back as HuodongEvent notifications, which slotClickHandler hands to showPage. An id given
 * before the reply is stored and passed to the strip when it is made. The training page comes from
 * a maker shared by all instances, so setLianwuchangMaker has to run before that page is selected.
 */
#include "rewards_shop/LilianUI.h"

#include "core/events/HuodongEvent.h"
#include "data/SysHuodongInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/EatUI.h"
#include "rewards_shop/HuodongCommon.h"
#include "rewards_shop/HuodongLinks.h"
#include "rewards_shop/HuodongListUI.h"
#include "rewards_shop/ShouHuUI.h"
#include "ui/List.h"
#include "ui/ResLoader.h"
#include "ui/WQImage.h"

namespace {
constexpr const char* kBackground = "ui/scene_background.png";
constexpr int kMeal = 3, kGuard = 6, kTraining = 18;

LilianUI::PageMaker g_lianwuchangMaker = nullptr;
}  // namespace

void LilianUI::setLianwuchangMaker(PageMaker maker) { g_lianwuchangMaker = maker; }

// The caller's size is written even when no page could be made; it is then 0 x 0.
WQLayer* LilianUI::makeShouHuPage(engine::Size& size) {
    ShouHuUI* page = ShouHuUI::create();
    size = page ? page->getRealSize() : engine::Size{0, 0};
    return page;
}

LilianUI* LilianUI::create(int id) {
    auto* screen = new LilianUI();
    screen->m_firstId = id;
    return finishCreate(screen);
}

LilianUI::~LilianUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void LilianUI::wqviewinit() {
    ResLoader::create()->load("main", nullptr, nullptr);
    ResLoader::create()->load("huodong", nullptr, nullptr);
    if (WQImage* background = WQImage::createWithFile(kBackground)) {
        background->setxas3(0);
        background->setyas3(0);
        addChild(background);
    }
    huodong::send(this, HuodongHandler::GET_LILIANDATA, engine::Array::create(),
                  engine::callfuncO(&LilianUI::onGetLilianData));
}

void LilianUI::setVisible(bool visible) {
    WQLayer::setVisible(visible);
    if (visible) HuodongLinks::showToolBar();
}

void LilianUI::onGetLilianData(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, HuodongHandler::GET_LILIANDATA);
    // The list itself, no code: a reply that is no list leaves the opener waiting until it gives up.
    if (!reply.valid()) {
        engine::log("LilianUI: the trials list is no list");
        return;
    }
    if (m_strip) return;  // the list came once already
    m_rows.reset(huodong::eventRows(reply, "LilianUI"));
    // Registered before the strip exists, and m_strip is set before its wqviewinit runs below, so
    // a selection posted during that call already finds the observer and passes the sender test.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&LilianUI::slotClickHandler),
                                                           HuodongEvent::HUODONG_SLOT_CLICKED);
    m_strip = HuodongListUI::create(m_rows.get(), m_firstId);
    m_strip->setxas3(0);
    m_strip->setyas3(0);
    addChild(m_strip, 5);
    m_strip->wqviewinit();
    engine::NotificationCenter::getInstance()->postNotification(initOKEvent);
}

void LilianUI::slotClickHandler(engine::Object* event) {
    engine::RetainGuard keep(this);
    auto* clicked = dynamic_cast<HuodongEvent*>(event);
    const bool ours = clicked && m_strip && clicked->getSender() == m_strip;
    engine::Array* payload = clicked ? clicked->getData() : nullptr;
    // The release below may free the event and its payload with it, so the sender is compared
    // first and the payload gets its own hold.
    engine::RetainGuard keepPayload(payload);
    if (event) event->release();
    if (!ours || !payload || payload->count() == 0) return;
    showPage(engine::as<SysHuodongInfo>(payload->objectAt(0)));
}

void LilianUI::setHuodongId(int id) {
    // No rows means the list is still to come; the id then becomes the strip's starting selection.
    if (!m_rows) {
        m_firstId = id;
        return;
    }
    for (std::size_t i = 0; i < m_rows->count(); ++i)
        if (auto* row = engine::as<SysHuodongInfo>(m_rows->objectAt(i)); row && row->getId() == id) {
            // The strip marks its icon and posts the selection, which shows the page.
            if (m_strip)
                m_strip->setHuodongInfo(row);
            else
                showPage(row);
            return;
        }
    engine::log("LilianUI: event %d is not among the trials", id);
}

engine::Node* LilianUI::getPage() const {
    if (!m_holder || m_holder->getChildrenCount() == 0) return nullptr;
    return m_holder->getChildren().front();
}

// Replaces the page and its list together: the old list leaves first, then the old holder if it
// still has a parent. The fresh holder gets at most one child, which is what getPage relies on
// when it returns the front one.
void LilianUI::showPage(SysHuodongInfo* row) {
    if (!row) return;
    engine::RetainGuard keep(this);
    engine::RetainGuard keepRow(row);
    // Set before the page is made, so it also names an event whose type has no page.
    m_shownId = row->getId();
    if (m_pageList) m_pageList->removeFromParentAndCleanup(true);
    if (m_holder && m_holder->getParent()) m_holder->removeFromParentAndCleanup(true);
    m_pageList = nullptr;
    m_holder.reset(WQLayer::create());
    engine::Size size{0, 0};
    WQLayer* page = nullptr;
    switch (row->getType()) {
        case kMeal:
            page = EatUI::create();
            break;
        case kGuard:
            page = makeShouHuPage(size);
            break;
        case kTraining:
            if (g_lianwuchangMaker)
                page = g_lianwuchangMaker(size);
            else
                engine::log("LilianUI: no training ground installed");
            break;
        default:
            engine::log("LilianUI: event %d of type %d has no page", row->getId(), row->getType());
            break;
    }
    if (page) {
        m_holder->addChild(page);
        // EatUI::create hands back no size, so the cell takes that of the page's first child, read
        // once the page is in the holder.
        if (row->getType() == kMeal) size = page->getChildSizeAt(0);
        page->setVisible(true);
    }
    // Without a page the list is still made, around an empty holder and with its last flag false.
    m_pageList =
        List::create(m_holder.get(), kListWidth, kListHeight, 0, 0, size, nullptr, nullptr, false, page != nullptr);
    m_pageList->setxas3(0);
    m_pageList->setyas3(kListTop);
    addChild(m_pageList, 1);
}
