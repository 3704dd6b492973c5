/*
 * Builds the layers that the catching game puts on screen and reports back when the player or an
 * animation finishes with one. The create functions pass a new layer through finishCreate, give
 * null if that fails, and then hang pictures, labels or an armature on it. The start screen and
 * the countdown answer through a OnceCallback, while the result popup posts a notification
 * carrying its array. The info bar holds its own counters and rewrites its labels after each
 * update. Two coordinate systems meet here: as3 positions count y down from the top, plain node
 * positions count it up from the bottom, so plain positions are written as design_size::kHeight -
 * y.
 */
#include "rewards_shop/JieYuanBaoViews.h"

#include "core/DesignSize.h"
#include "engine/action/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Touch.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "rewards_shop/HuodongCommon.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace jieyuanbao {
namespace {
constexpr float kDim = 0.6f;
constexpr engine::Color3B kInfoColour{255, 248, 186};
constexpr engine::Color3B kInfoStroke{66, 16, 16};
// The popup's figures stand on its light paper: white would not read there.
constexpr engine::Color3B kResultColour{165, 53, 0};

// Covers the design area with a dimming picture. If the mask can't be created the parent simply
// stays undimmed.
void addMask(WQLayer* parent) {
    if (MaskImage* mask = MaskImage::create("cardmask.png", design_size::kWidth, design_size::kHeight, kDim, false)) {
        mask->setxas3(0);
        mask->setyas3(0);
        // The layer above takes the touches; the dim only draws.
        mask->enableLock(false);
        parent->addChild(mask);
    }
}

// An as3 position names the picture's top-left corner, so half its size is taken off to put its
// centre at (x, y). A 200 by 100 picture centred at (300, 400) gets (200, 350). When the frame
// can't be loaded nothing is added and the result is null, which callers that keep the pointer
// must check.
WQImage* centredAt(WQLayer* parent, const std::string& frame, float x, float y) {
    WQImage* picture = WQImage::create(frame);
    if (!picture) return nullptr;
    picture->setxas3(x - picture->getwidth() / 2);
    picture->setyas3(y - picture->getheight() / 2);
    parent->addChild(picture);
    return picture;
}
}  // namespace

// The target is held weakly, so a waiting callback doesn't keep its target alive. A second call
// replaces the pair and arms the callback again.
void OnceCallback::set(engine::Object* target, engine::SelCallFuncO selector) {
    m_target.reset(target);
    m_selector = selector;
}

// Does nothing when no pair is set, when it has already run, or when the target is gone.
void OnceCallback::run() {
    engine::Object* target = m_target.get();
    const engine::SelCallFuncO selector = m_selector;
    // The pair is cleared before the call, so a nested run() finds nothing to do. The called
    // method may also destroy the layer that owns this callback, so no member may be touched after
    // the call.
    m_target.reset();
    m_selector = nullptr;
    if (target && selector) (target->*selector)(nullptr);
}

// Callers pass kLoopAsExported for the lasting animations and 0 for those whose Complete event
// they wait for. The armature is already playing when it is returned, and callers may then move it
// or attach a movement handler.
engine::Armature* playLaojin(WQLayer* parent, const std::string& movement, int loop) {
    engine::Armature* armature = engine::Armature::create(ARMATURE);
    if (!armature) {
        engine::log("jieyuanbao: no armature %s for %s", ARMATURE, movement.c_str());
        return nullptr;
    }
    // A layer's own origin is its bottom-left corner, a screen height below the point its as3
    // position sets: an armature left at (0, 0) would play off the screen.
    armature->setPosition(0, design_size::kHeight);
    parent->addChild(armature);
    armature->getAnimation()->play(movement, loop);
    return armature;
}

// --- start screen and countdown ------------------------------------------------------------------

StartUI* StartUI::create(engine::Object* target, engine::SelCallFuncO selector) {
    // The mask goes in first so that the logo and the button animation are drawn over it. The logo
    // pointer may stay null, which the touch code allows for.
    auto* layer = finishCreate(new StartUI());
    if (!layer) return nullptr;
    layer->m_done.set(target, selector);
    addMask(layer);
    layer->m_logo = centredAt(layer, "logo.png", design_size::kWidth / 2, design_size::kHeight / 2);
    // This replaces the origin position set by playLaojin with as3 (488, 382). The armature is
    // decoration as far as touches go: the hit test looks at the logo's rectangle.
    if (engine::Armature* button = playLaojin(layer, "anniu", engine::ArmatureAnimation::kLoopAsExported))
        button->setPosition(488, design_size::kHeight - 382);
    return layer;
}

void StartUI::onEnter() {
    WQLayer::onEnter();
    // Above the steering layer, which shares the game's priority.
    unregisterTouch();
    registerTouch(getTouchPriority() - 1, true);
}

