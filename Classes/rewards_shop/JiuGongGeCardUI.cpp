/*
 * Builds one face-up card around its own origin, with picture, icon and name, and can add an
 * obtained mark later. The create method stores the card before finishCreate, because wqviewinit
 * reads it to build the icon and name. A tap on the icon and the nine-grid cell both go through
 * showDetail, which posts an event instead of opening the panel itself.
 */
#include "rewards_shop/JiuGongGeCardUI.h"

#include <string>

#include "core/events/CardDetaiEvent.h"
#include "data/SysCardInfo.h"
#include "engine/base/Array.h"
#include "ui/CardGridSlot.h"
#include "ui/FullScreenUI.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr engine::Color3B kNameColour{31, 1, 1};
}

JiuGongGeCardUI* JiuGongGeCardUI::create(SysCardInfo* card) {
    auto* face = new JiuGongGeCardUI();
    face->m_card.reset(card);
    return finishCreate(face);
}

void JiuGongGeCardUI::wqviewinit() {
    if (WQImage* front = WQImage::create("fanpaizhengmian.png")) {
        front->setxas3(-front->getwidth() / 2);
        front->setyas3(-front->getheight() / 2);
        addChild(front);
    }
    CardGridSlot::Maker maker = CardGridSlot::getMaker();
    // Without a card or a registered maker there is no icon, and the face shows only its picture
    // and name box.
    m_icon = m_card && maker ? maker(m_card.get()) : nullptr;
    if (m_icon) {
        if (auto* cell = dynamic_cast<CardGridSlot*>(m_icon)) cell->setneedEvent(false);
        m_icon->setxas3(-CardGridSlot::kWidth / 2);
        m_icon->setyas3(-73);
        m_icon->SetRealSize({CardGridSlot::kWidth, CardGridSlot::kWidth});
        addChild(m_icon);
        // Registered once it took this face's priority: a tap registration keeps its priority.
        m_icon->addTargetWithActionForControlEvents(this, engine::callfuncO(&JiuGongGeCardUI::onIconTapped));
    }
    const std::string title = m_card ? m_card->getName() : "";
    // A two-word name at 22 points wraps out of the box: a long one is written smaller.
    constexpr std::size_t kLongName = 8;
    // The length is counted in bytes: a name of 8 bytes still gets size 22, one of 9 gets size 16.
    WQLabel* name = TextFieldManager::createCommonText(104, 37, title, TextFieldManager::DEFAULT_FONT,
                                                       title.size() > kLongName ? 16 : 22, kNameColour);
    name->sethAlign(engine::TextHAlignment::Center);
    name->setvAlign(engine::TextVAlignment::Center);
    // Half of the 104 width, which centres the name box on the origin.
    name->setxas3(-52);
    name->setyas3(34);
    addChild(name);
}

void JiuGongGeCardUI::showDuiHao() {
    // A second call changes nothing. If the image fails to load, m_mark stays null, so hasDuiHao
    // stays false and a later call tries again.
    if (m_mark) return;
    m_mark = WQImage::create("yihuode.png");
    if (!m_mark) return;
    m_mark->setxas3(-m_mark->getwidth() / 2);
    m_mark->setyas3(-m_mark->getheight() / 2);
    addChild(m_mark, 5);
}

void JiuGongGeCardUI::onIconTapped(engine::Object* /*sender*/) {
    engine::RetainGuard keep(this);
    showDetail(m_card.get(), this);
}

void JiuGongGeCardUI::showDetail(SysCardInfo* card, engine::Node* from) {
    if (!card) return;
    FullScreenUI* panel = nullptr;
    // The search starts at the given node itself and climbs through its parents to the nearest
    // full-screen panel; with none above it, panel stays null.
    for (engine::Node* node = from; node && !panel; node = node->getParent()) panel = dynamic_cast<FullScreenUI*>(node);
    WQEvent::dispatchEvent(
        CardDetaiEvent::create(CardDetaiEvent::SHOW_CARDDETAILUI, engine::Array::createWith({card, panel})));
}
