/*
 * Shows one setting as a caption with a two-frame toggle and reports taps as notifications. The
 * row keeps its own value and flips it at once, without waiting for whoever handles the change.
 */
#include "shell/SettingUnitUI.h"

#include <string>
#include <vector>

#include "core/events/SettingEvent.h"
#include "data/SettingType.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "shell/SettingUI.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {
constexpr const char* kOff = "radiobtn_0.png";
constexpr const char* kOn = "radiobtn_1.png";
constexpr float kToggleScale = 0.7f;
}  // namespace

SettingUnitUI* SettingUnitUI::create(int type, int value) {
    auto* row = new SettingUnitUI();
    row->m_type = type;
    // Reduced to 0 or 1 because the value doubles as the toggle's frame index: a stored 5 becomes
    // 1. Both fields are filled before finishCreate, since building the view reads them.
    row->m_value = value != 0 ? 1 : 0;
    return finishCreate(row);
}

void SettingUnitUI::wqviewinit() {
    const engine::Array* names = SettingType::SETTING_NAME();
    // Types count from 1 and the name array from 0, so type 2 reads entry 1. A missing name leaves
    // the caption blank.
    const auto* caption = names ? engine::as<engine::String>(names->objectAtSigned(m_type - 1)) : nullptr;
    WQLabel* label = SettingUI::blockText(200, 30, caption ? caption->getString() : "");
    label->sethAlign(engine::TextHAlignment::Left);
    label->setxas3(30);
    label->setyas3(0);
    addChild(label);
    // The order matters: frame 0 must be the off picture and frame 1 the on picture, as showValue
    // passes the value straight through.
    m_toggle = WQButton::create(std::vector<std::string>{kOff, kOn});
    m_toggle->setName("setting_" + std::to_string(m_type));
    m_toggle->setScale(kToggleScale);
    m_toggle->setxas3(467);
    m_toggle->setyas3(0);
    m_toggle->addTargetWithActionForControlEvents(this, engine::controlSelector(&SettingUnitUI::onToggle),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_toggle);
    showValue();
}

void SettingUnitUI::showValue() {
    if (m_toggle) m_toggle->setCurrentFrame(m_value);
}

void SettingUnitUI::onToggle(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    m_value = m_value != 0 ? 0 : 1;
    showValue();
    WQEvent::dispatchEvent(SettingEvent::create(
        SettingUI::SETTING_CHANGED,
        engine::Array::createWith({engine::Integer::create(m_type), engine::Integer::create(m_value)})));
}
