/*
 * Shows a tower's floors as a row of buttons and asks for the floor that is tapped. wqviewinit()
 * makes one button for each floor row and stores the row's id as its name, which onFloor() reads
 * back. tower_rules::floorAnswer() then decides between a hint text and posting GOTO_SELECTEDFLOOR
 * with the tower and floor ids. m_shown holds the floor on display and is compared at each tap.
 */
#include "pve/SingleFloorListUI.h"

#include <cstdlib>
#include <string>

#include "core/CStringUtil.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/SysTowerFloorInfo.h"
#include "data/UserTowerInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "pve/TowerRules.h"
#include "pve/TowerText.h"
#include "ui/WQButton.h"

namespace {
constexpr float kFirstX = 26;
constexpr float kStep = 122;
constexpr float kTop = 8;
}  // namespace

SingleFloorListUI* SingleFloorListUI::create(UserTowerInfo* record, engine::Array* floors) {
    auto* list = new SingleFloorListUI();
    list->m_record.reset(record);
    list->m_floors.reset(floors);
    return finishCreate(list);
}

void SingleFloorListUI::wqviewinit() {
    m_shown = m_record ? m_record->getInt1() : 1;
    if (m_shown == 0) m_shown = 1;  // a passed tower opens on its first floor
    for (std::size_t i = 0; m_floors && i < m_floors->count(); ++i) {
        const auto* row = engine::as<SysTowerFloorInfo>(m_floors->objectAt(i));
        // Place and picture follow the index, so a skipped row leaves a gap: the third button
        // stands at 26 + 2 * 122 = 270 either way.
        if (!row) continue;
        std::vector<std::string> frames;
        CStringUtil::createTextureNameVector(frames, "btn_floor_" + std::to_string(i + 1) + "_", 0, 1);
        WQButton* button = WQButton::create(frames);
        button->setName(std::to_string(row->getId()));
        button->setxas3(kFirstX + kStep * static_cast<float>(i));
        button->setyas3(kTop);
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&SingleFloorListUI::onFloor),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button);
        m_buttons.push_back(button);
    }
}

void SingleFloorListUI::onExit() {
    WQLayer::onExit();
    // Undoes the registrations made in wqviewinit(), with the same selector and event.
    for (WQButton* button : m_buttons)
        button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&SingleFloorListUI::onFloor),
                                                       engine::ControlEvent::kTouchUpInside);
}

// Replaces the data only. The buttons stay those built from the first floor rows.
void SingleFloorListUI::setInfo(UserTowerInfo* record, engine::Array* floors, int shownFloor) {
    m_record.reset(record);
    m_floors.reset(floors);
    m_shown = shownFloor;
}

void SingleFloorListUI::onFloor(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    auto* button = dynamic_cast<WQButton*>(sender);
    if (!button) return;
    const int floor = std::atoi(button->getName().c_str());
    // Passed on as it stands, 0 for a passed tower included, while m_shown had its 0 turned into
    // 1.
    const int recordFloor = m_record ? m_record->getInt1() : 1;
    switch (tower_rules::floorAnswer(floor, m_shown, recordFloor)) {
        case tower_rules::FloorAnswer::AlreadyShown:
            tower_text::floatText(tower_text::text("tqd_463"));
            return;
        case tower_rules::FloorAnswer::NotReached:
            tower_text::floatText(tower_text::text("tqd_464"));
            return;
        case tower_rules::FloorAnswer::Go:
            break;
    }
    // Set before the event goes out, so that a tap handled from then on is judged against the new
    // floor.
    m_shown = floor;
    const int tower = m_record ? m_record->getTowerId() : 0;
    WQEvent::dispatchEvent(ChuangGuanEvent::create(
        ChuangGuanEvent::GOTO_SELECTEDFLOOR,
        engine::Array::createWith({engine::Integer::create(tower), engine::Integer::create(floor)})));
}