bool StartUI::onTouchBegan(engine::Touch* touch) {
    // The whole screen is shielded; only the logo starts.
    return touch && isRunning() && isVisible();
}

// The place where the finger lifts decides, not where it went down: a press that begins elsewhere
// and ends on the logo counts as a tap.
void StartUI::onTouchEnded(engine::Touch* touch) {
    if (touch && m_logo && m_logo->getRect().containsPoint(touch->getLocation())) tapLogo();
}

// A second tap has no effect, because m_done empties itself on the first run.
void StartUI::tapLogo() { m_done.run(); }

DaoJiShiUI* DaoJiShiUI::create(engine::Object* target, engine::SelCallFuncO selector) {
    auto* layer = finishCreate(new DaoJiShiUI());
    if (!layer) return nullptr;
    layer->m_done.set(target, selector);
    engine::Armature* armature = playLaojin(layer, "kaishi", 0);
    // Without an armature no Complete event would ever arrive and the countdown would hang. A
    // zero-delay schedule ends it instead, and it does so after create() has returned, so the
    // owner has its pointer before the callback fires.
    if (armature)
        armature->getAnimation()->setMovementEventCallFunc(layer,
                                                           engine::movementEventSelector(&DaoJiShiUI::onMovement));
    else
        layer->scheduleOnce(&DaoJiShiUI::onNoArmature, 0);
    return layer;
}

void DaoJiShiUI::onMovement(engine::Armature* /*armature*/, engine::MovementEventType type,
                            const std::string& /*name*/) {
    // Other movement events are ignored, and a repeated Complete is harmless because the callback
    // runs once.
    if (type == engine::MovementEventType::Complete) finish();
}

// --- boat, marker, waves -----------------------------------------------------------------------

ChuanUI* ChuanUI::create() {
    auto* layer = finishCreate(new ChuanUI());
    if (layer) playLaojin(layer, "chuandong", engine::ArmatureAnimation::kLoopAsExported);
    return layer;
}

ChuDianUI* ChuDianUI::create(ChuanUI* /*boat*/) {
    auto* layer = finishCreate(new ChuDianUI());
    if (layer)
        if (WQImage* dot = WQImage::create("dian.png")) {
            // Centres the dot on the layer's own origin, so whoever moves the layer places the
            // dot's middle rather than its corner.
            dot->setxas3(-dot->getwidth() / 2);
            dot->setyas3(-dot->getheight() / 2);
            layer->addChild(dot);
        }
    return layer;
}

LangHuaUI::Row LangHuaUI::rowOf(const std::string& name) {
    static constexpr Row kRows[] = {
        {"langhua1", 109, 826, true, 20, 80},
        {"langhua2", 178, 826, false, 10, -40},
        {"langhua3", 223, 826, true, 5, 20},
    };
    for (const Row& row : kRows)
        if (name == row.name) return row;
    // An unknown name gets zero offsets, so a picture that does exist under that name is shown but
    // stands still.
    return Row{"", 0, 0, false, 0, 0};
}

// If the picture is missing the layer is still returned, but empty, and both getPicture() and
// getSwayHolder() give null.
LangHuaUI* LangHuaUI::create(const std::string& name) {
    auto* layer = finishCreate(new LangHuaUI());
    if (!layer) return nullptr;
    layer->m_row = rowOf(name);
    layer->m_picture = WQImage::create(name + ".png");
    if (!layer->m_picture) return layer;
    const Row& row = layer->m_row;
    // A move sets both coordinates: the sway moves a holder, the bob the picture in it, so the
    // two add up.
    layer->m_sway = WQLayer::create();
    layer->addChild(layer->m_sway);
    layer->m_picture->setxas3(row.rightAligned ? design_size::kWidth - row.width : 0);
    layer->m_picture->setyas3(0);
    layer->m_sway->addChild(layer->m_picture);
    using engine::MoveBy;
    // MoveBy is relative, so each pair of moves must cancel out or the wave would drift away over
    // the repeats. For langhua1 the picture goes down 20 and back up 20 every 0.6 s.
    layer->m_picture->runAction(engine::RepeatForever::create(
        engine::Sequence::create({MoveBy::create(0.3f, {0, -row.bob}), MoveBy::create(0.3f, {0, row.bob})})));
    // One sway takes 4 s. A positive value starts to the right and a negative one to the left, so
    // langhua2 with -40 moves against its two neighbours.
    layer->m_sway->runAction(engine::RepeatForever::create(
        engine::Sequence::create({MoveBy::create(2.0f, {row.sway, 0}), MoveBy::create(2.0f, {-row.sway, 0})})));
    return layer;
}

// --- effects and floating numbers -------------------------------------------------------------

