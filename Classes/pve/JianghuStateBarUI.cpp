/*
 * Shows stamina, experience and the price of the next fight, and turns a tap on either fight
 * button into an event. wqviewinit builds the widgets with both buttons disabled, initData fills
 * them and starts watching the global timer, and setBtnFightEvent opens the buttons later. A tap
 * locks the scene, then runs checkFight; on success the watching stops and the event goes out with
 * the lock still held. When stamina is short, refreshTiliBar gives the lock back and resumes the
 * watching. For type 4, filling and checking go to one LianwuBranch shared by the bars.
 */
#include "pve/JianghuStateBarUI.h"

#include "core/ArrayFactory.h"
#include "core/GlobalData.h"
#include "core/HashMap.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/SysRoundInfo.h"
#include "data/UserData.h"
#include "data/UserTiliData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "ui/MainDialog.h"
#include "ui/MainGuide.h"
#include "ui/ProgressBar.h"
#include "ui/ResLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

// A function-local static is built on first use, so setLianwuBranch works however early it is
// called.
JianghuStateBarUI::LianwuBranch& lianwuBranch() {
    static JianghuStateBarUI::LianwuBranch branch;
    return branch;
}

constexpr int kStaminaType = 3;
constexpr int kExpType = 31;
constexpr int kCoinType = 1;
constexpr int kYijiGuide = 1601;

// Level 0 stands for a missing user or hero; it lies below kYijiLevel, so the one-hit button then
// stays hidden.
int playerLevel() {
    const UserZhuJiaoData* hero = GlobalData::user ? GlobalData::user->getUserZhuJiaoData() : nullptr;
    return hero ? hero->getLevel() : 0;
}

UserTiliData* stamina() { return GlobalData::user ? GlobalData::user->getUserTiliData() : nullptr; }

void lock(bool on) { RootServices::lockJianghuScene(on); }

// Adds the whole ResLabel to the parent but returns only its inner amount label, the part initData
// rewrites.
WQLabel* amountLabel(WQLayer* parent, int type, float x, float y) {
    ResLabel* label = ResLabel::create(type, 22);
    label->setxas3(x);
    label->setyas3(y);
    label->setTextColor(TextFieldManager::WHITE_TEXT_COLOR);
    parent->addChild(label);
    return label->getAmountLabel();
}

}  // namespace

void JianghuStateBarUI::setLianwuBranch(LianwuBranch branch) { lianwuBranch() = std::move(branch); }

JianghuStateBarUI* JianghuStateBarUI::create(int fightType) {
    auto* bar = new JianghuStateBarUI();
    // wqviewinit reads the fight type, so it has to be stored before finishCreate sets the bar up.
    bar->m_fightType = fightType;
    return finishCreate(bar);
}

// The notification centre must not keep a destroyed bar as an observer.
JianghuStateBarUI::~JianghuStateBarUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void JianghuStateBarUI::wqviewinit() {
    if (WQImage* background = WQImage::create("combat_footbar_bg.png")) addChild(background);
    m_tiliBar = ProgressBar::create("uinfo_progressbar_green", "uinfo_progressbar_bg_2");
    m_tiliBar->setScale(0.782f);
    m_tiliBar->setxas3(86);
    m_tiliBar->setyas3(12);
    addChild(m_tiliBar);
    m_expBar = ProgressBar::create("uinfo_progressbar_yellow", "uinfo_progressbar_bg_1");
    m_expBar->setxas3(86);
    m_expBar->setyas3(42);
    addChild(m_expBar);
    if (WQImage* ring = WQImage::create("round_red.png")) {
        ring->setxas3(20);
        ring->setyas3(14);
        addChild(ring);
    }
    m_levelLabel = TextFieldManager::createCommonText(60, 30, "", TextFieldManager::DEFAULT_FONT, 24,
                                                      TextFieldManager::WHITE_TEXT_COLOR);
    m_levelLabel->setxas3(11);
    m_levelLabel->setyas3(20);
    addChild(m_levelLabel);
    m_costLabel = amountLabel(this, kStaminaType, 20, 70);
    m_expLabel = amountLabel(this, kExpType, 130, 70);
    m_coinLabel = amountLabel(this, kCoinType, 240, 70);

    m_fightButton = WQButton::create("btn_combat_0.png");
    m_fightButton->setName("jianghu_fight");
    m_fightButton->setxas3(490);
    m_fightButton->setyas3(10);
    m_fightButton->addTargetWithActionForControlEvents(
        this, engine::controlSelector(&JianghuStateBarUI::fightEventHandle), engine::ControlEvent::kTouchUpInside);
    addChild(m_fightButton);
    m_yijiButton = WQButton::create("yijibisha_0.png");
    m_yijiButton->setName("jianghu_yiji");
    m_yijiButton->setxas3(380);
    m_yijiButton->setyas3(22);
    m_yijiButton->addTargetWithActionForControlEvents(
        this, engine::controlSelector(&JianghuStateBarUI::autoFightEventHandle), engine::ControlEvent::kTouchUpInside);
    addChild(m_yijiButton);
    // The fight button is disabled first because showYijiBtn copies its state; a one-hit button
    // shown below therefore starts disabled too.
    setBtnFightEvent(false);
    m_yijiButton->setEnable(false);
    m_yijiButton->setVisible(false);
    if (m_fightType == 0 && playerLevel() >= kYijiLevel) showYijiBtn(true);
}

