/*
 * Lays out a talk step in two stages: wqviewinit builds the dim, the panel and the two texts at
 * once, and onGuideSheet adds the animation, picture and portrait when the "guide" sheet reports
 * back. Touches are registered on entering the stage and dropped on leaving it or by endTouches. A
 * touch is claimed when it begins, and the click event is posted only when its end passes the base
 * class's check.
 */
#include "ui/GuideTalkUI.h"

#include "core/DesignSize.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "ui/MaskImage.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
constexpr float kPanelWidth = 636;
constexpr float kPanelHeight = 250;
constexpr float kDim = 0.65f;
constexpr int kFontSize = 26;
constexpr float kInset = 20;
// The text starts under the speaker line (the 40 of the layout would touch it).
constexpr float kTextTop = 54;
// Negative orders put the dim and then the portrait behind the panel and texts, which use the
// default order. This also holds for the portrait, although it is added last.
constexpr int kDimZ = -2;
constexpr int kPortraitZ = -1;
// A picture 300 high gets (720 - 300) / 2 = 210 as its distance from the top of the screen.
constexpr float kPictureBand = 720;  // the picture is centred in the top of the screen
constexpr float kPortraitX = 370;
constexpr float kPortraitTopY = 656;  // engine coordinates: the portrait's top edge
constexpr const char* kArmature = "UI";
constexpr const char* kMovement = "dianji";
}  // namespace

GuideTalkUI* GuideTalkUI::create(const std::string& talker, const std::string& text, const std::string& portraitId,
                                 const std::string& pictureId) {
    auto* talk = new GuideTalkUI();
    talk->m_talker = talker;
    talk->m_text = text;
    talk->m_portraitId = portraitId;
    talk->m_pictureId = pictureId;
    return finishCreate(talk);
}

void GuideTalkUI::wqviewinit() {
    // The whole screen: at 0 x 0 no tap would ever land and the tutorial would stall.
    setContentSize({design_size::kWidth, design_size::kHeight});
    SetRealSize({design_size::kWidth, design_size::kHeight});
    if (MaskImage* dim =
            MaskImage::create(WQImage::PLACEHOLDER_FRAME, design_size::kWidth, design_size::kHeight, kDim, false)) {
        dim->setxas3(0);
        dim->setyas3(0);
        addChild(dim, kDimZ);
        // The overlay claims every touch itself; the dim only draws.
        dim->enableLock(false);
    }
    // Centres the panel across the screen and rests it on the bottom edge; the texts are placed
    // relative to this corner.
    const float panelX = (design_size::kWidth - kPanelWidth) / 2;
    const float panelY = design_size::kHeight - kPanelHeight;
    if (WQScale9Image* panel = WQScale9Image::createScaleImage("scale_bg_6.png", kPanelWidth, kPanelHeight)) {
        panel->setxas3(panelX);
        panel->setyas3(panelY);
        addChild(panel);
    }
    const std::string speaker = m_talker + TextManager::getInstance()->getTextByTid("tqd_267");
    WQLabel* name = WQLabel::create(200, 30, speaker, TextFieldManager::DEFAULT_FONT, kFontSize,
                                    TextFieldManager::DEFAULT_BLACK_TEXT_COLOR, false, false);
    name->sethAlign(engine::TextHAlignment::Left);
    name->setvAlign(engine::TextVAlignment::Top);
    name->setxas3(panelX + kInset);
    name->setyas3(panelY + kInset);
    addChild(name);
    // The line gets 70 percent of the panel's width, 445.2 of 636, and half its height, 125 of
    // 250. From kTextTop it therefore ends 179 below the panel's top.
    WQLabel* line = WQLabel::create(kPanelWidth * 0.7f, kPanelHeight / 2, m_text, TextFieldManager::DEFAULT_FONT,
                                    kFontSize, TextFieldManager::DEFAULT_BLACK_TEXT_COLOR, false, false);
    line->sethAlign(engine::TextHAlignment::Left);
    line->setvAlign(engine::TextVAlignment::Top);
    line->setxas3(panelX + kInset);
    line->setyas3(panelY + kTextTop);
    addChild(line);
    ResLoader::create()->load("guide", this, engine::callfuncO(&GuideTalkUI::onGuideSheet));
}

void GuideTalkUI::onGuideSheet(engine::Object* /*path*/) {
    // A second callback would stack another animation, picture and portrait on the first, so only
    // the first one builds.
    if (m_decorated) return;
    m_decorated = true;
    if (engine::Armature* finger = engine::Armature::create(kArmature)) {
        // Engine coordinates, counted up from the bottom, unlike the as3 setters used for the
        // pictures.
        finger->setPosition(400.0f, 40.0f);
        addChild(finger);
        finger->getAnimation()->play(kMovement);
    } else {
        engine::log("GuideTalkUI: no armature %s", kArmature);
    }
    // Both "0" and an empty id mean no picture; the portrait below is added either way.
    if (m_pictureId != "0" && !m_pictureId.empty()) {
        if (WQImage* picture = WQImage::create(m_pictureId)) {
            picture->setxas3((design_size::kWidth - picture->getwidth()) / 2);
            picture->setyas3((kPictureBand - picture->getheight()) / 2);
            addChild(picture);
        }
    }
    if (WQImage* portrait = WQImage::create("icon/hero/" + m_portraitId + ".png")) {
        portrait->setxas3(kPortraitX);
        // Turns the top edge from bottom-up into the top-down value the as3 setter expects.
        portrait->setyas3(design_size::kHeight - kPortraitTopY);
        // Over the dim and under the panel, which it stands on.
        addChild(portrait, kPortraitZ);
    }
}

void GuideTalkUI::onEnter() {
    WQLayer::onEnter();
    // endTouches is final: a later onEnter leaves the overlay without touches.
    if (!m_touchesEnded) registerTouch(getTouchPriority(), true);
}

void GuideTalkUI::onExit() {
    unregisterTouch();
    WQLayer::onExit();
}

void GuideTalkUI::endTouches() {
    m_touchesEnded = true;
    unregisterTouch();
}

bool GuideTalkUI::onTouchBegan(engine::Touch* touch) {
    // The base class sees the touch first, but its answer is ignored: the overlay claims the touch
    // whatever it returns.
    WQLayer::onTouchBegan(touch);
    return true;
}

void GuideTalkUI::onTouchEnded(engine::Touch* touch) {
    // An end that fails this check posts nothing, so the step stays until another tap.
    if (!NeedReactTouchEnd(touch)) return;
    WQEvent::dispatchEvent(WQEvent::create(click, engine::Array::create()));
}
