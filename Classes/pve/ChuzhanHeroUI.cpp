/*
 * Shows the heroes of one formation as tappable cells and reports the formation position of the
 * picked one. A tapped cell does not call the popup: it posts its position as an event, and the
 * popup's observer updates m_chosen, the cells' selected look and the two buttons. m_chosen is 0
 * while nothing is picked, so 0 cannot stand for a real position. The right-hand button first
 * hands a pick to the stored callback and then posts CLOSE, while returnHandler posts CLOSE alone.
 */
#include "pve/ChuzhanHeroUI.h"

#include <string>

#include "core/GlobalData.h"
#include "core/WQCallbackContainer.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/SysCardInfo.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "pve/TowerLinks.h"
#include "pve/TowerText.h"
#include "ui/CardGridSlot.h"
#include "ui/List.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {
constexpr const char* kViewName = "chuzhan_chakan";
constexpr const char* kRightName = "chuzhan_queding";
constexpr unsigned int kNameColour = (17u << 16) | (71u << 8) | 76u;
}  // namespace

// --- one hero ---

ChuzhanHeroSlot* ChuzhanHeroSlot::create(UserFormationUnit* unit) {
    auto* slot = new ChuzhanHeroSlot();
    slot->m_unit.reset(unit);
    return finishCreate(slot);
}

// A slot without a unit reads 0, which onHeroClicked ignores.
int ChuzhanHeroSlot::getFormPos() const { return m_unit ? m_unit->getPosition() : 0; }

void ChuzhanHeroSlot::wqviewinit() {
    SetRealSize({90, 125});
    SysCardInfo* card = m_unit ? SysDataConfig::getSysCardInfo(m_unit->getHeroCardId()) : nullptr;
    // Without a maker or a card a plain layer takes the icon's place and the name stays empty, so
    // the cell keeps its spot in the grid.
    if (CardGridSlot::Maker maker = CardGridSlot::getMaker(); maker && card) {
        m_icon = maker(card);
        if (auto* grid = dynamic_cast<CardGridSlot*>(m_icon)) grid->setneedEvent(false);
    }
    if (!m_icon) m_icon = WQLayer::create();
    addChild(m_icon);
    WQLabel* name = TextFieldManager::createCommonText(
        90, 30, card ? card->getName() : "", TextFieldManager::DEFAULT_FONT, 20, engine::Color3B::fromInt(kNameColour));
    name->sethAlign(engine::TextHAlignment::Center);
    name->setvAlign(engine::TextVAlignment::Center);
    name->setxas3(0);
    name->setyas3(95);
    addChild(name);
}

void ChuzhanHeroSlot::onEnter() {
    WQLayer::onEnter();
    // The tap registration keeps the priority it is made with: made once the cell is placed.
    removeTargetWithActionForControlEvents();
    setTouchPriority(kTouchPriority);
    addTargetWithActionForControlEvents(this, engine::callfuncO(&ChuzhanHeroSlot::onTapped));
}

void ChuzhanHeroSlot::onExit() {
    stopTwitter();
    removeTargetWithActionForControlEvents();
    WQLayer::onExit();
}

void ChuzhanHeroSlot::onTapped(engine::Object* /*sender*/) {
    // An observer may close the popup and let go of its cells, so the slot holds itself until the
    // dispatch returns.
    engine::RetainGuard keep(this);
    WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::CHUZHANHERO_CLICKED,
                                                   engine::Array::createWith({engine::Integer::create(getFormPos())})));
}

void ChuzhanHeroSlot::setselected(bool selected) {
    m_selected = selected;
    if (auto* grid = dynamic_cast<CardGridSlot*>(m_icon)) grid->setselected(selected);
    if (selected)
        stopTwitter();
    else
        startTwitter();
}

void ChuzhanHeroSlot::startTwitter() {
    // Repeated setselected(false) calls reach this point, and the flag keeps the timer from being
    // scheduled a second time.
    if (m_twitter) return;
    m_twitter = true;
    schedule(&ChuzhanHeroSlot::onTwitter, kJitterSeconds);
}

void ChuzhanHeroSlot::stopTwitter() {
    unschedule(&ChuzhanHeroSlot::onTwitter);
    m_twitter = false;
    // The timer can stop in the middle of a tilt, so the card is put upright here.
    if (m_icon) m_icon->setRotation(0);
}

void ChuzhanHeroSlot::onTwitter(float /*dt*/) {
    // The phase starts false, so the first tick tilts the card to -1 and the next to 1, one change
    // every kJitterSeconds.
    m_phase = !m_phase;
    if (m_icon) m_icon->setRotation(m_phase ? -1.0f : 1.0f);
}

// --- the pick ---

ChuzhanHeroUI* ChuzhanHeroUI::create(int formationType, engine::Object* target, engine::SelCallFuncO selector,
                                     engine::Object* userData) {
    auto* pick = new ChuzhanHeroUI();
    pick->m_formation = formationType;
    pick->m_callback = WQCallbackContainer::create();
    // This reference is given back in the destructor; the container has to last until onButton
    // uses it.
    pick->m_callback->retain();
    pick->m_callback->setCallBackFunc(target, selector, userData);
    pick->initType(0, true);
    return finishCreate(pick);
}

ChuzhanHeroUI::~ChuzhanHeroUI() {
    // onExit removes the observers too; this covers a popup destroyed without having left the
    // stage.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_callback);
}

