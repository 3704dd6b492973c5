/*
 * Draws one bag cell from either an owned card or a card row and passes taps on it to the list
 * that owns it. The kind of data decides what is built: level, name and formation marks for an
 * owned card, just a name for a row. The wobble turns only the inner layer, so frame, marks and
 * texts stand still. What is wanted (m_wobbleWanted) is kept apart from what is running
 * (m_wobbling), which lets the timer stop off stage and resume on return.
 */
#include "cards/InventorySlot.h"

#include <string>

#include "cards/BaseCardSlot.h"
#include "cards/SlotListShower.h"
#include "core/Render.h"
#include "core/events/InventoryEvent.h"
#include "data/SysCardInfo.h"
#include "data/UserCardInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "ui/List.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
// Height in which the formation marks are spread or centred.
constexpr float kMarkArea = 95.0f;
constexpr unsigned int kRowNameColour = 0x11474C;
constexpr unsigned int kCardNameColour = 0x341304;
constexpr float kNameWidth = 104;

WQLabel* slotText(float width, float height, const std::string& text, int size, unsigned int colour) {
    WQLabel* label = TextFieldManager::createCommonText(width, height, text, TextFieldManager::DEFAULT_FONT, size,
                                                        engine::Color3B::fromInt(colour));
    label->sethAlign(engine::TextHAlignment::Center);
    return label;
}
}  // namespace

InventorySlot* InventorySlot::create(engine::Object* data) {
    auto* slot = new InventorySlot();
    // wqviewinit reads m_data, so it has to be set before finishCreate.
    engine::assignRetained(slot->m_data, data);
    return finishCreate(slot);
}

InventorySlot::~InventorySlot() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // The data is the one object retained here, while the labels and images are held as children
    // of the view.
    engine::safeRelease(m_data);
}

void InventorySlot::wqviewinit() {
    m_inner = WQLayer::create();
    m_cell = BaseCardSlot::create(m_data);
    // The slot takes the tap itself and hands it to its list.
    m_cell->setneedEvent(false);
    m_cell->setxas3(8);
    m_cell->setyas3(7);
    m_inner->addChild(m_cell);
    addChild(m_inner);
    // Turn round the slot's (55, 55) while keeping the inner layer where it is.
    const engine::Size size = m_inner->getContentSize();
    const engine::Point before = m_inner->getPosition();
    const engine::Point anchor = m_inner->getAnchorPoint();
    // The y part is flipped because kPivot counts from the top and anchors count from the bottom.
    // A layer of 100 by 200 gives (0.55, 0.725). Width and height are divisors, so neither may be
    // zero.
    const engine::Point pivot{kPivot / size.width, 1.0f - kPivot / size.height};
    m_inner->setAnchorPoint(pivot);
    // Moving the anchor alone would shift the layer, so the position moves by the same distance.
    // With the 100 by 200 layer at (0, 0) and anchor (0, 0), the new position is (55, 145).
    m_inner->setPosition(before.x + (pivot.x - anchor.x) * size.width, before.y + (pivot.y - anchor.y) * size.height);

    m_frame = WQImage::create("inventoryframe.png");
    if (m_frame) {
        m_frame->setxas3(0);
        m_frame->setyas3(0);
        addChild(m_frame);
        // The slot takes its size from the frame; if the image is not created, the size stays as
        // it was.
        SetRealSize(m_frame->getContentSize());
    }

    if (const auto* card = engine::as<UserCardInfo>(m_data)) {
        addMarks(card->getInAttackFormation() != 0, card->getInDefenceFormation() != 0);
        // Shows level and cap, such as "12/40", where the cap follows from the card's stage.
        m_levelText = slotText(
            60, 16,
            std::to_string(card->getLevel()) + "/" + std::to_string(SysDataConfig::getCardMaxLevel(card->getStage())),
            16, 0xFFFFFF);
        m_levelText->setxas3(45);
        m_levelText->setyas3(100);
        addChild(m_levelText);
        const SysCardInfo* row = card->getCardInfo();
        // Two-word names fill the frame's width at one size below the rest.
        m_nameText = slotText(kNameWidth, 20, row ? row->getName() : "", 16, kCardNameColour);
        m_nameText->setbold(true);
        m_nameText->setxas3(3);
        m_nameText->setyas3(120);
        addChild(m_nameText);
    } else if (const auto* row = engine::as<SysCardInfo>(m_data)) {
        m_nameText = slotText(110, 20, row->getName(), 18, kRowNameColour);
        m_nameText->setxas3(0);
        m_nameText->setyas3(90);
        addChild(m_nameText);
    }
    addTargetWithActionForControlEvents(this, engine::callfuncO(&InventorySlot::onTapped));
}