void JianghuStateBarUI::showYijiBtn(bool shown) {
    m_yijiButton->setVisible(shown);
    m_yijiButton->setEnable(shown && m_fightButton->getEnable());
    if (shown)
        if (MainGuide* guide = RootServices::tutorial()) guide->addGuide(kYijiGuide);
}

void JianghuStateBarUI::setBtnFightEvent(bool enabled) {
    // A disabled button takes no touch.
    m_fightButton->setEnable(enabled);
    // A hidden one-hit button is passed over here; showYijiBtn brings it in line with the fight
    // button when it appears.
    if (m_yijiButton && m_yijiButton->isVisible()) m_yijiButton->setEnable(enabled);
}

// Remembers the pair on display so that onGlobalTimer can tell whether the stamina has changed
// since. The fields start at -1, which marks that nothing has been shown yet.
void JianghuStateBarUI::setTiliPBar(int current, int maximum, bool animated) {
    m_shownTili = current;
    m_shownTiliMax = maximum;
    m_tiliBar->refresh(static_cast<float>(current), static_cast<float>(maximum), nullptr, nullptr,
                       animated ? 0.5f : 0.0f, nullptr, animated);
    m_tiliBar->setLabel(std::to_string(current) + "/" + std::to_string(maximum));
}

void JianghuStateBarUI::setExpPBar(int current, int maximum) {
    m_expBar->refresh(static_cast<float>(current), static_cast<float>(maximum));
    m_expBar->setLabel(std::to_string(current) + "/" + std::to_string(maximum));
}

void JianghuStateBarUI::showStamina(bool animated) {
    const UserTiliData* tili = stamina();
    setTiliPBar(tili ? tili->getCurrent() : 0, tili ? tili->getMax() : 0, animated);
}

void JianghuStateBarUI::initData(engine::Array* data, bool /*levelUp*/) {
    m_data.reset(data);
    // The multiple is the fourth entry; a shorter array or an entry of another type means the
    // plain multiple of 1.
    auto* multiple = data && data->count() > 3 ? engine::as<engine::Float>(data->objectAt(3)) : nullptr;
    m_rewardMultiple = multiple ? static_cast<float>(multiple->getValue()) : 1.0f;
    showStamina(false);
    const UserZhuJiaoData* hero = GlobalData::user ? GlobalData::user->getUserZhuJiaoData() : nullptr;
    setExpPBar(hero ? hero->getExp() : 0, hero ? hero->getExpToNextLevel() : 0);
    m_levelLabel->setString(" " + std::to_string(playerLevel()));
    if (m_fightType == 0) {
        auto* position = data ? engine::as<engine::Array>(data->objectAt(0)) : nullptr;
        auto* rounds = data && data->count() > 2 ? engine::as<HashMap>(data->objectAt(2)) : nullptr;
        // The fourth number of the position is the key of the round's row in the round map.
        const auto* round = rounds ? engine::as<SysRoundInfo>(rounds->get(ArrayFactory::getInt(position, 3))) : nullptr;
        // kFarmingUsedUp is a marker and not a real factor, so such a round shows zeros instead of
        // scaled amounts. Otherwise the cast cuts off the fraction: an energy of 5 at a multiple
        // of 1.5 gives 7.5 and shows "- 7".
        if (round && m_rewardMultiple < kFarmingUsedUp) {
            m_costLabel->setString("- " + std::to_string(static_cast<int>(round->getEnergy() * m_rewardMultiple)));
            m_expLabel->setString(" " + std::to_string(static_cast<int>(round->getExpreward() * m_rewardMultiple)));
            m_coinLabel->setString(" " + std::to_string(static_cast<int>(round->getCoinreward() * m_rewardMultiple)));
        } else {
            m_costLabel->setString("0");
            m_expLabel->setString("0");
            m_coinLabel->setString("0");
        }
        if (playerLevel() >= kYijiLevel) showYijiBtn(true);
    } else if (m_fightType == 4 && lianwuBranch().fill) {
        lianwuBranch().fill(this);
    }
    observeTick(true);
}

