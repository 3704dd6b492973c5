/*
 * Shows one location of a chapter as a picture button with a name plate and a label, and posts the
 * location's id when it is tapped. setLocalInfo() keeps the row and has initshow() rebuild these
 * nodes. The label and the button's name read m_chapterId during that build, so it must be set
 * beforehand.
 */
#include "pve/LocalItem.h"

#include <string>

#include "core/WQEvent.h"
#include "data/SysLocalInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

LocalItem* LocalItem::create() { return finishCreate(new LocalItem()); }

LocalItem::~LocalItem() = default;

void LocalItem::setLocalInfo(SysLocalInfo* row) {
    m_row.reset(row);
    // Null drops the row but leaves the nodes already drawn; onTap() then ignores taps.
    if (row) initshow();
}

void LocalItem::initshow() {
    SysLocalInfo* row = m_row.get();
    // Only the item's own four nodes are removed, other children stay. The combat icon goes too,
    // so showCombatIcon() has to be called again after a new row.
    for (engine::Node* old : {static_cast<engine::Node*>(m_button), static_cast<engine::Node*>(m_combatIcon),
                              static_cast<engine::Node*>(m_namePanel), static_cast<engine::Node*>(m_name)})
        if (old) old->removeFromParentAndCleanup(true);
    m_button = nullptr;
    m_combatIcon = nullptr;
    m_namePanel = nullptr;
    m_name = nullptr;

    m_button = WQButton::create(row->getLocalImg());
    m_button->setName("local_" + std::to_string(m_chapterId) + "_" + std::to_string(row->getId()));
    m_button->setxas3(19);
    m_button->setyas3(0);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&LocalItem::onTap),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button);
    const float buttonHeight = m_button->getContentSize().height;
    if (buttonHeight <= 0)
        engine::log("LocalItem: no picture \"%s\" for location %d", row->getLocalImg().c_str(), row->getId());

    m_namePanel = WQImage::create("namepanel.png");
    // Without a plate picture the label is created with width 0. A plate 200 wide starts at -100,
    // centred on the item's origin.
    float plateWidth = 0;
    if (m_namePanel) {
        plateWidth = m_namePanel->getwidth();
        m_namePanel->setxas3(-plateWidth / 2);
        // The plate overlaps the picture's lower 20 points: a picture 100 high puts it at 80.
        m_namePanel->setyas3(buttonHeight - 20);
        addChild(m_namePanel);
    }
    // Chapter 3 with location 2 gives "3-2 " followed by the name.
    const std::string text = std::to_string(m_chapterId) + "-" + std::to_string(row->getId()) + " " + row->getName();
    m_name =
        TextFieldManager::createCommonText(plateWidth, 44, text, TextFieldManager::DEFAULT_FONT, 26, {255, 239, 130});
    m_name->sethAlign(engine::TextHAlignment::Center);
    m_name->setvAlign(engine::TextVAlignment::Center);
    m_name->setxas3(-plateWidth / 2);
    m_name->setyas3(buttonHeight - 20);
    addChild(m_name);
}

void LocalItem::showCombatIcon(bool /*flag*/) {
    // A second call adds no second icon, and before initshow() there is no button to place it by.
    if (m_combatIcon || !m_button) return;
    m_combatIcon = WQImage::create("zhandou10");
    if (!m_combatIcon) return;
    m_combatIcon->setxas3(m_button->getxas3());
    m_combatIcon->setyas3(m_button->getyas3() - m_button->getContentSize().width / 2);
    addChild(m_combatIcon);
}

void LocalItem::onTap(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_row) return;
    // Keeps the item alive should an observer remove it during the dispatch.
    engine::RetainGuard keep(this);
    WQEvent::dispatchEvent(
        WQEvent::create(LOCAL_CLICKED, engine::Array::createWith({engine::Integer::create(m_row->getId())})));
}
