/*
 * Lays out the VIP page as a fixed title above a scrolling list of cards. The cards go into
 * m_content while their heights are summed, so initVipList() must run before List::create() takes
 * the content height.
 */
#include "rewards_shop/VipUI.h"

#include <typeinfo>

#include "data/SysVipInfo.h"
#include "managers/SysDataConfig.h"
#include "rewards_shop/FirstChargeItem.h"
#include "rewards_shop/VipItem.h"
#include "rewards_shop/VipTitle.h"
#include "ui/List.h"

namespace {
constexpr float kListWidth = 632;
constexpr float kListHeight = 385;
}  // namespace

VipUI* VipUI::create() { return finishCreate(new VipUI()); }

void VipUI::wqviewinit() {
    if (!m_content) m_content = WQLayer::create();
    m_title = VipTitle::create();
    m_title->setxas3(0);
    m_title->setyas3(0);
    addChild(m_title);
    m_firstCharge = FirstChargeItem::create();
    m_firstCharge->setxas3(0);
    m_firstCharge->setyas3(0);
    m_content->addChild(m_firstCharge);
    m_contentHeight = FirstChargeItem::kHeight;
    initVipList();
    m_list = List::create(m_content, static_cast<int>(kListWidth), static_cast<int>(kListHeight), 0, 0,
                          engine::Size{kListWidth, m_contentHeight}, nullptr, nullptr, false, true);
    m_list->setxas3(4);
    m_list->setyas3(120);
    addChild(m_list);
}

void VipUI::initVipList() {
    // With a gap of 5 and cards 400 high, the first VIP card starts at 405 and the second at 810.
    // After two cards the offset is 1215, so 815 is added to the first-charge card's height.
    float offset = ITEM_GAP + VipItem::kHeight;
    if (SysDataConfig::Table* rows = SysDataConfig::getSysVipInfos()) {
        for (const auto& entry : *rows) {
            auto* row = engine::as<SysVipInfo>(entry.value);
            // Skipped rows do not move the offset, so they leave no hole in the list.
            if (!row || row->getLevel() == 0) continue;
            VipItem* item = VipItem::create();
            item->setxas3(0);
            item->setyas3(offset);
            m_content->addChild(item);
            item->setinfo(row);
            offset += ITEM_GAP + VipItem::kHeight;
        }
    }
    m_contentHeight += offset - VipItem::kHeight;
}

void VipUI::refresh() {
    if (m_title) m_title->refresh();
    if (m_firstCharge) m_firstCharge->refresh();
    if (!m_content) return;
    // The exact type test passes over children of classes derived from VipItem.
    for (engine::Node* child : m_content->getChildren())
        if (auto* item = dynamic_cast<VipItem*>(child); item && typeid(*item) == typeid(VipItem)) item->refresh();
}