void EffectUI::play(const char* movement, float x, float y) {
    engine::Armature* armature = playLaojin(this, movement, 0);
    if (!armature) return;
    armature->setPosition(x, design_size::kHeight - y);
    armature->getAnimation()->setMovementEventCallFunc(this, engine::movementEventSelector(&EffectUI::onMovement));
}

void EffectUI::onMovement(engine::Armature* armature, engine::MovementEventType type, const std::string& /*name*/) {
    // Finished armatures would otherwise pile up in this layer, which stays in place between
    // effects.
    if (type == engine::MovementEventType::Complete && armature) armature->removeFromParentAndCleanup(true);
}

GoodUI* GoodUI::create() { return finishCreate(new GoodUI()); }
BoomUI* BoomUI::create() { return finishCreate(new BoomUI()); }

PiaoZiUI* PiaoZiUI::create(int number) {
    auto* layer = finishCreate(new PiaoZiUI());
    if (!layer) return nullptr;
    // The sign is stripped from the text instead of negating the number, which also works for the
    // smallest int. -15 gives the frames jian, piaozi1, piaozi5; 5 gives jia, piaozi5; zero counts
    // as positive.
    std::string digits = std::to_string(number);
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    layer->m_frames.emplace_back(negative ? "jian" : "jia");
    for (char d : digits) layer->m_frames.push_back(std::string("piaozi") + d);
    float x = 0, signWidth = 0, digitWidth = 0;
    for (std::size_t i = 0; i < layer->m_frames.size(); ++i) {
        WQImage* picture = WQImage::create(layer->m_frames[i]);
        // A frame without a picture is skipped but stays in m_frames, and later digits keep their
        // places, leaving a gap.
        if (!picture) continue;
        if (i == 0)
            signWidth = picture->getwidth();
        else if (digitWidth == 0)
            digitWidth = picture->getwidth();
        // The first digit picture that loads sets the spacing for the whole number, so the digits
        // are expected to be equally wide. With a sign 30 wide and digits 20 wide, the pictures of
        // -15 stand at 0, 30 and 50.
        x = i == 0 ? 0 : signWidth + static_cast<float>(i - 1) * digitWidth;
        picture->setxas3(x);
        picture->setyas3(0);
        layer->addChild(picture);
    }
    return layer;
}

// MoveTo is absolute and x is read at this moment, so the layer must be placed before the call; a
// later change of x would be overridden by the move.
void PiaoZiUI::piao() {
    runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.3f, {getPositionX(), design_size::kHeight - 560}), engine::RemoveSelf::create()}));
}

// --- info bar ----------------------------------------------------------------------------------

XinXiUI* XinXiUI::create() { return finishCreate(new XinXiUI()); }

void XinXiUI::wqviewinit() {
    static constexpr const char* kCaptions[] = {"tqd_270", "tqd_271", "tqd_272", "tqd_130", "tqd_273"};
    // Rows 0 to 2 run down the left side at y 10, 70 and 130; rows 3 and 4 run down the right at y
    // 10 and 70. Row 3 has a wider caption, yet both right-hand values start at kWidth - 140,
    // because x is worked back from the caption width.
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const bool right = i >= 3;
        const float captionWidth = i == 3 ? 200 : 110;
        const float x = right ? design_size::kWidth - captionWidth - 140 : 10;
        const float y = 10 + static_cast<float>(right ? i - 3 : i) * 60;
        WQLabel* caption = huodong::addLabel(this, captionWidth, 40, huodong::text(kCaptions[i]), 42, kInfoColour,
                                             engine::TextHAlignment::Left, x, y);
        caption->setStrokeInfo(kInfoStroke, 0, 0, 2, true);
        m_values[i] =
            huodong::addLabel(this, 140, 40, "", 42, kInfoColour, engine::TextHAlignment::Left, x + captionWidth, y);
    }
    redraw();
}

// The order of these texts must match the captions in wqviewinit, since both are tied to m_values
// by index alone.
void XinXiUI::redraw() {
    const std::string texts[] = {std::to_string(m_ingots), std::to_string(m_coins), std::to_string(m_score),
                                 std::to_string(m_secondsLeft),
                                 std::to_string(m_lives) + "/" + std::to_string(m_maxLives)};
    // Labels not yet created are skipped, so an early update still counts and appears with the
    // first redraw.
    for (std::size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i]) m_values[i]->setString(texts[i]);
}

void XinXiUI::updateYuanBao(int n) {
    m_ingots += n;
    redraw();
}
void XinXiUI::updateTongQian(int n) {
    m_coins += n;
    redraw();
}
void XinXiUI::updateJiFen(int n) {
    // The floor applies at each step, so a loss beyond zero isn't carried over: from 3, a change
    // of -5 gives 0, and +2 after that gives 2.
    m_score = std::max(0, m_score + n);
    redraw();
}
void XinXiUI::updateShengMing(int n) {
    // n is the number of lives lost, not a signed change: passing 1 turns 3/3 into 2/3.
    m_lives -= n;
    redraw();
}
void XinXiUI::updateShengYuShiJian(int n) {
    // n is the number of seconds that have passed, and the display stops at 0.
    m_secondsLeft = std::max(0, m_secondsLeft - n);
    redraw();
}

