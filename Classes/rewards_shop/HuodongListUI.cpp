/*
 * Shows the events as a strip of icons with an arrow at each end and announces which one is
 * chosen. `create` only finds the starting index; the strip is built when its owner calls
 * `wqviewinit` afterwards. The starting choice and later taps both go through `setHuodongInfo`,
 * which moves the outline and dispatches HUODONG_SLOT_CLICKED. The owner should thus be listening
 * before it makes that call, or it misses the first choice.
 */
#include "rewards_shop/HuodongListUI.h"

#include <string>

#include "core/events/HuodongEvent.h"
#include "data/SysHuodongInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "rewards_shop/HuodongCommon.h"
#include "ui/GraphicUtil.h"
#include "ui/List.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

// --- one icon ---------------------------------------------------------------------------------

HuodongListItem* HuodongListItem::create(SysHuodongInfo* row) {
    auto* item = new HuodongListItem();
    item->m_row.reset(row);
    return finishCreate(item);
}

HuodongListItem::~HuodongListItem() = default;

void HuodongListItem::wqviewinit() {
    // Set before the early returns, so an item without a row or picture still fills one cell of
    // the list.
    SetRealSize(engine::Size{HuodongListUI::kCell, HuodongListUI::kCell});
    if (!m_row) return;
    m_icon = huodong::serverPicture(m_row->getIcon(), "event icon");
    if (!m_icon) return;
    m_icon->setName("huodong_" + std::to_string(m_row->getId()));  // what scripts tap
    m_icon->setxas3(0);
    m_icon->setyas3(0);
    addChild(m_icon, 2);
}

// Repeated calls with the same value change nothing, so an outline is never added twice. An item
// without an icon records the state but shows no outline.
void HuodongListItem::setselected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    if (!selected) {
        if (m_outline) m_outline->removeFromParentAndCleanup(true);
        m_outline = nullptr;
        return;
    }
    if (!m_icon) return;
    // The outline is a separate sprite made from the icon. It is added at z 1, below the icon at z
    // 2, so only its rim shows.
    m_outline = GraphicUtil::getFilterSprite(m_icon, kOutlineColour, kOutlineRadius);
    if (!m_outline) return;
    m_outline->setPosition(m_icon->getPosition());
    addChild(m_outline, 1);
}

// --- the strip ---------------------------------------------------------------------------------

namespace {
constexpr float kBackgroundX = 56, kBackgroundY = 2;
constexpr float kListX = 57, kListY = 4;
constexpr float kArrowY = 36, kLeftArrowX = 8, kRightArrowInset = 6;
}  // namespace

// The first row with this id wins. Elements that are not event rows are counted too, because the
// index is later used on `m_rows` itself.
HuodongListUI* HuodongListUI::create(engine::Array* rows, int id) {
    auto* strip = new HuodongListUI();
    strip->m_rows.reset(rows ? rows : engine::Array::create());
    int index = 0;
    for (const engine::Object* element : *strip->m_rows) {
        if (const auto* row = engine::as<SysHuodongInfo>(element); row && row->getId() == id) {
            strip->m_selected = index;
            break;
        }
        ++index;
    }
    HuodongListUI* made = finishCreate(strip);
    // Set only after `finishCreate`, so the `wqviewinit` call made during creation returns without
    // building.
    if (made) made->m_ready = true;
    return made;
}

// Both buttons are null if the strip was never built.
HuodongListUI::~HuodongListUI() {
    if (m_prev)
        m_prev->removeTargetWithActionForControlEvents(this, engine::controlSelector(&HuodongListUI::onPrev),
                                                       engine::ControlEvent::kTouchUpInside);
    if (m_next)
        m_next->removeTargetWithActionForControlEvents(this, engine::controlSelector(&HuodongListUI::onNext),
                                                       engine::ControlEvent::kTouchUpInside);
}

void HuodongListUI::wqviewinit() {
    // Called by init() inside create too: only the owner's own call builds, and only once.
    if (!m_ready || m_built) return;
    m_built = true;
    m_background = huodong::addPicture(this, "huodonglist_bg2.png", kBackgroundX, kBackgroundY);
    m_items.reset(engine::Array::create());
    for (engine::Object* element : *m_rows)
        if (auto* row = engine::as<SysHuodongInfo>(element)) m_items->add(HuodongListItem::create(row));
    m_list = List::create(m_items.get(), kListWidth, kListHeight, 0, 0, engine::Size{kCell, kCell}, this,
                          engine::callfuncO(&HuodongListUI::onItemTapped), true, true);
    m_list->setxas3(kListX);
    m_list->setyas3(kListY);
    addChild(m_list);
    // Placed at the background's position but added after the list, so the list lies between the
    // two pictures.
    WQImage* frame = huodong::addPicture(this, "huodonglist_bg.png", kBackgroundX, kBackgroundY);
    m_prev = WQButton::create("btn_left_up.png");
    m_prev->setName("huodong_prev");
    m_prev->setxas3(kLeftArrowX);
    m_prev->setyas3(kArrowY);
    m_prev->addTargetWithActionForControlEvents(this, engine::controlSelector(&HuodongListUI::onPrev),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_prev);
    m_next = WQButton::create("btn_right_up.png");
    m_next->setName("huodong_next");
    // The right arrow is measured from the frame's right edge, or from the list's when the frame
    // picture is missing.
    const float frameRight = frame ? frame->getxas3() + frame->getwidth() : kListX + kListWidth;
    m_next->setxas3(frameRight - kRightArrowInset - m_next->getwidth());
    m_next->setyas3(kArrowY);
    m_next->addTargetWithActionForControlEvents(this, engine::controlSelector(&HuodongListUI::onNext),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_next);
    const auto index = static_cast<unsigned int>(m_selected);
    // The bounds check covers an empty strip, and a negative index too, as the cast turns it into
    // a huge one. Null then clears the choice, and the event still goes out.
    setHuodongInfo(index < m_rows->count() ? engine::as<SysHuodongInfo>(m_rows->objectAt(index)) : nullptr);
}

// Gives 0 until the strip has been built.
float HuodongListUI::getBackgroundHeight() const { return m_background ? m_background->getheight() : 0; }

// Items are compared by event id, not by pointer, so a different object for the same event also
// selects its icon. If several items share the id, all are outlined and the last sets
// `m_selected`. Null removes every outline.
void HuodongListUI::setHuodongInfo(SysHuodongInfo* row) {
    // A listener may replace the panel that holds this strip while the event is being dispatched.
    engine::RetainGuard keep(this);
    int index = 0;
    if (m_items)
        for (engine::Object* element : *m_items) {
            auto* item = dynamic_cast<HuodongListItem*>(element);
            const bool same = item && row && item->getHuodongInfo() && item->getHuodongInfo()->getId() == row->getId();
            if (item) item->setselected(same);
            if (same) m_selected = index;
            ++index;
        }
    // Listeners get an empty array, not null, when nothing is chosen. The event is sent even if
    // the choice is the same as before.
    engine::Array* payload = row ? engine::Array::createWith({row}) : engine::Array::create();
    WQEvent::dispatchEvent(HuodongEvent::create(HuodongEvent::HUODONG_SLOT_CLICKED, payload, this));
}

void HuodongListUI::onItemTapped(engine::Object* item) {
    if (auto* icon = dynamic_cast<HuodongListItem*>(item)) setHuodongInfo(icon->getHuodongInfo());
}

// The arrows act on the list alone: `m_selected` stays and no event is dispatched from here.
void HuodongListUI::onPrev(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (m_list) m_list->right();
}

void HuodongListUI::onNext(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (m_list) m_list->lift();
}
