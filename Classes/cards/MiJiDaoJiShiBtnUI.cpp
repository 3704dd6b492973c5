/*
 * Draws the countdown's label centred on its plate and turns the end of the count into the
 * `SHIJIANDAO` event.
 */
#include "cards/MiJiDaoJiShiBtnUI.h"

#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr float kLabelWidth = 170;
constexpr float kLabelHeight = 40;

void postTimeUp() { WQEvent::dispatchEvent(WQEvent::create(MiJiDaoJiShiBtnUI::SHIJIANDAO, engine::Array::create())); }
}  // namespace

MiJiDaoJiShiBtnUI* MiJiDaoJiShiBtnUI::create(int start, int now) {
    auto* countdown = new MiJiDaoJiShiBtnUI();
    // The times go in before `finishCreate`, because `wqviewinit` reads the seconds left.
    countdown->valueinit(start, now);
    return finishCreate(countdown);
}

WQLabel* MiJiDaoJiShiBtnUI::makeLabel() {
    m_background = WQImage::create("btn_gray.png");
    // Without the picture these sizes stand in, so the widget still has a hit area and a place for
    // its text.
    engine::Size plate{kLabelWidth, kLabelHeight};
    if (m_background) {
        m_background->setxas3(0);
        m_background->setyas3(0);
        addChild(m_background, 0);
        plate = m_background->getContentSize();
    }
    SetRealSize(plate);
    WQLabel* label = TextFieldManager::createCommonText(kLabelWidth, kLabelHeight, "", TextFieldManager::DEFAULT_FONT,
                                                        24, TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    TextFieldManager::initTextStyle(label, "subpanelhighlightsmall");
    // A plate 200 wide puts the label at (200 - 170) / 2 = 15.
    label->setxas3((plate.width - kLabelWidth) / 2);
    label->setyas3((plate.height - kLabelHeight) / 2);
    return label;
}

void MiJiDaoJiShiBtnUI::expiredAtStart() {
    postTimeUp();
    // The first post goes out while the owner is still inside `create` and holds no pointer to
    // this countdown; the second lets it find and remove the finished one.
    scheduleOnce(&MiJiDaoJiShiBtnUI::postAgain, 0.01f);
}

void MiJiDaoJiShiBtnUI::postAgain(float /*dt*/) { postTimeUp(); }

void MiJiDaoJiShiBtnUI::timeUp() { postTimeUp(); }
