/*
 * Builds the top bar once and refills it whenever new round data arrives. wqviewinit must have run
 * before setBackBarData or setBtnEnable, since both use the child controls without checking them.
 * The back button and the scene list are switched together, and a press on the back button leaves
 * the fight.
 */
#include "pve/JianghuBackBarUI.h"

#include "core/ArrayFactory.h"
#include "core/HashMap.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "pve/FightServices.h"
#include "pve/SceneListPanelUI.h"
#include "ui/ArtNumberLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

JianghuBackBarUI* JianghuBackBarUI::create() { return finishCreate(new JianghuBackBarUI()); }

void JianghuBackBarUI::wqviewinit() {
    m_back = WQButton::create("btn_jianghu_back.png");
    m_back->setName("jianghu_back");
    m_back->setxas3(10);
    m_back->setyas3(10);
    m_back->addTargetWithActionForControlEvents(this, engine::controlSelector(&JianghuBackBarUI::onBack),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_back);
    // Wider and smaller than a round caption: location names run to two words.
    m_name = TextFieldManager::createCommonText(200, 36, "", TextFieldManager::DEFAULT_FONT, 28, {254, 241, 206});
    m_name->sethAlign(engine::TextHAlignment::Left);
    m_name->setStrokeInfo({34, 9, 0}, 0, 0, 2, true);
    m_name->setxas3(110);
    m_name->setyas3(24);
    addChild(m_name);
    m_roundLabel = ArtNumberLabel::create();
    m_roundLabel->_init(ArtNumberLabel::GRAY_NUM, "");
    m_roundLabel->setxas3(110);
    m_roundLabel->setyas3(62);
    addChild(m_roundLabel);
    m_sceneList = SceneListPanelUI::create();
    addChild(m_sceneList);
    // The controls start disabled and stay so until the owner calls setBtnEnable(true).
    setBtnEnable(false);
}

void JianghuBackBarUI::setBackBarData(engine::Array* data) {
    m_data.reset(data);
    // With four entries or fewer, or another type at index 4, the scene list gets null rows.
    auto* rows = data && data->count() > 4 ? engine::as<HashMap>(data->objectAt(4)) : nullptr;
    m_sceneList->setData(ArrayFactory::getInt(data, 3), rows, ArrayFactory::getInt(data, 6),
                         ArrayFactory::getInt(data, 7));
    m_name->setString(ArrayFactory::getChar(data, 5));
    // Only fight type 0 shows the back button; the other types hide it here.
    m_back->setVisible(ArrayFactory::getInt(data, 0) == 0);
    // Round id 3 of 10 rounds reads "3/10".
    m_roundLabel->setText(std::to_string(ArrayFactory::getInt(data, 1)) + "/" +
                          std::to_string(ArrayFactory::getInt(data, 2)));
}

void JianghuBackBarUI::setBtnEnable(bool enabled) {
    m_back->setEnable(enabled);
    m_sceneList->setBtnEnable(enabled);
}

void JianghuBackBarUI::onBack(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // Leaving the fight may release this bar, so it is held until the handler returns.
    engine::RetainGuard keep(this);
    FightServices::leaveFight();
}
