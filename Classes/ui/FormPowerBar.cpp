/*
 * Shows the player's attack or defence as a "lower-upper" range next to matching pictures.
 * wqviewinit adds the pictures and an empty label, then setData fills the label from the global
 * player state. Nothing here listens for changes, so the owner has to call setData or refresh when
 * the values move.
 */
#include "ui/FormPowerBar.h"

#include "core/GlobalData.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Value.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

constexpr engine::Color3B kValueColor{254, 241, 206};

/// Element `index` of the fight values, 0 when absent or not an int.
long long fightValue(const engine::Array* values, std::size_t index) {
    if (!values || index >= values->count()) return 0;
    const auto* boxed = engine::as<engine::Integer>(values->objectAt(index));
    return boxed ? boxed->getValue() : 0;
}

void addAt(WQLayer* layer, const std::string& frame, float x, float y) {
    // A picture that cannot be made is left out and the rest of the bar is still built.
    if (WQImage* image = WQImage::create(frame)) {
        image->setxas3(x);
        image->setyas3(y);
        layer->addChild(image);
    }
}

/// "lower-upper" of a formation kind from the player's state.
std::string rangeText(int kind) {
    // Kind 1 reads fight values 0 and 1, and other kinds read 2 and 3. The hero's bonus is added
    // to both ends: a bonus of 50 with values 100 and 120 gives "150-170". Without a player the
    // text is "0-0".
    const UserData* user = GlobalData::user;
    const bool attack = kind == 1;
    long long own = 0;
    const engine::Array* values = nullptr;
    if (user) {
        if (const UserZhuJiaoData* hero = user->getUserZhuJiaoData())
            own = attack ? hero->getAttackBonus() : hero->getDefenceBonus();
        if (const UserFormationData* formations = user->getUserFormationData())
            values = formations->getUserFormationDataFightValue(formations->getUserFormationData(attack ? 1 : 2));
    }
    const std::size_t first = attack ? 0 : 2;
    return std::to_string(own + fightValue(values, first)) + "-" + std::to_string(own + fightValue(values, first + 1));
}

}  // namespace

FormPowerBar* FormPowerBar::create(int kind) {
    auto* bar = new FormPowerBar();
    // Has to be set before wqviewinit runs, which picks the pictures and the text by it.
    bar->m_kind = kind;
    return finishCreate(bar);
}

void FormPowerBar::wqviewinit() {
    const bool attack = m_kind == 1;
    addAt(this, "diban_zhandouli.png", 0, 0);
    addAt(this, attack ? "label_formatk" : "label_formdef", 5, 9);
    addAt(this, attack ? "gongji_icon" : "fangyu_icon", 114, 4);
    m_label = TextFieldManager::createCommonText(200, 25, "", TextFieldManager::DEFAULT_FONT, 24, kValueColor);
    m_label->setxas3(155);
    m_label->setyas3(15);
    addChild(m_label);
    setData();
}

void FormPowerBar::setData() {
    // Before the view is built there is no label, so a call then only leaves the kind for
    // wqviewinit to use.
    if (m_label) m_label->setString(rangeText(m_kind));
}

void FormPowerBar::refresh(int kind) {
    m_kind = kind;
    setData();
}
