/*
 * Shows what a hero level rise changed, as six lines of old and new values, and on closing leads
 * on to the features that the rise unlocked. The popup is created with both levels, then
 * playShengjiAnimation must follow, as it stores the caller's callback and makes the OK button
 * work. On close the callback takes one of two ways: it runs at once when there is nothing to
 * unlock or no dialog hub, otherwise it is handed to UnlockChain. The chain outlives the popup,
 * holding itself through a static reference while it shows one unlock popup after another.
 */
#include "cards/ZhujiaoShengjiUI.h"

#include <array>

#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/SoundPlayer.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "data/FuncUnlockDef.h"
#include "data/RetainPtr.h"
#include "data/SysZhujiaoUpgradeInfo.h"
#include "data/UserData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Scheduler.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/ArmatureDataManager.h"
#include "managers/SysDataConfig.h"
#include "ui/MainDialog.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

constexpr const char* kUnlockClose = "FunctionUnlockUI.close";
constexpr float kLineX = 106;
constexpr float kFirstLineY = 330;
constexpr float kLineStep = 50;

// Shared by all popups of this class. While it is null, a closing popup removes itself from its
// parent.
ZhujiaoShengjiUI::Closer s_closer = nullptr;

std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

// Takes the getter as a member pointer, so that one null check covers all six values. A level
// without a row gives kMissing, which shown() turns into "-".
int valueOf(const SysZhujiaoUpgradeInfo* row, int (SysZhujiaoUpgradeInfo::*field)() const) {
    return row ? (row->*field)() : ZhujiaoShengjiItem::kMissing;
}

std::string shown(int value) { return value == ZhujiaoShengjiItem::kMissing ? "-" : std::to_string(value); }

/// The unlock popups of one level rise, one after another on the dialog hub. Only the last one
/// carries the caller's callback, so it runs once that one closes by its close button (the go
/// button leaves for a feature and calls nothing, as a single popup does). Held while it runs.
class UnlockChain : public engine::Object {
public:
    static void start(engine::Array* rows, engine::Object* target, engine::SelCallFuncO selector,
                      engine::Object* object) {
        // At most one chain runs. Starting a new one drops the earlier chain together with the
        // popups it had not shown yet.
        stop();
        auto* chain = new UnlockChain();
        chain->m_rows.reset(rows);
        chain->m_target.reset(target);
        chain->m_selector = selector;
        chain->m_object.reset(object);
        s_running = chain;  // the one reference, given up by stop()
        // Observed before the hub observes the popup, so it hears the close while the hub
        // still holds the popup.
        engine::NotificationCenter::getInstance()->addObserver(chain, engine::callfuncO(&UnlockChain::onClosed),
                                                               kUnlockClose);
        // With a single row this call already ends in stop(), which may destroy the chain, so
        // nothing may use it afterwards.
        chain->showNext();
    }
    static void stop() {
        UnlockChain* running = s_running;
        // Cleared before the release, so s_running never points at a chain that is being
        // destroyed.
        s_running = nullptr;
        if (running) running->release();
    }
    ~UnlockChain() override {
        // Both registrations must go with the chain; otherwise a later close event or a pending
        // nextFrame would reach a destroyed object.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        engine::Scheduler::getInstance()->unscheduleAll(this);
    }

private:
    UnlockChain() = default;

    void showNext() {
        MainDialog* hub = MainDialog::current();
        engine::Array* rows = m_rows.get();
        // Also ends the chain when the hub has gone between two popups, as there is nowhere left
        // to show the next one.
        if (!hub || !rows || m_next >= rows->count()) {
            stop();
            return;
        }
        // The index moves on before `last` is worked out. With two rows the first call shows row 0
        // and m_next becomes 1, so it is not the last; the second shows row 1, m_next becomes 2
        // and it is.
        auto* row = engine::as<engine::Array>(rows->objectAt(m_next++));
        const bool last = m_next >= rows->count();
        // The target is held weakly, so it may have gone while earlier popups were open. The last
        // popup then opens without target, selector or object.
        engine::Object* target = last ? m_target.get() : nullptr;
        hub->showFuncUnlockUI(row, target, target ? m_selector : nullptr, target ? m_object.get() : nullptr);
        m_shown = hub->getFuncUnlockUI();
        // After the last popup there is nothing to wait for, since that popup carries the callback
        // itself. Without a popup no close could be matched to this chain, so waiting would never
        // end.
        if (last || !m_shown) stop();
    }

