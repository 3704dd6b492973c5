/*
 * Builds a picture button and swaps its picture later. Names go through OldTextureChanger, except
 * in setBgImg, and then through pictureFor, which picks between an asset file and a sprite frame.
 * create puts an empty background in place of a missing picture, while showPicture keeps the
 * current one. Placement converts between as3 corners and the node's centre with the size of the
 * moment, so the size has to be set first.
 */
#include "ui/WQButton.h"

#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/List.h"
#include "ui/OldTextureChanger.h"
#include "ui/TextFieldManager.h"
#include "ui/UiGeometry.h"

namespace {

/// The 9-slice of a frame, or of an asset file when the name holds "/"; null when missing.
engine::Scale9Sprite* pictureFor(const std::string& name) {
    // A refused path comes back as null just like a missing frame, so callers need one check.
    if (name.find('/') != std::string::npos)
        return OldTextureChanger::isAssetPathAllowed(name) ? engine::Scale9Sprite::create(name) : nullptr;
    return engine::Scale9Sprite::createWithSpriteFrameName(name);
}

}  // namespace

WQButton* WQButton::create(const std::string& up, const std::string& /*down*/, const std::string& /*disabled*/) {
    const std::string picture = OldTextureChanger::GetImageChangeTexture(up);
    engine::Scale9Sprite* background = pictureFor(picture);
    if (!background) {
        engine::log("WQButton: no picture %s; the button is empty", picture.c_str());
        background = engine::Scale9Sprite::create();
    }
    engine::Label* title = engine::Label::create("", TextFieldManager::DEFAULT_FONT, kTitleSize);
    title->setColor(kTitleColor);

    auto* button = new WQButton();
    // The new object is still owned here, so a failed start must release it; autorelease comes
    // only once nothing can fail.
    if (!button->initWithTitleAndBackground(title, background)) {
        button->release();
        return nullptr;
    }
    button->m_imageNames = {picture};
    button->setPreferredSize(OldTextureChanger::getTextSize(picture));
    button->setxas3(0.0f);
    button->setyas3(0.0f);
    button->autorelease();
    return button;
}

WQButton* WQButton::create(const std::vector<std::string>& imageNames) {
    WQButton* button = create(imageNames.empty() ? std::string() : imageNames.front());
    // Replaces the one completed name stored by create with the raw list, which setCurrentFrame
    // completes itself. After an empty list every index is refused.
    if (button) button->m_imageNames = imageNames;
    return button;
}

bool WQButton::onTouchBegan(engine::Touch* touch) {
    // Refusing before the base class runs leaves the touch unclaimed, so it can reach what lies
    // beside the list.
    if (m_onlyWhereShown && touch && !List::isPointShown(this, touch->getLocation())) return false;
    return engine::ControlButton::onTouchBegan(touch);
}

bool WQButton::showPicture(const std::string& name) {
    engine::Scale9Sprite* background = pictureFor(name);
    if (!background) return false;
    setBackgroundForState(background, engine::ControlState::Normal);
    // The position stays, so the centre holds and the as3 corner moves when the sizes differ: from
    // 100 to 60 wide, getxas3 grows by 20.
    setPreferredSize(background->getOriginalSize());
    return true;
}

void WQButton::setCurrentFrame(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_imageNames.size()) {
        engine::log("WQButton: no image %d among %zu", index, m_imageNames.size());
        return;
    }
    showPicture(OldTextureChanger::GetImageChangeTexture(m_imageNames[static_cast<std::size_t>(index)]));
}

void WQButton::setBgImg(const std::string& name) { showPicture(name); }

void WQButton::setupState(const std::string& name) { setBgImg(OldTextureChanger::GetImageChangeTexture(name)); }

void WQButton::setdownState(const std::string& name) { setBgImg(OldTextureChanger::GetImageChangeTexture(name)); }

bool WQButton::isVisible() const { return ui_geometry::visibleUpTheChain(*this); }

void WQButton::setxas3(float x) {
    setPositionX(ui_geometry::centredPositionX(x, getwidth()));
    m_xPlaced = true;
}

void WQButton::setyas3(float y) {
    setPositionY(ui_geometry::centredPositionY(y, getheight()));
    m_yPlaced = true;
}

float WQButton::getxas3() const { return ui_geometry::centredAs3X(getPositionX(), getwidth()); }

float WQButton::getyas3() const { return ui_geometry::centredAs3Y(getPositionY(), getheight()); }
