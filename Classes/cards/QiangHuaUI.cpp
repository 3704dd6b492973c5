/*
 * Switches between two tab panels that are rebuilt from the screen's target id and materials, and
 * runs the animation between a success and its result. A tab click clears the choice and builds
 * the other panel; the refresh methods rebuild with the choice kept. Each panel gets showEffect
 * and hideEffect as callbacks: the first covers the screen, disables the tool bar and starts a
 * timer, the second undoes this, whether the panel or the timer calls it. Panels, effect and mask
 * are children held by raw pointers, so removing one and setting its pointer to null go together.
 */
#include "cards/QiangHuaUI.h"

#include <string>
#include <vector>

#include "cards/EnhanceServices.h"
#include "cards/QiangHuaEffectUI.h"
#include "cards/QiangHuaShengJiUI.h"
#include "cards/QiangHuaZhuanShengUI.h"
#include "core/DesignSize.h"
#include "data/UserCardInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "ui/MaskImage.h"
#include "ui/TabButton.h"

namespace {
constexpr float kTabX = 27;
constexpr float kTabY = 95;
// Above the tab panel and its result popup.
constexpr int kEffectZ = 20;
constexpr int kMaskLead = 10;

TabButton* makeTab(const std::vector<std::string>& titles) {
    TabButton* tab = TabButton::create();
    tab->initView({"tab_btn_1.png", "tab_btn_2.png"}, "", titles);
    return tab;
}
}  // namespace

QiangHuaUI* QiangHuaUI::create() { return finishCreate(new QiangHuaUI()); }

QiangHuaUI::~QiangHuaUI() { engine::safeRelease(m_materials); }

void QiangHuaUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    showBackBar("qianghua");
    m_shengJiTab = makeTab({"label_qianghua_1.png", "label_qianghua_2.png"});
    m_shengJiTab->setName("qianghua_tab");
    m_shengJiTab->setxas3(kTabX);
    m_shengJiTab->setyas3(kTabY);
    m_shengJiTab->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangHuaUI::qianghuaTagClick),
                                                      engine::ControlEvent::kTouchUpInside);
    addChild(m_shengJiTab);
    m_zhuanShengTab = makeTab({"label_zhuansheng_1.png", "label_zhuansheng_2.png"});
    m_zhuanShengTab->setName("zhuansheng_tab");
    // Starts where the first tab ends, so it follows that tab's real width.
    m_zhuanShengTab->setxas3(kTabX + m_shengJiTab->getwidth());
    m_zhuanShengTab->setyas3(kTabY);
    m_zhuanShengTab->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangHuaUI::zhuanshengTagClick),
                                                         engine::ControlEvent::kTouchUpInside);
    addChild(m_zhuanShengTab);
    effectLoadeOk(nullptr);
}

void QiangHuaUI::setMaterials(engine::Array* list) { engine::assignRetained(m_materials, list); }

void QiangHuaUI::refreshShengJiUI() {
    hideShengJiUI();
    hideZhuanShengUI();
    showShengJiState();
}

void QiangHuaUI::refreshZhuanShengUI() {
    hideShengJiUI();
    hideZhuanShengUI();
    showZhuanShengState();
}

// Does not set m_tab: the tab clicks do so before calling here, and a caller from outside has
// setTab for it. Both panels are removed first, so one exists at a time and the new one is built
// from the current choice.
void QiangHuaUI::showShengJiState() {
    m_shengJiTab->setselected(true);
    m_zhuanShengTab->setselected(false);
    hideZhuanShengUI();
    hideShengJiUI();
    m_shengJi = QiangHuaShengJiUI::create(m_targetCardId, m_materials, this, engine::callfuncO(&QiangHuaUI::showEffect),
                                          this, engine::callfuncO(&QiangHuaUI::hideEffect));
    addChild(m_shengJi);
}

void QiangHuaUI::showZhuanShengState() {
    m_zhuanShengTab->setselected(true);
    m_shengJiTab->setselected(false);
    hideShengJiUI();
    hideZhuanShengUI();
    m_zhuanSheng =
        QiangHuaZhuanShengUI::create(m_targetCardId, m_materials, this, engine::callfuncO(&QiangHuaUI::showEffect),
                                     this, engine::callfuncO(&QiangHuaUI::hideEffect));
    addChild(m_zhuanSheng);
}

void QiangHuaUI::hideShengJiUI() {
    if (m_shengJi) m_shengJi->removeFromParentAndCleanup(true);
    m_shengJi = nullptr;
}

void QiangHuaUI::hideZhuanShengUI() {
    if (m_zhuanSheng) m_zhuanSheng->removeFromParentAndCleanup(true);
    m_zhuanSheng = nullptr;
}

