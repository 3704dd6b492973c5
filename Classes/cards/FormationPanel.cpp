/*
 * Shows one formation as a column of slot icons with an enter button, or as a bare level hint when
 * locked. create fixes which form it is, and wqviewinit builds that form once. In the open form
 * buildList makes the icons, first from wqviewinit and later from refresh, and keeps one list
 * widget throughout. The enter button sends the formation and its first slot as an event, so the
 * panel does not open the position view itself.
 */
#include "cards/FormationPanel.h"

#include "cards/CardArt.h"
#include "cards/IconCardUI.h"
#include "core/ArrayFactory.h"
#include "core/GlobalData.h"
#include "core/NullObject.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/GameConfigManager.h"
#include "data/UserData.h"
#include "data/UserFormationUnit.h"
#include "engine/base/Value.h"
#include "ui/List.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {

constexpr float kCell = 120;
constexpr float kNameWidth = 150;
constexpr int kNameSize = 20;
constexpr int kSmallestNameSize = 12;

// A frame picture that cannot be made leaves out only this board.
void addBoard(WQLayer* panel, const std::string& frame, float w, float h, float x, float y) {
    if (WQScale9Image* board = WQScale9Image::createScaleImage(frame, w, h)) {
        board->setxas3(x);
        board->setyas3(y);
        panel->addChild(board);
    }
}

}  // namespace

FormationPanel* FormationPanel::create(int formation, engine::Array* slots, bool locked) {
    auto* panel = new FormationPanel();
    panel->m_formation = formation;
    // The locked form keeps no slots, even if the caller passed some. wqviewinit reads these
    // fields, so they are filled before finishCreate.
    panel->m_slots.reset(locked ? nullptr : slots);
    panel->m_locked = locked;
    return finishCreate(panel);
}

// Compares entry 1 of the first two steps: 5 slots now and 6 at the next step give 1 locked icon.
// When the next step brings no more slots the answer is 0, never negative.
int FormationPanel::lockedSlotCount() {
    engine::Array* steps = GameConfigManager::getUserFormationGridMaxCount();
    const auto* now = steps ? engine::as<engine::Array>(steps->objectAt(0)) : nullptr;
    const auto* next = steps ? engine::as<engine::Array>(steps->objectAt(1)) : nullptr;
    const int locked = ArrayFactory::getInt(next, 1) - ArrayFactory::getInt(now, 1);
    return locked > 0 ? locked : 0;
}

void FormationPanel::wqviewinit() {
    if (m_locked)
        buildLocked();
    else
        buildOpen();
}

void FormationPanel::addTitle(const std::string& picture) {
    if (WQImage* strip = WQImage::create("formtitle_bar.png")) {
        strip->setxas3(0);
        strip->setyas3(0);
        addChild(strip);
    }
    // Added after the strip so that it lies on top of it.
    if (WQImage* title = WQImage::create(picture)) {
        // Centred by the picture's own width: 117 wide in a panel of 317 starts at x 100.
        title->setxas3((kWidth - title->getwidth()) / 2);
        title->setyas3(10);
        addChild(title);
    }
}

void FormationPanel::buildOpen() {
    // The rim under the fill: the rim picture may be a filled board, which would hide the list.
    addBoard(this, "scale_bg_5.png", 300, 520, 8.5f, 50);
    addBoard(this, "inventoryfill.png", 294, 514, 11.5f, 53);
    buildList();
    addTitle(m_formation == 1 ? "label_gongjizhenxing" : "label_fangyuzhenxing");
    m_enterButton = WQButton::create("btn_enterform_0.png");
    m_enterButton->setName("enterform");
    m_enterButton->setxas3((kWidth - m_enterButton->getwidth()) / 2);
    m_enterButton->setyas3(570);
    m_enterButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&FormationPanel::onEnterButton),
                                                       engine::ControlEvent::kTouchUpInside);
    addChild(m_enterButton);
}

void FormationPanel::buildLocked() {
    addBoard(this, "scale_bg_5.png", 300, 520, 8.5f, 50);
    addBoard(this, "inventoryfill.png", 294, 514, 11.5f, 53);
    // The level number comes straight before the text, so the wording of tqd_495 has to read on
    // from a number.
    const std::string hint =
        std::to_string(GameConfigManager::unlockDefFormationLv) + TextManager::getInstance()->getTextByTid("tqd_495");
    m_lockedHint = TextFieldManager::createCommonText(290, 80, hint, TextFieldManager::DEFAULT_FONT, 24,
                                                      TextFieldManager::GRAY_TEXT_COLOR);
    m_lockedHint->setxas3(8.5f);
    m_lockedHint->setyas3(300);
    addChild(m_lockedHint);
    // The title is fixed here, whatever m_formation holds.
    addTitle("label_fangyuzhenxing");
}

void FormationPanel::refresh(engine::Array* slots) {
    // The locked form has no list to rebuild, and returning here also keeps its slots null.
    if (m_locked) return;
    m_slots.reset(slots);
    buildList();
}

void FormationPanel::buildList() {
    UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    m_icons.reset(engine::Array::create());
    for (std::size_t i = 0; m_slots && i < m_slots->count(); ++i) {
        auto* slot = engine::as<UserFormationUnit>(m_slots->objectAt(i));
        // An element that is not a slot gets no icon, so icon and slot indexes can differ after
        // it.
        if (!slot) continue;
        IconCardUI* icon = IconCardUI::create(cards, slot, 5, true, m_formation, 0, 1, 1);
        icon->setName("slot_" + std::to_string(m_formation) + "_" + std::to_string(slot->getPosition()));
        // The name shares the row with the icon inside the list's width: one line, smaller.
        if (WQLabel* name = icon->getNameLabel()) {
            card_art::fitOneLine(name, kNameSize, kSmallestNameSize, kNameWidth);
        }
        m_icons->add(icon);
    }
    // Placeholders have neither card data nor a slot behind them; they follow the open slots.
    for (int i = 0; i < lockedSlotCount(); ++i)
        m_icons->add(IconCardUI::create(nullptr, nullptr, 5, true, m_formation, 2, 0, 1));
    // The list widget is made once and later only given the new icons; creating another would
    // stack a second list on the panel.
    if (m_list) {
        m_list->refresh(m_icons.get(), true);
        return;
    }
    m_list = List::create(m_icons.get(), 280, 500, 0, 0, engine::Size{kCell, kCell}, nullptr, nullptr, false, true);
    m_list->setxas3(25);
    m_list->setyas3(70);
    addChild(m_list);
}

void FormationPanel::onEnterButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::Array* data = engine::Array::createWith({engine::Integer::create(m_formation)});
    // The slot is added only if there is one, so for formation 2 receivers get either [2, first
    // slot] or just [2] and must check the count.
    if (m_slots && m_slots->count() > 0) data->add(m_slots->objectAt(0));
    WQEvent::dispatchEvent(WQEvent::create(SHOWFORMATIONVIEW, data));
}
