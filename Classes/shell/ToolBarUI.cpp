/*
 * Builds the main tool bar once its sheets are loaded and turns taps on its buttons into
 * MAIN_TOOLBAR_CLICKED notifications. Each button carries its index in its name, which btnClicked
 * reads back. A tap does not move the selection itself: that happens through changeSelectedBtn,
 * which counts from 1 while the notification and getButton count from 0.
 */
#include "shell/ToolBarUI.h"

#include <cstdio>
#include <cstdlib>

#include "core/TextManager.h"
#include "data/GameConfigManager.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "ui/MainDialog.h"
#include "ui/MainGuide.h"
#include "ui/ResLoader.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

ToolBarUI* ToolBarUI::create() { return finishCreate(new ToolBarUI()); }

void ToolBarUI::wqviewinit() {
    ResLoader::create()->load("main", this, engine::callfuncO(&ToolBarUI::onResLoadComplete));
}

void ToolBarUI::onResLoadComplete(engine::Object* /*path*/) {
    // A second load callback must not add another set of buttons.
    if (!m_buttons.empty()) return;
    engine::log("UserInfoBarUI::onResLoadComplete");
    // Half height assumed when the background picture is missing, so that the buttons can still be
    // placed.
    float backgroundCentreY = 90.0f;
    if (WQImage* background = WQImage::create("toolbg.png")) {
        background->setxas3(0);
        background->setyas3(0);
        addChild(background);
        backgroundCentreY = background->getContentSize().height / 2.0f;
    }
    for (int i = 0; i < kButtonCount; ++i) {
        char image[16];
        std::snprintf(image, sizeof image, "btn%d.png", i + 1);
        WQButton* button = WQButton::create(image);
        button->setName(std::to_string(kFirstButtonId + i));
        const float width = button->getwidth();
        // Each button is centred in its own 104 wide cell, after a margin of 10. Button 2 with a
        // width of 80 gives 208 + 10 + 12 + 40 = 270, so its left edge is at 230.
        const float centreX = static_cast<float>(kButtonStep * i) + 10.0f + (kButtonStep - width) / 2.0f + width / 2.0f;
        // The centre lies 30 above the background's (y grows downwards here).
        const float centreY = backgroundCentreY - 30.0f;
        button->setxas3(centreX - width / 2.0f);
        button->setyas3(centreY - button->getheight() / 2.0f);
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ToolBarUI::btnClicked),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button);
        m_buttons.push_back(button);
    }
    // The bar starts with its first button, home, selected.
    changeSelectedBtn(1);
}

void ToolBarUI::changeSelectedBtn(int n) {
    if (n > kButtonCount) {
        engine::log("ToolBarUI: no button %d to select", n);
        return;
    }
    // Enabling all first frees the previously selected button without having to know which it was.
    for (WQButton* button : m_buttons) button->setEnable(true);
    m_selected = nullptr;
    // Also covers a call before the buttons exist: the selection just stays empty.
    if (n < 1 || n > static_cast<int>(m_buttons.size())) return;
    m_selected = m_buttons[static_cast<std::size_t>(n - 1)];
    m_selected->setEnable(false);
}

void ToolBarUI::clearButtonFilter() { changeSelectedBtn(0); }

int ToolBarUI::getSelectedIndex() const {
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i] == m_selected) return static_cast<int>(i);
    // Reached when m_selected is null, as the list holds no null button.
    return -1;
}

WQButton* ToolBarUI::getButton(int index) const {
    if (index < 0 || index >= static_cast<int>(m_buttons.size())) return nullptr;
    return m_buttons[static_cast<std::size_t>(index)];
}

bool ToolBarUI::checkLevelUnlock(const std::string& key) {
    const int needed = GameConfigManager::buildingUnlockData(key);
    if (GameConfigManager::playerLevel() >= needed) return true;
    TextManager* texts = TextManager::getInstance();
    // The level is put in front of the text, so a needed level of 20 shows "20" followed by
    // "tqd_78".
    MainDialog::showFloatingMessage(key == "banghui" ? texts->getTextByTid("tqd_330")
                                                     : std::to_string(needed) + texts->getTextByTid("tqd_78"));
    return false;
}

void ToolBarUI::btnClicked(engine::Object* sender, engine::ControlEvents /*event*/) {
    auto* button = dynamic_cast<WQButton*>(sender);
    if (!button || button == m_selected || !m_enabled) return;
    // Undoes the naming in onResLoadComplete: "10003" gives 3. A name that is no number gives
    // -10000 and is refused below.
    const int index = std::atoi(button->getName().c_str()) - kFirstButtonId;
    if (index < 0 || index >= kButtonCount) return;
    if (index == 2)
        if (MainGuide* guide = MainGuide::current()) guide->todoTrigger();
    // A locked button has already shown its toast inside checkLevelUnlock; returning here keeps
    // the notification from being posted.
    if (index == 3 && !checkLevelUnlock("biwu")) return;
    if (index == 4 && !checkLevelUnlock("miji")) return;
    engine::log("btn %d clicked", index);
    engine::NotificationCenter::getInstance()->postHandingReferences(MAIN_TOOLBAR_CLICKED,
                                                                     engine::Integer::create(index));
}
