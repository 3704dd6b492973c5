/*
 * Plays the light balls of an enhancement: after a short delay, each consumed card sends a ball
 * from its cell to the target's position. QiangHuaEffectUI picks the start points by mode and
 * launches the balls, and each QiangHuaGuangQiu hides itself on its own timer. Hidden balls stay
 * children of the effect until it is removed.
 */
#include "cards/QiangHuaEffectUI.h"

#include <algorithm>

#include "cards/EnhanceRules.h"
#include "core/DesignSize.h"
#include "data/UserCardInfo.h"
#include "engine/action/Actions.h"
#include "engine/base/Array.h"
#include "ui/WQImage.h"

namespace {
constexpr float kLaunchDelay = 0.25f;
constexpr float kFlight = 0.5f;
// Equal to kFlight, so a ball vanishes as it arrives, 0.25 + 0.5 = 0.75 s after play. Change the
// two together, or balls vanish in mid-air or linger on the target.
constexpr float kBallLife = 0.5f;
}  // namespace

QiangHuaGuangQiu* QiangHuaGuangQiu::create() { return finishCreate(new QiangHuaGuangQiu()); }

void QiangHuaGuangQiu::wqviewinit() {
    for (const char* name : {"guangqiu.png", "shandian.png"}) {
        WQImage* picture = WQImage::create(name);
        if (!picture) continue;
        // Centred on the ball's own position, which is the layer's top-left corner.
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(0, design_size::kHeight);
        addChild(picture);
    }
}

void QiangHuaGuangQiu::play() { scheduleOnce(&QiangHuaGuangQiu::hideSelf, kBallLife); }

void QiangHuaGuangQiu::hideSelf(float /*dt*/) { setVisible(false); }

QiangHuaEffectUI* QiangHuaEffectUI::create(const std::string& mode, engine::Array* consumed, UserCardInfo* target) {
    auto* effect = new QiangHuaEffectUI();
    effect->m_mode = mode;
    engine::assignRetained(effect->m_consumed, consumed);
    engine::assignRetained(effect->m_target, target);
    return finishCreate(effect);
}

QiangHuaEffectUI::~QiangHuaEffectUI() {
    engine::safeRelease(m_consumed);
    engine::safeRelease(m_target);
}

int QiangHuaEffectUI::ballCount(const std::string& mode, const engine::Array* consumed) {
    // The cap keeps the index within the five material cells: seven consumed cards give five
    // balls, and kPoints[5], the target, is never used as a start.
    if (mode == QIANGHUA) return consumed ? std::min(static_cast<int>(consumed->count()), kMaxBalls) : 0;
    if (mode == ZHUANSHENG) return (enhance::consumed(consumed, 0) ? 1 : 0) + (enhance::consumed(consumed, 1) ? 1 : 0);
    return 0;
}

void QiangHuaEffectUI::play() {
    if (m_mode == QIANGHUA)
        scheduleOnce(&QiangHuaEffectUI::qianghuaHouXuDongHua, kLaunchDelay);
    else if (m_mode == ZHUANSHENG)
        scheduleOnce(&QiangHuaEffectUI::zhuanshengHouXuDongHua, kLaunchDelay);
}

void QiangHuaEffectUI::qianghuaHouXuDongHua(float /*dt*/) {
    const int n = ballCount(m_mode, m_consumed);
    for (int i = 0; i < n; ++i) launch(kPoints[static_cast<std::size_t>(i)]);
}

void QiangHuaEffectUI::zhuanshengHouXuDongHua(float /*dt*/) {
    if (enhance::consumed(m_consumed, 0)) launch(kPoints[6]);
    if (enhance::consumed(m_consumed, 1)) launch(kPoints[7]);
}

void QiangHuaEffectUI::launch(const engine::Point& from) {
    QiangHuaGuangQiu* ball = QiangHuaGuangQiu::create();
    ball->setxas3(from.x);
    ball->setyas3(from.y);
    addChild(ball);
    ball->play();
    const engine::Point& end = kPoints[5];
    // kPoints count y from the top, which setyas3 accepts, but MoveTo takes engine coordinates
    // counted from the bottom, so the end point's y is flipped here.
    ball->runAction(engine::MoveTo::create(kFlight, {end.x, design_size::kHeight - end.y}));
    ++m_launched;
}