void QiangHuaUI::qianghuaTagClick(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // A second tap on the open tab would otherwise throw away the choice. m_tab starts at 0, so
    // this also holds before the first switch.
    if (m_tab == 0) return;
    m_tab = 0;
    m_targetCardId = 0;
    engine::safeRelease(m_materials);
    showShengJiState();
}

void QiangHuaUI::zhuanshengTagClick(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (m_tab == 1) return;
    m_tab = 1;
    // The choice is dropped before showZhuanShengState, whose create call passes it to the new
    // panel; the rebirth tab therefore opens without a target.
    m_targetCardId = 0;
    engine::safeRelease(m_materials);
    showZhuanShengState();
}

void QiangHuaUI::cleanCaiLiaoList() {
    // While the rebirth panel is open m_shengJi is null, so the cards chosen there stay.
    if (!m_shengJi) return;
    engine::safeRelease(m_materials);
    m_shengJi->cleanCaiLiao();
}

void QiangHuaUI::setBackUI(WQLayer* layer, bool flag) {
    WQLayer* kept = getBackUI();
    // The first layer set wins: with A stored, a call with B passes A on again, but with the flag
    // of the new call.
    FullScreenUI::setBackUI(kept ? kept : layer, flag);
}

void QiangHuaUI::setVisible(bool visible) {
    FullScreenUI::setVisible(visible);
    if (visible) EnhanceServices::hidePickers();
}

void QiangHuaUI::showEffect(engine::Object* payload) {
    // The payload is taken apart with a check on each element, so a short or wrongly typed one
    // gives an empty mode or null pointers instead of a failed access.
    auto* data = engine::as<engine::Array>(payload);
    const auto* mode = data && data->count() > 0 ? engine::as<engine::String>(data->objectAt(0)) : nullptr;
    auto* consumed = data && data->count() > 1 ? engine::as<engine::Array>(data->objectAt(1)) : nullptr;
    auto* card = data && data->count() > 2 ? engine::as<UserCardInfo>(data->objectAt(2)) : nullptr;
    // Ends an animation that is still running, together with its timer. It has to come before the
    // new one is set up, because it clears both pointers and may enable the tool bar that is
    // disabled below.
    hideEffect(nullptr);
    // What was chosen is spent: the screen forgets it with the panel.
    engine::safeRelease(m_materials);
    m_effect = QiangHuaEffectUI::create(mode ? mode->getString() : "", consumed, card);
    addChild(m_effect, kEffectZ);
    m_effect->play();
    // The whole screen, so no tab, back button or panel button is served meanwhile.
    m_effectMask = MaskImage::create("cardmask.png", design_size::kWidth, design_size::kHeight, 0.6f, false);
    // When no mask could be made, the animation, the tool bar lock and the timer still go on
    // without it.
    if (m_effectMask) {
        m_effectMask->setPosition(design_size::kWidth / 2, design_size::kHeight / 2);
        m_effectMask->setOpacity(0);
        addChild(m_effectMask, kEffectZ);
        // Ahead of every button of the screen and its panels, which sit a few steps below it.
        m_effectMask->setTouchPriority(getTouchPriority() - kMaskLead);
    }
    EnhanceServices::enableToolBar(false);
    // The screen's own step: a panel rebuilt meanwhile cannot leave the tool bar disabled.
    scheduleOnce(&QiangHuaUI::effectOver, kEffectSeconds);
}

void QiangHuaUI::effectOver(float /*dt*/) { hideEffect(nullptr); }

void QiangHuaUI::hideEffect(engine::Object* /*object*/) {
    // Read before the pointers are cleared. The panel's delayed call and effectOver can both
    // arrive for one animation; the later one finds nothing playing and leaves the tool bar as it
    // is.
    const bool playing = m_effect || m_effectMask;
    if (m_effect) m_effect->removeFromParentAndCleanup(true);
    if (m_effectMask) m_effectMask->removeFromParentAndCleanup(true);
    m_effect = nullptr;
    m_effectMask = nullptr;
    // A timer left running after an early end could cut short the next animation.
    unschedule(static_cast<engine::SelSchedule>(&QiangHuaUI::effectOver));
    if (playing) EnhanceServices::enableToolBar(true);
}

void QiangHuaUI::effectLoadeOk(engine::Object* /*object*/) {}

void QiangHuaUI::onExit() {
    // Just the tool bar is given back here, since it lies outside this screen; the effect and the
    // mask stay children and their pointers stay set.
    if (m_effect || m_effectMask) EnhanceServices::enableToolBar(true);
    FullScreenUI::onExit();
}
