/*
 * Shows the player's attack range and inner energy in one strip. The attack numbers are worked out
 * once, when the view is built, whereas the energy text and bar are filled by refreshNiLi, which
 * can be called again whenever the energy changes. Missing user data shows as zeros, so the strip
 * can be built without it.
 */
#include "pvp_social/BiWuTopBar.h"

#include "core/GlobalData.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserNeiliData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "ui/BattleNumberBar.h"
#include "ui/ProgressBar.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr float kScaleX = 0.6877f;
constexpr float kScaleY = 0.7895f;
constexpr float kBarFrameWidth = 290;
constexpr float kBarFrameHeight = 20;
constexpr float kIconX = 328;
constexpr float kIconY = 10;
// The room in which the label is centred, close to the bar's drawn width of 290 x 0.6877, about
// 199. The label's offset is (196 - 150) / 2 = 23.
constexpr float kLabelRoom = 196;
constexpr float kLabelWidth = 150;
constexpr float kLabelHeight = 30;

// Reads one number from an array that may be null, too short or hold another type at that place;
// each case gives 0.
int intAt(const engine::Array* values, std::size_t i) {
    const auto* v = values && values->count() > i ? engine::as<engine::Integer>(values->objectAt(i)) : nullptr;
    return v ? v->getValue() : 0;
}
}  // namespace

BiWuTopBar* BiWuTopBar::create() { return finishCreate(new BiWuTopBar()); }

void BiWuTopBar::wqviewinit() {
    SetRealSize(engine::Size{561, 40});
    const UserData* user = GlobalData::user;
    const UserFormationData* formations = user ? user->getUserFormationData() : nullptr;
    engine::Array* range =
        formations ? formations->getUserFormationDataFightValue(formations->getUserFormationData(1)) : nullptr;
    // The hero's attack bonus is element 5 of the hero record.
    const int bonus = user && user->getUserZhuJiaoData() ? user->getUserZhuJiaoData()->getAttackBonus() : 0;
    m_attack = BattleNumberBar::create();
    m_attack->setFontSize(26);
    m_attack->setFontColor(engine::Color3B{254, 241, 206});
    m_attack->setFontFilter(engine::Color3B{43, 19, 9});
    // The bonus is added to both ends, so a range of 100 to 150 with a bonus of 20 shows 120 to
    // 170. With no range, both ends show the bonus alone.
    m_attack->setData(1, 1, intAt(range, 0) + bonus, intAt(range, 1) + bonus, false);
    m_attack->setxas3(40);
    m_attack->setyas3(10);
    addChild(m_attack);

    float iconWidth = 0;
    float iconHeight = kLabelHeight;
    if (WQImage* icon = WQImage::create("neili_icon.png")) {
        icon->setxas3(kIconX);
        icon->setyas3(kIconY);
        addChild(icon);
        iconWidth = icon->getwidth();
        iconHeight = icon->getheight();
    }
    const float barX = kIconX + iconWidth + 20;
    // The bar is drawn scaled, so its visible height, 20 x 0.7895 or about 15.8, is used for
    // centring instead of the frame's 20.
    const float barHeight = kBarFrameHeight * kScaleY;
    const float barY = kIconY + (iconHeight - barHeight) / 2;
    m_bar = ProgressBar::create("uinfo_progressbar_red.png", "uinfo_progressbar_bg_2.png");
    m_bar->setScaleX(kScaleX);
    m_bar->setScaleY(kScaleY);
    m_bar->setxas3(barX);
    m_bar->setyas3(barY);
    addChild(m_bar);
    if (WQImage* title = WQImage::create("bartitle_neili.png")) {
        title->setxas3(barX + (kBarFrameWidth * kScaleX - title->getwidth()) / 2);
        title->setyas3(barY + (barHeight - title->getheight()) / 2);
        addChild(title, 1);
    }
    m_label = TextFieldManager::createEdgeYellowText(kLabelWidth, kLabelHeight, "");
    m_label->sethAlign(engine::TextHAlignment::Center);
    m_label->setxas3(barX + (kLabelRoom - kLabelWidth) / 2);
    m_label->setyas3(barY + 6);
    addChild(m_label, 2);
    // Comes last because it writes to the label and bar made above; the label is empty until then.
    refreshNiLi();
}

// Reads the energy afresh from the global user data on every call and leaves the attack numbers
// alone. The null tests make a call before the view is built harmless.
void BiWuTopBar::refreshNiLi() {
    const UserNeiliData* energy = GlobalData::user ? GlobalData::user->getUserNeiliData() : nullptr;
    const int current = energy ? energy->getCurrent() : 0;
    const int maximum = energy ? energy->getMax() : 0;
    if (m_label) m_label->setString(std::to_string(current) + "/" + std::to_string(maximum));
    if (m_bar)
        m_bar->refresh(static_cast<float>(current), static_cast<float>(std::max(maximum, 1)), nullptr, nullptr, 0.5f,
                       nullptr, true);
}