// --- result popup --------------------------------------------------------------------------------

JiangLiTuBiaoUI* JiangLiTuBiaoUI::create(const std::string& icon, const std::string& caption) {
    auto* layer = finishCreate(new JiangLiTuBiaoUI());
    if (!layer) return nullptr;
    float frameHeight = 0;
    // The order is the stacking order, with the icon last and on top. The tallest picture that
    // loads sets where the caption goes.
    for (const std::string& frame : {std::string("tubiaobg.png"), std::string("icon_bg.png"), icon})
        if (WQImage* picture = WQImage::create(frame)) {
            picture->setxas3(-picture->getwidth() / 2);
            picture->setyas3(-picture->getheight() / 2);
            layer->addChild(picture);
            frameHeight = std::max(frameHeight, picture->getheight());
        }
    WQLabel* label = huodong::addLabel(layer, 130, 30, caption, 24, TextFieldManager::WHITE_TEXT_COLOR,
                                       engine::TextHAlignment::Center, 0, 0);
    label->setStrokeInfo({0, 0, 0}, 0, 0, 2, true);
    // Below the frame, in the layer's as3 space like the pictures (a plain position would put it
    // a screen height lower).
    label->setxas3(-65);
    // With a tallest picture of 100 the caption starts at 54, four below the lower edge. The x of
    // -65 is half the label's width of 130, which centres it under the icon.
    label->setyas3(frameHeight / 2 + 4);
    return layer;
}

JiangLiUI* JiangLiUI::create(engine::Array* result) {
    auto* layer = finishCreate(new JiangLiUI());
    if (!layer) return nullptr;
    // A null result becomes an empty array, so getResult() and the closing notification have an
    // array to give.
    layer->m_result.reset(result ? result : engine::Array::create());
    // A missing entry, or one that isn't an Integer, reads as 0: for [12, 300] the score shown is
    // +0.
    auto value = [&](std::size_t i) {
        const auto* n = result && i < result->count() ? engine::as<engine::Integer>(result->objectAt(i)) : nullptr;
        return n ? n->getValue() : 0;
    };
    WQImage* bg = huodong::addPicture(layer, "jieshubg.png", 0, 0);
    // The fallback width keeps the title and the button centred when the background is missing. A
    // title 148 wide then lands at x 200.
    const float width = bg ? bg->getwidth() : 548;
    if (WQImage* title = WQImage::create("jianglijiesuan.png")) {
        title->setxas3((width - title->getwidth()) / 2);
        title->setyas3(20);
        layer->addChild(title);
    }
    const struct {
        const char* icon;
        const char* caption;
        int amount;
        float x;
    } kIcons[] = {{"yuanbao_icon", "tqd_31", value(0), 110}, {"tongqian_icon", "tqd_30", value(1), 330}};
    for (const auto& icon : kIcons) {
        JiangLiTuBiaoUI* cell = JiangLiTuBiaoUI::create(icon.icon, huodong::text(icon.caption));
        if (!cell) continue;
        cell->setPosition(icon.x, design_size::kHeight - 200);
        layer->addChild(cell);
        huodong::addLabel(layer, 100, 30, "+" + std::to_string(icon.amount), 22, kResultColour,
                          engine::TextHAlignment::Left, icon.x + 60, 185);
    }
    WQLabel* caption = huodong::addLabel(layer, 130, 30, huodong::text("tqd_268"), 24,
                                         TextFieldManager::WHITE_TEXT_COLOR, engine::TextHAlignment::Right, 120, 300);
    caption->setStrokeInfo({0, 0, 0}, 0, 0, 2, true);
    huodong::addLabel(layer, 160, 30, "+" + std::to_string(value(2)), 24, kResultColour, engine::TextHAlignment::Left,
                      260, 300);
    WQButton* ok = WQButton::create("queding.png");
    ok->setName("queding");
    ok->setxas3((width - ok->getwidth()) / 2);
    ok->setyas3(370);
    ok->addTargetWithActionForControlEvents(layer, engine::controlSelector(&JiangLiUI::onOk),
                                            engine::ControlEvent::kTouchUpInside);
    layer->addChild(ok);
    return layer;
}

void JiangLiUI::onOk(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // A listener may remove this popup while the notification is being delivered, which could free
    // it together with m_result. The guard holds the popup until the method returns.
    engine::RetainGuard keep(this);
    engine::NotificationCenter::getInstance()->postNotification(TUICHU, m_result.get());
}

}  // namespace jieyuanbao
