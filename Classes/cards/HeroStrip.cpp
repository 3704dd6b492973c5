/*
 * Builds the common frame of a horizontal icon strip: a board, two arrows and a scrolling list
 * between them. Derived classes call buildFrame() for the fixed parts and placeList() to put in
 * their icons; the arrows act on whatever list is current, so the list can be replaced without
 * wiring them again.
 */
#include "cards/HeroStrip.h"

#include "engine/base/Array.h"
#include "ui/List.h"
#include "ui/WQButton.h"
#include "ui/WQScale9Image.h"

namespace {

constexpr int kListWidth = 534;
constexpr float kListX = 48;
constexpr float kArrowY = 39;
constexpr float kArrowInset = 10;
constexpr float kBoardHeight = 120;

}  // namespace

void HeroStrip::buildFrame() {
    // Sized to the strip: the same picture is a whole page's board elsewhere.
    if (WQScale9Image* board = WQScale9Image::createScaleImage("diban_hero.png", WIDTH, kBoardHeight)) {
        board->setxas3(0);
        board->setyas3(0);
        addChild(board);
    }
    m_prevButton = WQButton::create("btn_left_up.png");
    m_prevButton->setxas3(kArrowInset);
    m_prevButton->setyas3(kArrowY);
    m_nextButton = WQButton::create("btn_right_up.png");
    // Right-aligned from the picture's own width: a 40 wide arrow lands at 631 - 40 - 10 = 581.
    m_nextButton->setxas3(WIDTH - m_nextButton->getwidth() - kArrowInset);
    m_nextButton->setyas3(kArrowY);
    for (WQButton* arrow : {m_prevButton, m_nextButton}) {
        arrow->addTargetWithActionForControlEvents(this, engine::controlSelector(&HeroStrip::onArrow),
                                                   engine::ControlEvent::kTouchUpInside);
        addChild(arrow, 1);
    }
}

void HeroStrip::placeList(engine::Array* icons, int height, float y, engine::Object* target,
                          engine::SelCallFuncO selector) {
    // The old list leaves the strip first, so two lists never overlap after a refill.
    if (m_list) m_list->removeFromParentAndCleanup(true);
    m_list = List::create(icons, kListWidth, height, 0, 0, engine::Size{kCell, kCell}, target, selector, true, true);
    m_list->setxas3(kListX);
    m_list->setyas3(y);
    addChild(m_list);
}

void HeroStrip::onArrow(engine::Object* sender, engine::ControlEvents /*event*/) {
    // The arrows exist before a list does, so a tap may come with nothing to scroll.
    if (!m_list) return;
    if (sender == m_prevButton)
        m_list->right();
    else
        m_list->lift();
}
