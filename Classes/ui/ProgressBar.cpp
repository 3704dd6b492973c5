/*
 * Shows a value as a share of a bar and reports to a callback once the fill has settled.
 * wqviewinit creates the callback container, so it has to run before refresh. refresh stores the
 * new pair, then either sets the fill directly or hands over to startTween; tweenEnded chains one
 * leg after another until m_fullPasses runs out and only then calls back. m_tween holds a retained
 * reference while a leg is pending.
 */
#include "ui/ProgressBar.h"

#include <cmath>

#include "core/WQCallbackContainer.h"
#include "engine/action/Actions.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "ui/OldTextureChanger.h"
#include "ui/TextFieldManager.h"
#include "ui/UiGeometry.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

constexpr engine::Color3B kLabelColor{255, 255, 255};

WQImage* placedImage(const std::string& name) {
    WQImage* image = WQImage::create(name);
    if (image) {
        image->setxas3(0);
        image->setyas3(0);
    }
    return image;
}

}  // namespace

ProgressBar* ProgressBar::create(const std::string& fill, const std::string& background, const std::string& front) {
    auto* bar = new ProgressBar();
    bar->m_fillName = fill;
    bar->m_backgroundName = background;
    bar->m_frontName = front;
    return finishCreate(bar);
}

ProgressBar::~ProgressBar() {
    stopTween();
    engine::safeRelease(m_callback);
}

void ProgressBar::wqviewinit() {
    // The container is not a child node, so the bar keeps its own reference and releases it in the
    // destructor.
    m_callback = WQCallbackContainer::create();
    m_callback->retain();

    m_background = placedImage(m_backgroundName);
    if (m_background) {
        // Z orders 0 to 3 stack background, fill, front and label, so a label added much later
        // still lands on top.
        addChild(m_background, 0);
        SetRealSize(m_background->getContentSize());
    }

    engine::Sprite* fillSprite =
        engine::Sprite::createWithSpriteFrameName(OldTextureChanger::GetImageChangeTexture(m_fillName));
    // Without the fill's frame m_fill stays null, and refresh then answers at once even when asked
    // to animate.
    m_fill = fillSprite ? engine::ProgressTimer::create(fillSprite) : nullptr;
    if (m_fill) {
        m_fill->setType(engine::ProgressTimerType::Bar);
        m_fill->setMidpoint({0, 1});
        // A change rate of 1 in x and 0 in y keeps the full height and grows only the width,
        // starting at midpoint x 0.
        m_fill->setBarChangeRate({1, 0});
        m_fill->setPercentage(0);
        const engine::Size size = m_fill->getContentSize();
        m_fill->setPosition(ui_geometry::centredPositionX(0, size.width),
                            ui_geometry::centredPositionY(0, size.height));
        addChild(m_fill, 1);
    }

    if (!m_frontName.empty()) {
        m_front = placedImage(m_frontName);
        if (m_front) addChild(m_front, 2);
    }
}

float ProgressBar::percentOf(float current, float maximum) {
    // NaN and infinite input also gives 0. Otherwise 30 of 40 gives 75, while 50 of 40 gives 125
    // and is cut to 100.
    if (!(maximum > 0) || !std::isfinite(current) || !std::isfinite(maximum)) return 0;
    const float percent = current / maximum * 100.0f;
    return percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

float ProgressBar::getPercentage() const { return m_fill ? m_fill->getPercentage() : 0; }

void ProgressBar::refresh(float current, float maximum, engine::Object* target, engine::SelCallFuncO selector,
                          float duration, engine::Object* object, bool animated, int fullPasses) {
    // Stored before the comparison because an unchanged pair still has to answer this caller.
    m_callback->setCallBackFunc(target, selector, object);
    if (current != m_current || maximum != m_maximum) {
        m_current = current;
        m_maximum = maximum;
        m_duration = duration > 0 ? duration : 0;
        m_animated = animated;
        m_fullPasses = fullPasses > 0 ? fullPasses : 0;
        if (animated && m_fill) {
            startTween();
            return;
        }
        // A tween left running would overwrite the percentage set on the next line.
        stopTween();
        if (m_fill) m_fill->setPercentage(percentOf(current, maximum));
    }
    m_callback->useCallback(m_callback->callbackObject());
}

void ProgressBar::startTween() {
    stopTween();
    // Each leg lasts m_duration. For 30 of 40 with two full passes from 50 percent, the legs are
    // 50 to 100, 0 to 100 and 0 to 75.
    const float to = m_fullPasses > 0 ? 100.0f : percentOf(m_current, m_maximum);
    auto* tween =
        engine::Sequence::create({engine::ProgressFromTo::create(m_duration, m_fill->getPercentage(), to),
                                  engine::CallFunc::create(this, engine::callfunc(&ProgressBar::tweenEnded))});
    m_tween = m_fill->runAction(tween);
    if (m_tween) m_tween->retain();
}

void ProgressBar::tweenEnded() {
    // The finished sequence is dropped by the action manager once this call returns.
    engine::safeRelease(m_tween);
    // The counter goes below 0 only after the leg to the real value, so a start value of 0 means
    // exactly one leg.
    --m_fullPasses;
    if (m_fullPasses >= 0) {
        m_fill->setPercentage(0);
        startTween();
        return;
    }
    m_fullPasses = 0;
    m_callback->useCallback(m_callback->callbackObject());
}

void ProgressBar::stopTween() {
    if (!m_tween) return;
    if (m_fill) m_fill->stopAction(m_tween);
    engine::safeRelease(m_tween);
}

void ProgressBar::setLabel(const std::string& text) {
    // The m_label test lets a first call with empty text still create the label, as m_labelText
    // starts empty too.
    if (m_label && text == m_labelText) return;
    m_labelText = text;
    if (!m_label) {
        const engine::Size box = m_background ? m_background->getContentSize() : engine::Size{};
        m_label =
            WQLabel::create(box.width, box.height, text, TextFieldManager::DEFAULT_FONT, 20, kLabelColor, false, true);
        m_label->setxas3(0);
        m_label->setyas3(0);
        addChild(m_label, 3);
        return;
    }
    m_label->setString(text);
}
