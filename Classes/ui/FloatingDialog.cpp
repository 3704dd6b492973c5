/*
 * Builds a toast sized to its text, times its stay and runs a stored callback. wqviewinit measures
 * the label first, derives the layer's size from it and then centres the label and the background.
 * startSuspend schedules suspendEnd, which only posts FLOATING_END, so an observer has to call
 * useCallback and remove the toast.
 */
#include "ui/FloatingDialog.h"

#include <algorithm>

#include "core/WQCallbackContainer.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
constexpr float kMinWidth = 284;
constexpr float kMinHeight = 50;
// Every text keeps this much room on each side, whatever its length; one line of the toast's
// size fits the minimum height with it.
constexpr float kPadX = 40;
constexpr float kPadY = 14;
const engine::Rect kBackgroundInsets{122, 10, 40, 34};
}  // namespace

FloatingDialog::FloatingDialog() { m_callback = new WQCallbackContainer(); }

FloatingDialog::~FloatingDialog() {
    m_callback->clearCallback();
    engine::safeRelease(m_callback);
}

FloatingDialog* FloatingDialog::create(const std::string& text) {
    auto* toast = new FloatingDialog();
    toast->m_text = text;
    toast->m_stayTime = kDefaultStayTime;
    return finishCreate(toast);
}

// A text of 100 x 24 gives max(284, 180) by max(50, 52), so 284 x 52; a text 300 wide gives a
// width of 380.
engine::Size FloatingDialog::backgroundSize(const engine::Size& textSize) {
    return {std::max(kMinWidth, textSize.width + 2 * kPadX), std::max(kMinHeight, textSize.height + 2 * kPadY)};
}

void FloatingDialog::wqviewinit() {
    m_label = TextFieldManager::createCommonText(0, 0, m_text, TextFieldManager::DEFAULT_FONT, 20,
                                                 TextFieldManager::WHITE_TEXT_COLOR);
    m_label->setvAlign(engine::TextVAlignment::Center);
    const engine::Size textSize{m_label->getTextWidth(), m_label->getTextHeight()};
    // Without the background's frame the layer stays exactly as big as the text, with no padding
    // and no minimum size.
    engine::Size size = textSize;
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(BACKGROUND_FRAME)) {
        size = backgroundSize(textSize);
        m_background =
            WQScale9Image::createWithTexture(BACKGROUND_FRAME, size.width, size.height, 1.0f, kBackgroundInsets);
    }
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    const engine::Point centre{size.width / 2, size.height / 2};
    if (m_background) {
        m_background->setPosition(centre);
        addChild(m_background, 0);
    }
    m_label->setPosition(centre);
    addChild(m_label, 1);
}

void FloatingDialog::setCallback(engine::Object* target, engine::SelCallFuncO selector, engine::Object* object) {
    m_callback->setCallBackFunc(target, selector, object);
}

void FloatingDialog::useCallback() {
    if (!m_callback->getCallbackSelector()) return;
    // The callback may remove the toast or let go of the object, so both are held until the call
    // is over and the stored callback is cleared.
    engine::RetainGuard keep(this);
    engine::Object* object = m_callback->callbackObject();
    engine::RetainGuard keepObject(object);
    m_callback->useCallback(object);
    m_callback->clearCallback();
}

// The stay time is read at this moment, so setStayTime has to come first; a later change does not
// move a timer already started.
void FloatingDialog::startSuspend() { scheduleOnce(&FloatingDialog::suspendEnd, m_stayTime); }

void FloatingDialog::suspendEnd(float /*dt*/) {
    engine::NotificationCenter::getInstance()->postNotification(FLOATING_END, this);
}