    void onClosed(engine::Object* event) {
        engine::RetainGuard keep(this);
        MainDialog* hub = MainDialog::current();
        // The close event names no particular popup, so it counts only while the hub's current
        // popup is the one this chain opened. m_shown serves for this comparison alone and is
        // never dereferenced.
        const bool ours = hub && m_shown && static_cast<const void*>(hub->getFuncUnlockUI()) == m_shown;
        if (event) event->release();
        if (!ours) return;
        m_shown = nullptr;
        // After the hub has taken this popup away.
        engine::Scheduler::getInstance()->scheduleOnce(this, engine::schedule(&UnlockChain::nextFrame), 0);
    }

    void nextFrame(float /*dt*/) {
        // showNext may call stop() and give up the chain's own reference while its code is still
        // running.
        engine::RetainGuard keep(this);
        showNext();
    }

    static inline UnlockChain* s_running = nullptr;
    RetainPtr<engine::Array> m_rows;
    std::size_t m_next = 0;
    engine::WeakRef<engine::Object> m_target;
    engine::SelCallFuncO m_selector = nullptr;
    RetainPtr<engine::Object> m_object;
    const void* m_shown = nullptr;
};

}  // namespace

// --- one line -----------------------------------------------------------------------------------

ZhujiaoShengjiItem* ZhujiaoShengjiItem::create(const std::string& caption, int oldValue, int newValue) {
    // The fields are filled before finishCreate because wqviewinit reads them to make its labels.
    auto* item = new ZhujiaoShengjiItem();
    item->m_caption = caption;
    item->m_old = oldValue;
    item->m_new = newValue;
    return finishCreate(item);
}

void ZhujiaoShengjiItem::wqviewinit() {
    SetRealSize({430, 44});
    WQLabel* caption = TextFieldManager::createCommonText(100, 44, m_caption, TextFieldManager::DEFAULT_FONT, 24,
                                                          TextFieldManager::YELLOW_TEXT_COLOR);
    caption->sethAlign(engine::TextHAlignment::Left);
    caption->setxas3(20);
    caption->setyas3(0);
    addChild(caption);
    m_oldLabel = TextFieldManager::createCommonText(150, 44, shown(m_old), TextFieldManager::DEFAULT_FONT, 24,
                                                    TextFieldManager::WHITE_TEXT_COLOR);
    m_oldLabel->sethAlign(engine::TextHAlignment::Left);
    m_oldLabel->setxas3(125);
    m_oldLabel->setyas3(0);
    addChild(m_oldLabel);
    if (engine::Armature* arrow = engine::Armature::create("jiantou")) {
        // setPosition counts from the bottom, so subtracting 22, half the line height of 44, puts
        // the arrow level with the middle of the text.
        arrow->setPosition(263, design_size::kHeight - 22);
        addChild(arrow);
        arrow->getAnimation()->play("jiantou");
    }
    m_newLabel = TextFieldManager::createCommonText(150, 44, shown(m_new), TextFieldManager::DEFAULT_FONT, 24,
                                                    TextFieldManager::GREEN_TEXT_COLOR);
    m_newLabel->sethAlign(engine::TextHAlignment::Left);
    m_newLabel->setxas3(290);
    m_newLabel->setyas3(0);
    addChild(m_newLabel);
}

// --- the popup ----------------------------------------------------------------------------------

void ZhujiaoShengjiUI::setCloser(Closer closer) { s_closer = closer; }

ZhujiaoShengjiUI* ZhujiaoShengjiUI::create(int oldLevel, int newLevel) {
    auto* popup = new ZhujiaoShengjiUI();
    popup->m_oldLevel = oldLevel;
    popup->m_newLevel = newLevel;
    // Either row may be null when the table has no such level. The popup still opens and shows "-"
    // in that column.
    popup->m_oldRow = SysDataConfig::getZhujiaoShengjiInfo(oldLevel);
    popup->m_newRow = SysDataConfig::getZhujiaoShengjiInfo(newLevel);
    return finishCreate(popup);
}

ZhujiaoShengjiUI::~ZhujiaoShengjiUI() {
    // Gives up the reference retained in wqviewinit.
    engine::safeRelease(m_callback);
    auto* exports = engine::ArmatureDataManager::getInstance();
    exports->removeArmatureFileInfo(QUNXING_EXPORT);
    exports->removeArmatureFileInfo(JIANTOU_EXPORT);
}