void InventorySlot::addMarks(bool attack, bool defence) {
    if (attack) m_atkMark = WQImage::create("mark_atk.png");
    if (defence) m_defMark = WQImage::create("mark_def.png");
    const float atkHeight = m_atkMark ? m_atkMark->getheight() : 0;
    const float defHeight = m_defMark ? m_defMark->getheight() : 0;
    // Two marks share the free height as three equal gaps. Heights 30 and 35 leave 95 - 65 = 30,
    // so the gap is 10, the attack mark sits at 15 and the defence mark at 15 + 30 + 10 = 55. A
    // mark whose image was not created counts as absent, and the other is then placed as a single
    // one.
    if (m_atkMark && m_defMark) {
        const int gap = static_cast<int>((kMarkArea - atkHeight - defHeight) / 3);
        m_atkMark->setyas3(static_cast<float>(gap + 5));
        m_defMark->setyas3(static_cast<float>(gap + 5) + atkHeight + static_cast<float>(gap));
    } else if (m_atkMark) {
        m_atkMark->setyas3((kMarkArea - atkHeight) / 2 + 5);
    } else if (m_defMark) {
        m_defMark->setyas3((kMarkArea - defHeight) / 2);
    }
    for (WQImage* mark : {m_atkMark, m_defMark}) {
        if (!mark) continue;
        mark->setxas3(0);
        addChild(mark, 2);
    }
}

void InventorySlot::onEnter() {
    WQLayer::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&InventorySlot::onGlobalTimer),
                                                           Render::GLOBAL_TIMER_EVENT);
    // Resumes a wobble that was asked for while the slot was off stage or that onExit stopped.
    if (m_wobbleWanted) startTimer();
}

void InventorySlot::onExit() {
    // The list moves its content between table cells: the slot keeps its children and its
    // wish to wobble, and starts again when it is back on stage.
    engine::NotificationCenter::getInstance()->removeObserver(this, Render::GLOBAL_TIMER_EVENT);
    stopTimer();
    WQLayer::onExit();
}

void InventorySlot::setOwner(SlotListShower* owner) { m_owner.reset(owner); }

void InventorySlot::setselected(bool selected) {
    if (m_cell) m_cell->setselected(selected);
}

bool InventorySlot::getselected() const { return m_cell && m_cell->getselected(); }

void InventorySlot::settwitter(bool on) {
    // Asking for the current state again changes nothing, so a running wobble keeps its beat.
    if (on == m_wobbleWanted) return;
    m_wobbleWanted = on;
    // Lets the next global tick restart the timer once more for this new wobble.
    m_wobbleSynced = false;
    if (on) {
        startTimer();
    } else {
        stopTimer();
    }
}

void InventorySlot::startTimer() {
    m_wobbling = true;
    m_wobbleSide = false;
    // Removing the old schedule first makes a restart begin a full new interval, which is what
    // brings slots into step.
    unschedule(&InventorySlot::wobble);
    // Off stage only the flags are set, and onEnter calls this again to schedule the turns.
    if (isRunning()) schedule(&InventorySlot::wobble, kWobbleInterval);
}

void InventorySlot::stopTimer() {
    m_wobbling = false;
    unschedule(&InventorySlot::wobble);
    // Sets the layer upright, since the wobble may stop in either tilted position.
    if (m_inner) m_inner->setRotation(0);
}

void InventorySlot::wobble(float /*dt*/) {
    // startTimer clears the side, so the first turn goes to +1 degree, the next to -1, and so on.
    m_wobbleSide = !m_wobbleSide;
    if (m_inner) m_inner->setRotation(m_wobbleSide ? kWobbleDegrees : -kWobbleDegrees);
}

void InventorySlot::onGlobalTimer(engine::Object* /*object*/) {
    // Slots switched on at different moments between two ticks all restart on the same tick and so
    // flip together from then on. Once synced, later ticks leave the timer alone.
    if (!m_wobbleWanted || m_wobbleSynced || !isRunning()) return;
    m_wobbleSynced = true;
    startTimer();
}

int InventorySlot::getCardid() const {
    if (const auto* card = engine::as<UserCardInfo>(m_data)) return card->getUserCardId();
    if (const auto* row = engine::as<SysCardInfo>(m_data)) return row->getId();
    return -1;
}

void InventorySlot::onTapped(engine::Object* /*sender*/) {
    // The point where the touch began is tested, so a tap that started on a part of the slot the
    // list does not show is ignored.
    if (!isVisible() || !List::isPointShown(this, getTouchStart())) return;
    // The owner may rebuild its list while handling the tap, which could drop this slot in the
    // middle of the call.
    engine::RetainGuard keep(this);
    // The payload is a pair of kind and id: [1, user card id] for an owned card, [0, card id] for
    // a row and [0, 0] for anything else. The kind is needed because the two ids are different
    // numbers.
    engine::Array* payload = engine::Array::create();
    if (const auto* card = engine::as<UserCardInfo>(m_data)) {
        payload->add(engine::Integer::create(1));
        payload->add(engine::Integer::create(card->getUserCardId()));
    } else if (const auto* row = engine::as<SysCardInfo>(m_data)) {
        payload->add(engine::Integer::create(0));
        payload->add(engine::Integer::create(row->getId()));
    } else {
        payload->add(engine::Integer::create(0));
        payload->add(engine::Integer::create(0));
    }
    // The owner is held weakly, so after it is gone the tap has no effect.
    if (SlotListShower* owner = m_owner.get())
        owner->slotClickHandler(InventoryEvent::create(InventoryEvent::SLOT_CLICKED, payload));
}
