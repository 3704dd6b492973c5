/*
 * Lays out an opponent row from a ranking record and leaves the third line, the button picture and
 * the tap to the subclass. setRecord has to come before wqviewinit, which otherwise builds the row
 * from an empty record. Afterwards a touch goes through onButton to the subclass's onTapped, and
 * refreshLine rereads the line text.
 */
#include "pvp_social/DuelRow.h"

#include "data/UserRankInfo.h"
#include "engine/base/Array.h"
#include "ui/BattleNumberBar.h"
#include "ui/ImageSlot.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
constexpr float kHeadX = 25;
constexpr float kTextX = 160;
constexpr float kNameY = 10;
constexpr float kNameHeight = 35;
constexpr float kLineDown = 45;
constexpr float kButtonRightGap = 15;
constexpr engine::Color3B kNameColour{52, 13, 0};
}  // namespace

// Without a record this gives the icon "hero_h_0" and an empty picture text.
ImageSlot* makeOpponentHead(const UserRankInfo* record) {
    const std::string icon = "hero_h_" + std::to_string(record ? record->getInt(12) : 0);
    return ImageSlot::create(icon, 0, record ? record->getText(17) : std::string());
}

void DuelRow::setRecord(UserRankInfo* record) { m_record.reset(record ? record : UserRankInfo::create()); }

// Calls the subclass's lineText and buttonFrame, so it must not run from the DuelRow constructor,
// where those overrides cannot be reached yet.
void DuelRow::wqviewinit() {
    if (!m_record) m_record.reset(UserRankInfo::create());
    SetRealSize(engine::Size{kWidth, kHeight});
    if (WQScale9Image* back = WQScale9Image::createScaleImage("scale_bg_6", kWidth, kHeight)) {
        back->setxas3(0);
        back->setyas3(0);
        addChild(back);
    }
    m_head = makeOpponentHead(m_record.get());
    if (m_head) {
        m_head->setxas3(kHeadX);
        m_head->setyas3((kHeight - m_head->getRealSize().height) / 2);
        addChild(m_head, 1);
    }
    const UserRankInfo& r = *m_record;
    m_name = TextFieldManager::createCommonText(250, kNameHeight,
                                                r.getText(11) + "    (Lv" + std::to_string(r.getInt(8)) + ")",
                                                TextFieldManager::DEFAULT_FONT, 20, kNameColour);
    TextFieldManager::initTextStyle(m_name, "poptext");
    m_name->setfontSize(20);
    m_name->setxas3(kTextX);
    m_name->setyas3(kNameY);
    addChild(m_name, 1);
    m_attack = BattleNumberBar::create();
    // Element 15 is added to both ends: with 80 in element 2, 100 in element 1 and 20 in element
    // 15 the bar gets 100 and 120.
    m_attack->setData(1, 1, r.getInt(2) + r.getInt(15), r.getInt(1) + r.getInt(15), true);
    m_attack->setxas3(kTextX);
    m_attack->setyas3(kNameY + kNameHeight);
    addChild(m_attack, 1);
    m_line = TextFieldManager::createCommonText(200, lineHeight(), lineText(), TextFieldManager::DEFAULT_FONT, 20,
                                                TextFieldManager::WHITE_TEXT_COLOR);
    TextFieldManager::initTextStyle(m_line, "subpanelhighlightsmall");
    m_line->setfontSize(20);
    m_line->setxas3(kTextX);
    // 10 + 35 + 45 puts the line at y 90; the default height of 35 ends at 125, inside the row's
    // 134.
    m_line->setyas3(kNameY + kNameHeight + kLineDown);
    addChild(m_line, 1);
    m_button = WQButton::create(buttonFrame());
    if (m_button) {
        m_button->setName("duel");
        // Measured from the right edge: a button 100 wide lands at 630 - 15 - 100 = 515.
        m_button->setxas3(kWidth - kButtonRightGap - m_button->getwidth());
        m_button->setyas3((kHeight - m_button->getheight()) / 2);
        m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&DuelRow::onButton),
                                                      engine::ControlEvent::kTouchUpInside);
        addChild(m_button, 2);
    }
}

void DuelRow::refreshLine() {
    if (m_line) m_line->setString(lineText());
}

void DuelRow::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // A tap may lead to this row being dropped from its list, so the guard holds it until onTapped
    // has returned.
    engine::RetainGuard keep(this);
    onTapped();
}