// m_observing pairs each add with one remove, so repeated calls, such as a second initData,
// neither register the bar twice nor remove an observer that is not there.
void JianghuStateBarUI::observeTick(bool on) {
    auto* centre = engine::NotificationCenter::getInstance();
    if (on && !m_observing)
        centre->addObserver(this, engine::callfuncO(&JianghuStateBarUI::onGlobalTimer),
                            RootServices::GLOBAL_TIMER_EVENT);
    if (!on && m_observing) centre->removeObserver(this, RootServices::GLOBAL_TIMER_EVENT);
    m_observing = on;
}

void JianghuStateBarUI::onGlobalTimer(engine::Object* event) {
    // The event is released before the early return, so its reference is dropped whichever way the
    // method leaves.
    if (event) event->release();
    const UserTiliData* tili = stamina();
    if (!tili) return;
    // Ticks that bring no change are skipped, which keeps the bar from restarting its animation
    // each time.
    if (tili->getCurrent() != m_shownTili || tili->getMax() != m_shownTiliMax) showStamina(true);
}

// Both button handlers call this with the scene already locked and simply return on false, so each
// refusing path has to see to the unlocking. `cost` stays 0 except when a round's stamina check
// passes.
bool JianghuStateBarUI::checkFight(bool sweep, int& cost) {
    cost = 0;
    if (m_fightType == 4) {
        const LianwuBranch& branch = lianwuBranch();
        // On a false result nothing here unlocks the scene; that is left to the installed check.
        if (branch.check) return branch.check(this, sweep);
        engine::log("JianghuStateBarUI: no training-ground check; the fight goes on");
        return true;
    }
    // 10000 has an exact float value, so the marker can be compared with ==. No dialog follows
    // this message, hence the unlock right here.
    if (m_rewardMultiple == kFarmingUsedUp) {
        RootServices::floatingMsg(TextManager::getInstance()->getTextByTid("tqd_322"));
        lock(false);
        return false;
    }
    if (MainGuide* guide = RootServices::tutorial()) guide->todoTrigger();
    auto* position = m_data ? engine::as<engine::Array>(m_data->objectAt(0)) : nullptr;
    auto* rounds = m_data && m_data->count() > 2 ? engine::as<HashMap>(m_data->objectAt(2)) : nullptr;
    const auto* round = rounds ? engine::as<SysRoundInfo>(rounds->get(ArrayFactory::getInt(position, 3))) : nullptr;
    // The need uses the same row and multiple as the cost label in initData. Without a row it is
    // 0, and without stamina data the current amount counts as 0.
    const double need = round ? round->getEnergy() * static_cast<double>(m_rewardMultiple) : 0;
    const UserTiliData* tili = stamina();
    const int current = tili ? tili->getCurrent() : 0;
    if (current >= need) {
        cost = static_cast<int>(need);
        return true;
    }
    // The timer is left alone while the dialog is up. Its callback, refreshTiliBar, redraws,
    // unlocks and observes again; without a dialog hub it is called directly, as the scene would
    // otherwise stay locked.
    observeTick(false);
    if (MainDialog* dialogs = RootServices::dialogHub())
        dialogs->showTiliLackDialog(this, engine::callfuncO(&JianghuStateBarUI::refreshTiliBar), 3);
    else
        refreshTiliBar(nullptr);
    return false;
}

void JianghuStateBarUI::fightEventHandle(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The guard keeps the bar alive to the end of the handler, even if a listener of the event
    // removes it.
    engine::RetainGuard keep(this);
    lock(true);
    int cost = 0;
    if (!checkFight(false, cost)) return;
    // Watching has to stop before the cost is previewed. With 20 stamina and a cost of 5 the bar
    // shows 15 while the data still says 20, and the next tick would see a difference and put 20
    // back.
    observeTick(false);
    if (m_fightType == 0) {
        const UserTiliData* tili = stamina();
        setTiliPBar((tili ? tili->getCurrent() : 0) - cost, tili ? tili->getMax() : 0);
    }
    WQEvent::dispatchEvent(WQEvent::create(FIGHTEVENT, nullptr));
}

// Takes the same path as fightEventHandle with `sweep` set, but leaves the stamina bar as it is:
// the cost is not previewed.
void JianghuStateBarUI::autoFightEventHandle(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    lock(true);
    int cost = 0;
    if (!checkFight(true, cost)) return;
    observeTick(false);
    WQEvent::dispatchEvent(WQEvent::create(YijibishaFIGHTEVENT, nullptr));
}

// Serves as the dialog's callback and as the fallback without one. The bar is redrawn before
// observing resumes, so the first tick compares against fresh numbers.
void JianghuStateBarUI::refreshTiliBar(engine::Object* /*data*/) {
    showStamina(false);
    lock(false);
    observeTick(true);
}
