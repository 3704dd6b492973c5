/*
 * Runs queued texts across a clipped band, one at a time. Starting takes the first text from the
 * queue, and the end of each scroll calls the same step again, so the chain feeds itself until the
 * queue is empty. Texts queued during a scroll are therefore picked up without another start.
 */
#include "ui/AutoScrollMsgBar.h"

#include "core/ArrayFactory.h"
#include "core/DesignSize.h"
#include "core/WQEvent.h"
#include "engine/action/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/scene/ClippingNode.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"

namespace {

constexpr engine::Color3B kTextColor{255, 238, 134};
constexpr const char* kMaskFrame = "cardmask.png";

}  // namespace

AutoScrollMsgBar* AutoScrollMsgBar::create(float width, float height) {
    auto* bar = new AutoScrollMsgBar();
    bar->m_width = width;
    bar->m_height = height;
    return finishCreate(bar);
}

AutoScrollMsgBar::~AutoScrollMsgBar() { engine::safeRelease(m_queue); }

void AutoScrollMsgBar::wqviewinit() {
    // Retained here and released in the destructor, so the queue lives as long as the bar.
    m_queue = engine::Array::create();
    m_queue->retain();

    m_mask = MaskImage::create(kMaskFrame, design_size::kWidth, design_size::kHeight, 0.6f, false);
    if (m_mask) {
        addChild(m_mask);
        m_mask->enableLock(false);
        // The mask is created at full design size, so these factors shrink it to the bar's own
        // width and height.
        m_mask->setScaleX(m_width / design_size::kWidth);
        m_mask->setScaleY(m_height / design_size::kHeight);
        m_mask->setPosition(m_width / 2, 0);
    }

    m_label = TextFieldManager::createCommonText(0, 0, "", TextFieldManager::DEFAULT_FONT, 22, kTextColor);
    m_label->setColor(kTextColor, true);
    m_label->setautoSize(1);
    m_label->sethAlign(engine::TextHAlignment::Left);
    m_label->setvAlign(engine::TextVAlignment::Center);
    m_label->setPosition(m_width, 0);
    // The text scrolls in from beyond the band and out past it: only the band shows it.
    engine::Node* window = engine::Node::create();
    // With its origin at the lower left and half the height below zero, the window is centred on y
    // 0, the line the text runs along.
    window->setAnchorPoint({0, 0});
    window->setPosition(0, -m_height / 2);
    window->setContentSize({m_width, m_height});
    engine::ClippingNode* clip = engine::ClippingNode::create(window);
    clip->addChild(m_label);
    addChild(clip);

    setContentSize({m_width, m_height});
}

void AutoScrollMsgBar::addText(const std::string& text) {
    if (m_queue) m_queue->add(engine::String::create(text));
}

std::size_t AutoScrollMsgBar::getQueuedCount() const { return m_queue ? m_queue->count() : 0; }

void AutoScrollMsgBar::startShow() {
    if (m_showing) return;
    showNext();
}

void AutoScrollMsgBar::showNext() {
    auto* next = engine::as<engine::String>(ArrayFactory::shift(m_queue));
    if (!next) {
        // Cleared before the notice goes out, so a listener that queues more text and calls
        // startShow is not turned away by the running check.
        m_showing = false;
        WQEvent::dispatchEvent(WQEvent::create(CLOSE));
        return;
    }
    m_label->setString(next->getString());
    // Both ends lie half a text width outside the band. For a band 400 wide and a text 101 wide,
    // the halved integer is 50, so x runs from 450 to -50.
    const int textWidth = static_cast<int>(m_label->getTextWidth());
    const float y = m_label->getPositionY();
    m_label->setPosition(static_cast<float>(textWidth / 2) + m_width, y);
    m_showing = true;
    m_label->stopAllActions();
    m_label->runAction(
        engine::Sequence::create({engine::MoveTo::create(kScrollSeconds, {-static_cast<float>(textWidth / 2), y}),
                                  engine::CallFunc::create(this, engine::callfunc(&AutoScrollMsgBar::showNext))}));
}