void ZhujiaoShengjiUI::wqviewinit() {
    m_callback = WQCallbackContainer::create();
    m_callback->retain();
    // Both exports have to be registered before any armature is created by name: "qunxing" just
    // below, and "jiantou" in each line's own wqviewinit.
    auto* exports = engine::ArmatureDataManager::getInstance();
    exports->addArmatureFileInfo("animate/jianghu/qunxing0.png", "animate/jianghu/qunxing0.plist", QUNXING_EXPORT);
    exports->addArmatureFileInfo("animate/jianghu/jiantou0.png", "animate/jianghu/jiantou0.plist", JIANTOU_EXPORT);
    if (MaskImage* dim = MaskImage::create("cardmask.png", 640, 960, 0.6f, false)) {
        dim->setxas3(0);
        dim->setyas3(0);
        addChild(dim);
    }
    m_stars = engine::Armature::create("qunxing");
    if (m_stars) {
        m_stars->setPosition(340, 730);
        addChild(m_stars, 1);
    }
    using Field = int (SysZhujiaoUpgradeInfo::*)() const;
    // Caption and getter stand side by side, so a new line needs one entry here and a larger array
    // size. The level is read from the row as well, so a missing row shows "-" for it too.
    const std::array<std::pair<const char*, Field>, 6> lines{{
        {"tqd_589", &SysZhujiaoUpgradeInfo::getLevel},
        {"tqd_853", &SysZhujiaoUpgradeInfo::getTiLiLimit},
        {"tqd_854", &SysZhujiaoUpgradeInfo::getNeiLiLimit},
        {"tqd_855", &SysZhujiaoUpgradeInfo::getBaseAttack},
        {"tqd_856", &SysZhujiaoUpgradeInfo::getBaseDefense},
        {"tqd_857", &SysZhujiaoUpgradeInfo::getFightHeroNumberLimit},
    }};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ZhujiaoShengjiItem* item = ZhujiaoShengjiItem::create(text(lines[i].first), valueOf(m_oldRow, lines[i].second),
                                                              valueOf(m_newRow, lines[i].second));
        item->setxas3(kLineX);
        // The six lines start at 330, 380 and so on to 580. With a height of 44 the last one ends
        // at 624, above the button at 680; an eighth line would start at 680 and run into it.
        item->setyas3(kFirstLineY + kLineStep * static_cast<float>(i));
        addChild(item, 2);
        m_items.push_back(item);
    }
    m_okButton = WQButton::create("btn_queding_0.png");
    m_okButton->setName("queding");
    // Centres the button on the 640 wide design: a width of 200 gives x = 220.
    m_okButton->setxas3((640 - m_okButton->getwidth()) / 2);
    m_okButton->setyas3(680);
    addChild(m_okButton, 2);
}

void ZhujiaoShengjiUI::playShengjiAnimation(engine::Object* target, engine::SelCallFuncO selector,
                                            engine::Object* object) {
    // Without a target the container stays as it was created, and closing leads to no caller.
    if (target) m_callback->setCallBackFunc(target, selector, object);
    // The button is connected here and not in wqviewinit, so it does nothing until this method has
    // been called.
    m_okButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&ZhujiaoShengjiUI::onClose),
                                                    engine::ControlEvent::kTouchUpInside);
    if (m_stars) m_stars->getAnimation()->play("dengjitisheng");
    SoundPlayer::playYinXiaoWithSimpleName("shengji");
}

engine::Array* ZhujiaoShengjiUI::unlockRowsBetween(int oldLevel, int newLevel) {
    engine::Array* rows = engine::Array::create();
    // The old level is left out and the new one included: a rise from 4 to 6 checks levels 5 and
    // 6. Several levels gained at once therefore lose no unlock, levels without a row are skipped,
    // and equal levels give an empty array.
    for (int level = oldLevel + 1; level <= newLevel; ++level)
        if (engine::Array* row = FuncUnlockDef::checkShowUnlockUi(level)) rows->add(row);
    return rows;
}

void ZhujiaoShengjiUI::onClose(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // Only the first press counts; a second one before the popup is gone would start the unlocks
    // or run the callback again.
    if (m_closed) return;
    m_closed = true;
    // The callback or the closer may drop the last reference to this popup, and its members are
    // still used below.
    engine::RetainGuard keep(this);
    // The level of the hero record, which the rise has already raised.
    const UserZhuJiaoData* hero = GlobalData::user ? GlobalData::user->getUserZhuJiaoData() : nullptr;
    // The hero's present level can differ from m_newLevel if it changed while the popup was open,
    // and the unlocks follow the present one. m_newLevel serves when there is no hero record.
    const int level = hero ? hero->getLevel() : m_newLevel;
    engine::Array* rows = unlockRowsBetween(m_oldLevel, level);
    if (rows->count() > 0 && MainDialog::current()) {
        // The chain takes over target, selector and object, so the caller hears back after the
        // unlock popups and not now.
        UnlockChain::start(rows, m_callback->getCallbackTarget(), m_callback->getCallbackSelector(),
                           m_callback->callbackObject());
    } else {
        m_callback->useCallback(m_callback->callbackObject());
    }
    // Cleared only after both branches have read it; from here on this popup can no longer reach
    // the caller.
    m_callback->clearCallback();
    if (s_closer)
        s_closer();
    else
        removeFromParentAndCleanup(true);
}
