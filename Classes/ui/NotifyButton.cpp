/*
 * Makes a button whose look comes from one sprite frame and passes its badge calls on to a
 * NotifyBadge member. Creation prepares the background and the caption first, because the button
 * is initialised from both.
 */
#include "ui/NotifyButton.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "ui/TextFieldManager.h"

NotifyButton* NotifyButton::create(const std::string& image, const std::string& title, const std::string& /*unused*/) {
    engine::Scale9Sprite* background = engine::Scale9Sprite::createWithSpriteFrameName(image);
    // A missing frame is replaced by an empty 9-slice, so creation carries on and the size below
    // still has a background to be read from.
    if (!background) {
        engine::log("NotifyButton: no frame %s; the button is empty", image.c_str());
        background = engine::Scale9Sprite::create();
    }
    engine::Label* caption = engine::Label::create(title, TextFieldManager::DEFAULT_FONT, kTitleSize);
    caption->setColor(kTitleColor);

    auto* button = new NotifyButton();
    if (!button->initWithTitleAndBackground(caption, background)) {
        button->release();
        return nullptr;
    }
    button->setPreferredSize(background->getOriginalSize());
    button->setImage(image);
    return static_cast<NotifyButton*>(button->autorelease());
}

void NotifyButton::showNotify(const std::string& text) { m_badge.show(this, text, NotifyBadge::Corner::TopLeft, 0, 0); }

// Goes through the text overload, so both forms share one corner and z order.
void NotifyButton::showNotify(int count) { showNotify(std::to_string(count)); }

void NotifyButton::hideNotify() { m_badge.hide(); }
