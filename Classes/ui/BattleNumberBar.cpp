/*
 * Shows one battle value as an icon, an optional sign over the icon and a text label. setData
 * stores the values and rebuilds all the children, with a small table indexed by kind deciding
 * icon, sign and text form. The colour, outline and size setters act on the label of the current
 * build, so they must be called again after each setData.
 */
#include "ui/BattleNumberBar.h"

#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

constexpr float kRowHeight = 40;
constexpr const char* kAttackIcon = "gongji_icon.png";
constexpr const char* kDefenceIcon = "fangyu_icon.png";
constexpr const char* kMinusSign = "icon_minus.png";
constexpr const char* kPlusSign = "icon_add.png";

struct KindLook {
    const char* icon;
    const char* sign;  // "" for none
    bool range;        // value 1 "-" value 2
    bool second;       // shows value 2 (otherwise value 1)
};

/// The look of kinds 1 to 8; null for any other.
const KindLook* lookOf(int kind) {
    static const KindLook kLooks[] = {
        {kAttackIcon, "", true, false},           {kDefenceIcon, "", true, false},        //
        {kAttackIcon, kMinusSign, false, false},  {kAttackIcon, kPlusSign, false, true},  //
        {kDefenceIcon, kMinusSign, false, false}, {kDefenceIcon, kPlusSign, false, true},
        {kAttackIcon, "", false, false},          {kDefenceIcon, "", false, false},
    };
    // Kinds count from 1 and the table from 0, so this bound must grow together with the table.
    if (kind < 1 || kind > 8) return nullptr;
    return &kLooks[kind - 1];
}

}  // namespace

BattleNumberBar* BattleNumberBar::create() { return finishCreate(new BattleNumberBar()); }

void BattleNumberBar::setData(int kind, int mode, const std::string& value1, const std::string& value2, bool big) {
    m_kind = kind;
    m_mode = mode;
    m_value1 = value1;
    m_value2 = value2;
    rebuild(big);
}

void BattleNumberBar::setData(int kind, int mode, int value1, int value2, bool big) {
    setData(kind, mode, std::to_string(value1), std::to_string(value2), big);
}

void BattleNumberBar::rebuild(bool big) {
    clearControls();
    // The values are compared as text, so only the exact string "0" counts as zero; "0.0" or an
    // empty string keeps the widget visible.
    setVisible(m_value1 != "0" || m_value2 != "0");
    const KindLook* look = lookOf(m_kind);
    // An unknown kind leaves the three control pointers null, which the font setters check for.
    if (!look) return;

    m_label = TextFieldManager::createCommonText(200, kRowHeight, "", TextFieldManager::DEFAULT_FONT, 16,
                                                 TextFieldManager::WHITE_TEXT_COLOR);
    m_label->sethAlign(engine::TextHAlignment::Left);

    // Without an icon the text starts at the left edge, and no sign is drawn because it is placed
    // relative to the icon.
    float labelX = 0;
    m_icon = WQImage::create(look->icon);
    if (m_icon) {
        m_icon->setxas3(0);
        m_icon->setyas3((kRowHeight - m_icon->getheight()) / 2);
        addChild(m_icon);
        labelX = m_icon->getwidth();
        if (*look->sign) {
            m_sign = WQImage::create(look->sign);
            if (m_sign) {
                // Aligns the sign's right edge with the icon's: a 30 wide icon at 0 and a 12 wide
                // sign put the sign at x 18.
                m_sign->setxas3(m_icon->getxas3() + m_icon->getwidth() - m_sign->getwidth());
                m_sign->setyas3(m_icon->getyas3());
                addChild(m_sign);
            }
        }
    }

    std::string text;
    if (look->range) {
        text = m_value1 + "-" + m_value2;
    } else {
        // Kind 4 with values "10" and "15" takes "15", which mode 1 shows as it is and another
        // mode shows as "15%".
        text = look->second ? m_value2 : m_value1;
        if (m_mode != 1) text += "%";
    }
    m_label->setString(text);
    if (big) {
        m_label->setfontSize(24);
        m_label->setColor(TextFieldManager::BLACK_TEXT_COLOR, true);
    }
    m_label->setxas3(labelX);
    m_label->setyas3(0);
    addChild(m_label);
}

void BattleNumberBar::setFontColor(const engine::Color3B& color) {
    if (m_label) m_label->setColor(color, true);
}

void BattleNumberBar::setFontColor(unsigned int rgb) { setFontColor(engine::Color3B::fromInt(rgb)); }

void BattleNumberBar::setFontFilter(const engine::Color3B& color, int /*unused*/) {
    if (m_label) m_label->setStrokeInfo(color, 0, 0, 2, false);
}

void BattleNumberBar::setFontFilter(unsigned int rgb, int unused) {
    setFontFilter(engine::Color3B::fromInt(rgb), unused);
}

void BattleNumberBar::setFontSize(int size) {
    if (m_label) m_label->setfontSize(size);
}

// The pointers do not own the controls, so they are nulled along with the removal to keep later
// setters off removed children.
void BattleNumberBar::clearControls() {
    removeAllChildren();
    m_label = nullptr;
    m_icon = nullptr;
    m_sign = nullptr;
}