void ChuzhanHeroUI::wqviewinit() {
    setTitle(tower_text::text("tqd_457"));
    setNeedClose(true);
    const UserData* user = GlobalData::user;
    const UserFormationData* formations = user ? user->getUserFormationData() : nullptr;
    engine::Array* heroes = formations ? formations->getHeroUpFormationDataList(m_formation) : nullptr;
    const std::size_t n = heroes ? heroes->count() : 0;
    m_content = WQLayer::create();
    // Rounds up to whole rows of four: 5 heroes give (5 + 3) / 4 = 2 rows and a height of 300, no
    // heroes give 0.
    const float height = static_cast<float>((n + 3) / 4) * kCellStepY;
    m_contentHeight = height;
    for (std::size_t i = 0; i < n; ++i) {
        auto* unit = engine::as<UserFormationUnit>(heroes->objectAt(i));
        // The place comes from i, so a skipped entry leaves a gap instead of moving the later
        // heroes up.
        if (!unit) continue;
        ChuzhanHeroSlot* cell = ChuzhanHeroSlot::create(unit);
        // Hero index 5 lands in column 1 of row 1: x = 116 + 2 = 118, y = 150.
        cell->setxas3(static_cast<float>(i % 4) * kCellStepX + 2);
        cell->setyas3(static_cast<float>(i / 4) * kCellStepY);
        m_content->addChild(cell);
        m_cells.push_back(cell);
    }
    m_list = List::create(m_content, 500, 420, 0, 0, engine::Size{500, height}, nullptr, nullptr, false, true);
    m_list->setxas3(96);
    m_list->setyas3(150);
    addChild(m_list);
    startTwitter();
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&ChuzhanHeroUI::onHeroClicked),
                                                           ChuangGuanEvent::CHUZHANHERO_CLICKED);
    m_view = WQButton::create("btn_chakan_0.png");
    m_view->setName(kViewName);
    m_view->setxas3(getLeftButtonX());
    m_view->setyas3(getBottomButtonPosY());
    m_right = WQButton::create("btn_fanhui_0.png");
    m_right->setName(kRightName);
    m_right->setxas3(getRightButtonX());
    m_right->setyas3(getBottomButtonPosY());
    for (WQButton* button : {m_view, m_right}) {
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ChuzhanHeroUI::onButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button);
    }
    // Nothing is chosen yet, so this disables the view button and gives the right-hand one its
    // return picture.
    setButtons();
}

void ChuzhanHeroUI::onExit() {
    PopUI::onExit();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    for (WQButton* button : {m_view, m_right})
        if (button)
            button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&ChuzhanHeroUI::onButton),
                                                           engine::ControlEvent::kTouchUpInside);
}

void ChuzhanHeroUI::startTwitter() {
    for (ChuzhanHeroSlot* cell : m_cells) cell->setselected(false);
}

// Null when no cell has the position, so callers check the result.
ChuzhanHeroSlot* ChuzhanHeroUI::cellAt(int position) const {
    for (ChuzhanHeroSlot* cell : m_cells)
        if (cell->getFormPos() == position) return cell;
    return nullptr;
}

void ChuzhanHeroUI::onHeroClicked(engine::Object* event) {
    engine::RetainGuard keep(this);
    const auto* wq = dynamic_cast<WQEvent*>(event);
    const engine::Array* data = wq ? wq->getData() : nullptr;
    const auto* boxed = data && data->count() > 0 ? engine::as<engine::Integer>(data->objectAt(0)) : nullptr;
    const int position = boxed ? boxed->getValue() : 0;
    if (event) event->release();  // an observer's reference
    // Covers an event without a number as well as a cell without a unit.
    if (position == 0) return;
    // Read before m_chosen changes. With 2 chosen, a tap on 3 selects 3 and then sets 2 jittering
    // again; a second tap on 3 resets m_chosen to 0 and unselects 3, leaving no choice.
    const int previous = m_chosen;
    if (position == m_chosen) {
        m_chosen = 0;
    } else {
        m_chosen = position;
        if (ChuzhanHeroSlot* cell = cellAt(position)) cell->setselected(true);
    }
    if (ChuzhanHeroSlot* old = previous ? cellAt(previous) : nullptr) old->setselected(false);
    setButtons();
}

void ChuzhanHeroUI::setButtons() {
    const bool chosen = m_chosen != 0;
    // The view button looks its hero up by m_chosen, so it is of use only with a choice. The
    // right-hand button stays enabled and changes its picture and its meaning instead.
    if (m_view) m_view->setEnable(chosen);
    m_rightFrame = chosen ? "btn_queding_0.png" : "btn_fanhui_0.png";
    if (m_right) m_right->setBgImg(m_rightFrame);
}

// Leaves the callback alone, even when a hero is chosen.
void ChuzhanHeroUI::returnHandler() { WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::create())); }

void ChuzhanHeroUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // The callback or the CLOSE event may release the popup while this method still uses its
    // members.
    engine::RetainGuard keep(this);
    auto* button = dynamic_cast<WQButton*>(sender);
    if (!button) return;
    if (button == m_view) {
        const UserData* user = GlobalData::user;
        const UserFormationData* formations = user ? user->getUserFormationData() : nullptr;
        // The hero is looked up in the current user data, not taken from the cell; if the unit or
        // its card is gone, nothing opens and the popup stays.
        const UserFormationUnit* unit = formations ? formations->getUserFormationByPos(m_formation, m_chosen) : nullptr;
        if (SysCardInfo* card = unit ? SysDataConfig::getSysCardInfo(unit->getHeroCardId()) : nullptr)
            TowerLinks::showCardDetail(card, this);
        return;
    }
    // With no choice the same button means return: the callback is skipped and only CLOSE is
    // posted.
    if (m_chosen != 0 && m_callback->getCallbackTarget()) {
        engine::Array* result = engine::Array::createWith({engine::Integer::create(m_chosen)});
        // The second element exists only when user data was given: position 3 alone arrives as
        // [3], so a receiver has to check the count before reading it.
        if (engine::Object* data = m_callback->callbackObject()) result->add(data);
        m_callback->useCallback(result);
    }
    WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::create()));
}
