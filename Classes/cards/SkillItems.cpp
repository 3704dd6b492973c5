/*
 * Builds two kinds of skill row, one with name and description and one with the name only, both
 * coloured by an unlocked flag. create stores the skill and flag before finishing the row, because
 * wqviewinit reads them to make the label. setunlock later recolours that same label. The
 * description row also measures its wrapped text, so that a list can stack rows of different
 * heights.
 */
#include "cards/SkillItems.h"

#include <cmath>

#include "data/SysSkillInfo.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

const engine::Color3B& skillColour(bool unlocked) {
    return unlocked ? TextFieldManager::SKILL_LIGHT_COLOR : TextFieldManager::SKILL_GRAY_COLOR;
}

void addPretitle(WQLayer* row, float y) {
    // The mark is optional; without the picture the text keeps its indent of 12.
    if (WQImage* mark = WQImage::create("skill_pretitle.png")) {
        mark->setxas3(0);
        mark->setyas3(y);
        row->addChild(mark);
    }
}

}  // namespace

SkillDescItemUI* SkillDescItemUI::create(SysSkillInfo* skill, bool unlocked) {
    auto* item = new SkillDescItemUI();
    engine::assignRetained(item->m_skill, skill);
    item->m_unlocked = unlocked;
    return finishCreate(item);
}

SkillDescItemUI::~SkillDescItemUI() { engine::safeRelease(m_skill); }

void SkillDescItemUI::wqviewinit() {
    addPretitle(this, 8);
    const std::string text = m_skill ? m_skill->getSkillname() + ":" + m_skill->getDesc() : "";
    // Width fixed, height of the wrapped text: measure at the natural height first.
    WQLabel* probe =
        TextFieldManager::createCommonText(510, 0, text, TextFieldManager::DEFAULT_FONT, 22, skillColour(m_unlocked));
    // Rounded up so that the last line is not cut and the whole-number height loses nothing: 52.4
    // becomes 53. The probe only measures and is never added to the row.
    const float height = std::ceil(probe ? probe->getTextHeight() : 0.0f);
    m_label = TextFieldManager::createCommonText(510, height, text, TextFieldManager::DEFAULT_FONT, 22,
                                                 skillColour(m_unlocked));
    m_label->setautoSize(0);
    m_label->sethAlign(engine::TextHAlignment::Left);
    m_label->setxas3(12);
    m_label->setyas3(0);
    addChild(m_label);
    m_realHeight = static_cast<int>(height);
    // The width is the label's indent of 12 plus its 510 points.
    SetRealSize({522, height});
}

void SkillDescItemUI::setunlock(bool unlocked) {
    // An unchanged flag ends here without touching the label; a changed one needs the label, so
    // the row must already be built.
    if (unlocked == m_unlocked) return;
    m_unlocked = unlocked;
    m_label->setColor(skillColour(unlocked), true);
}

SkillNameItemUI* SkillNameItemUI::create(SysSkillInfo* skill, bool unlocked) {
    auto* item = new SkillNameItemUI();
    engine::assignRetained(item->m_skill, skill);
    item->m_unlocked = unlocked;
    return finishCreate(item);
}

SkillNameItemUI::~SkillNameItemUI() { engine::safeRelease(m_skill); }

void SkillNameItemUI::wqviewinit() {
    addPretitle(this, 10);
    // The name gets a fixed box of 160 by 30, so nothing is measured and no real size is set.
    m_label = TextFieldManager::createCommonText(160, 30, m_skill ? m_skill->getSkillname() : "",
                                                 TextFieldManager::DEFAULT_FONT, 18, skillColour(m_unlocked));
    m_label->sethAlign(engine::TextHAlignment::Left);
    m_label->setxas3(12);
    m_label->setyas3(0);
    addChild(m_label);
}

void SkillNameItemUI::setunlock(bool unlocked) {
    if (unlocked == m_unlocked) return;
    m_unlocked = unlocked;
    m_label->setColor(skillColour(unlocked), true);
}
