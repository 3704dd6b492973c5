/*
 * Builds the bar with the user's name, level, money, progress bars, formation icons and portrait,
 * and keeps it current. Nothing is built until the "shouye" sheets are loaded; initControls then
 * makes the widgets, fills them from GlobalData::user and registers the observers last. After
 * that, resource events renew the two money labels, while a scheduled tick renews tili and neili.
 * The setters leave their widgets as they are when the user or the needed part of the data is
 * missing.
 */
#include "shell/UserInfoBarUI.h"

#include "core/ArrayFactory.h"
#include "core/CStringUtil.h"
#include "core/GlobalData.h"
#include "core/HostBridge.h"
#include "core/WQEvent.h"
#include "core/events/ResChangeEvent.h"
#include "data/GameConfigManager.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "data/UserNeiliData.h"
#include "data/UserResData.h"
#include "data/UserTiliData.h"
#include "data/UserVipInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "shell/ToolBarUI.h"
#include "ui/HeroIconMaker.h"
#include "ui/ImageSlot.h"
#include "ui/List.h"
#include "ui/ProgressBar.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
// Duration handed to ProgressBar::refresh for an animated change; an unanimated one passes 0.
constexpr float kTween = 0.5f;
constexpr float kTick = 1.0f;
constexpr int kHeroKind = 5;
constexpr int kAttackNumbers = 1;
constexpr int kFrameNormal = 4;
constexpr int kFrameLocked = 3;
constexpr int kTouchMode = 0;
constexpr float kIconScale = 0.76f;
constexpr int kAttackFormation = 1;
// Counted from 0, as MAIN_TOOLBAR_CLICKED expects. For ToolBarUI::changeSelectedBtn the same
// button would be 2.
constexpr int kFormationButton = 1;

// Read anew at each use instead of being kept, so a user that is loaded or replaced later is
// picked up. It may be null.
UserData* user() { return GlobalData::user; }

ProgressBar* bar(WQLayer* parent, const char* fill, const char* background, float x, float y) {
    ProgressBar* progress = ProgressBar::create(fill, background);
    progress->setxas3(x);
    progress->setyas3(y);
    parent->addChild(progress);
    return progress;
}

// Takes a finished label, so the caller chooses its style and size; the label is returned for the
// member that updates it later.
WQLabel* label(WQLayer* parent, WQLabel* text, float x, float y) {
    text->setxas3(x);
    text->setyas3(y);
    parent->addChild(text);
    return text;
}

// For pictures that never change: no pointer is handed back, and a missing picture is left out.
void image(WQLayer* parent, const char* name, float x, float y) {
    if (WQImage* picture = WQImage::create(name)) {
        picture->setxas3(x);
        picture->setyas3(y);
        parent->addChild(picture);
    }
}

// Current before maximum: 30 and 100 give "30/100".
std::string ratio(int current, int maximum) { return std::to_string(current) + "/" + std::to_string(maximum); }

// Shared by tili and neili. Each widget is tested for null because onEnter starts the tick whether
// or not the sheets have arrived and the widgets exist.
void showCounter(const TimeRecoveryData* counter, WQLabel* text, ProgressBar* progress, WQLabel* time, bool animate) {
    if (!counter) return;
    if (text) text->setString(ratio(counter->getCurrent(), counter->getMax()));
    if (progress)
        progress->refresh(static_cast<float>(counter->getCurrent()), static_cast<float>(counter->getMax()), nullptr,
                          nullptr, animate ? kTween : 0.0f, nullptr, animate);
    if (time) time->setString(CStringUtil::makeTimeLeftStringLessThanHour(counter->getNextRecTime()));
}
}  // namespace

UserInfoBarUI* UserInfoBarUI::create() { return finishCreate(new UserInfoBarUI()); }

// The bar registered itself with the notification centre, which must not call it once it is gone.
// The release matches the reference taken by assignRetained in initHeroList.
UserInfoBarUI::~UserInfoBarUI() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_heroIcons);
}

void UserInfoBarUI::wqviewinit() {
    ResLoader::create()->load("shouye", this, engine::callfuncO(&UserInfoBarUI::onSheet));
}

void UserInfoBarUI::onSheet(engine::Object* /*path*/) {
    // Guards against a second load callback, which would add all widgets and observers again.
    if (m_built) return;
    m_built = true;
    initControls();
}

void UserInfoBarUI::initControls() {
    m_expBar = bar(this, "uinfo_progressbar_yellow.png", "uinfo_progressbar_bg_1.png", 232, 71);
    m_vipBar = bar(this, "uinfo_progressbar_blue.png", "uinfo_progressbar_bg_1.png", 532, 71);
    m_tiliBar = bar(this, "uinfo_progressbar_green.png", "uinfo_progressbar_bg_2.png", 213, 115);
    m_neiliBar = bar(this, "uinfo_progressbar_red.png", "uinfo_progressbar_bg_2.png", 213, 149);
    // Under the bars: a background without windows would hide them.
    if (WQImage* background = WQImage::create("userinfobg.png")) {
        background->setxas3(0);
        background->setyas3(0);
        addChild(background, -1);
    }
    m_name = label(this, TextFieldManager::createCommonYellowText(140, 30, ""), 18, 20);
    m_tongqian = label(this, TextFieldManager::createCommonYellowText(170, 30, ""), 250, 20);
    m_yuanbao = label(this, TextFieldManager::createCommonYellowText(130, 30, ""), 490, 20);
    image(this, "round_red.png", 198, 56);
    m_level = label(this, TextFieldManager::createCommonYellowText(60, 42, ""), 189, 58);
    m_exp = label(this, TextFieldManager::createEdgeYellowText(190, 18, ""), 242, 70);
    image(this, "round_blue.png", 492, 56);
    m_vipLevel = label(this, TextFieldManager::createCommonYellowText(42, 42, ""), 492, 58);
    m_vipPaid = label(this, TextFieldManager::createCommonYellowText(100, 18, ""), 536, 70);
    // setVip still writes the paid total into this label, although it is hidden.
    m_vipPaid->setVisible(false);
    image(this, "bartitle_tili.png", 198, 110);
    m_tiliText = label(this, TextFieldManager::createEdgeYellowText(280, 20, ""), 222, 114);
    m_tiliTime = label(this, TextFieldManager::createCommonYellowText(80, 25, ""), 516, 115);
    image(this, "bartitle_neili.png", 198, 142);
    m_neiliText = label(this, TextFieldManager::createEdgeYellowText(280, 20, ""), 222, 146);
    m_neiliTime = label(this, TextFieldManager::createCommonYellowText(80, 25, ""), 516, 145);
    // The setters write into the labels and bars made above, so the data can only be filled in
    // now.
    initData();
    initHeroList();
    initIcons();
    auto* centre = engine::NotificationCenter::getInstance();
    // Registered after everything is built, so the handlers find their labels in place.
    centre->addObserver(this, engine::callfuncO(&UserInfoBarUI::resChangeHandler), ResChangeEvent::RES_CHANGED);
    centre->addObserver(this, engine::callfuncO(&UserInfoBarUI::onShowFormationView),
                        HeroIconMaker::DISPATCH_FORMATIONLISTUI);
}

// Fills everything once without animation, so the bars open at their values instead of running up
// from empty.
void UserInfoBarUI::initData() {
    setName();
    setLevel();
    setExp(false);
    setTongqian();
    setYuanbao();
    setNeili(false);
    setTili(false);
    setVip(false);
}

void UserInfoBarUI::setName() {
    const UserBaseData* base = user() ? user()->getUserBaseData() : nullptr;
    if (m_name && base) m_name->setString(base->getName());
}

void UserInfoBarUI::setLevel() {
    const UserZhuJiaoData* hero = user() ? user()->getUserZhuJiaoData() : nullptr;
    if (m_level && hero) m_level->setString(std::to_string(hero->getLevel()));
}

void UserInfoBarUI::setExp(bool animate) {
    const UserZhuJiaoData* hero = user() ? user()->getUserZhuJiaoData() : nullptr;
    // Testing the label is enough for the bar as well: initControls creates m_expBar before m_exp.
    if (!hero || !m_exp) return;
    m_exp->setString(ratio(hero->getExp(), hero->getExpToNextLevel()));
    m_expBar->refresh(static_cast<float>(hero->getExp()), static_cast<float>(hero->getExpToNextLevel()), nullptr,
                      nullptr, animate ? kTween : 0.0f, nullptr, animate);
}

void UserInfoBarUI::setTongqian() {
    const UserResData* res = user() ? user()->getUserResData() : nullptr;
    // Slot 0 of the resource data is tongqian; setYuanbao reads slot 1.
    if (m_tongqian && res) m_tongqian->setString(std::to_string(res->valueAt(0)));
}

void UserInfoBarUI::setYuanbao() {
    const UserResData* res = user() ? user()->getUserResData() : nullptr;
    if (m_yuanbao && res) m_yuanbao->setString(std::to_string(res->valueAt(1)));
}

void UserInfoBarUI::setTili(bool animate) {
    showCounter(user() ? user()->getUserTiliData() : nullptr, m_tiliText, m_tiliBar, m_tiliTime, animate);
}

void UserInfoBarUI::setNeili(bool animate) {
    showCounter(user() ? user()->getUserNeiliData() : nullptr, m_neiliText, m_neiliBar, m_neiliTime, animate);
}

void UserInfoBarUI::setVip(bool animate) {
    const UserVipInfo* vip = user() ? user()->getUserVipInfo() : nullptr;
    // As in setExp, one label stands for all: m_vipBar exists before m_vipLevel, and m_vipPaid is
    // made in the same pass.
    if (!vip || !m_vipLevel) return;
    m_vipLevel->setString(std::to_string(vip->getVipLevel()));
    m_vipPaid->setString(std::to_string(vip->getTotalPaid()));
    // A pair: element 0 is the current value and element 1 the maximum, in the order refresh takes
    // them.
    const engine::Array* progress = vip->get_VipProgress();
    m_vipBar->refresh(static_cast<float>(ArrayFactory::getInt(progress, 0)),
                      static_cast<float>(ArrayFactory::getInt(progress, 1)), nullptr, nullptr, animate ? kTween : 0.0f,
                      nullptr, animate);
}

void UserInfoBarUI::initHeroList() {
    engine::Array* icons = engine::Array::create();
    // The member holds its own reference to the array and gives up an earlier one. The icons added
    // below go into the same array.
    engine::assignRetained(m_heroIcons, icons);
    m_lockedCount = 0;
    UserData* player = user();
    const UserFormationData* formations = player ? player->getUserFormationData() : nullptr;
    // Places without a unit, and units for which no icon can be made, are skipped, so the icons
    // close up without gaps.
    if (const engine::Array* units = formations ? formations->getUserFormationData(kAttackFormation) : nullptr)
        for (engine::Object* object : *units)
            if (auto* unit = engine::as<UserFormationUnit>(object))
                if (WQLayer* icon = HeroIconMaker::make(player->getUserCardData(), unit, kHeroKind, false,
                                                        kAttackNumbers, kFrameNormal, kTouchMode, 1.0f)) {
                    icon->setScale(kIconScale);
                    icons->add(icon);
                }
    // The places the next formation step opens, locked.
    const engine::Array* grids = GameConfigManager::getUserFormationGridMaxCount();
    // Row 0 describes the present formation step and row 1 the next; element 1 of each is the
    // number of places. With 5 now and 6 next, one locked icon is added. When the next number is
    // not larger, none is.
    const int now = ArrayFactory::getInt(engine::as<engine::Array>(grids ? grids->objectAt(0) : nullptr), 1);
    const int next = ArrayFactory::getInt(engine::as<engine::Array>(grids ? grids->objectAt(1) : nullptr), 1);
    for (int i = 0; i < next - now; ++i)
        if (WQLayer* icon = HeroIconMaker::make(nullptr, nullptr, kHeroKind, false, kAttackNumbers, kFrameLocked,
                                                kTouchMode, 1.0f)) {
            icon->setScale(kIconScale);
            icons->add(icon);
            ++m_lockedCount;
        }
    m_heroList = List::create(icons, 475, 80, 0, 0, {81.5f, 80.0f}, this,
                              engine::callfuncO(&UserInfoBarUI::touchHandler), true, true);
    m_heroList->setxas3(55);
    m_heroList->setyas3(193);
    addChild(m_heroList);
}

void UserInfoBarUI::initIcons() {
    const UserBaseData* base = user() ? user()->getUserBaseData() : nullptr;
    // Without base data there is no portrait, and listenToPortrait finds m_portrait null and
    // returns.
    if (!base) return;
    // The custom portrait is passed on only when it is a web address. Otherwise an empty text goes
    // in, and the hero picture named by the id is used.
    m_portrait = ImageSlot::create("hero_h_" + std::to_string(base->getPortraitId()) + ".png", 0,
                                   HostCalls::isWebAddress(base->getCustomPortrait()) ? base->getCustomPortrait() : "");
    if (WQImage* frame = m_portrait->getFrame()) frame->setVisible(false);
    // Without its frame's picture the slot would have no area to tap.
    if (m_portrait->getRealSize().width <= 0) m_portrait->SetRealSize({ImageSlot::kSlotSide, ImageSlot::kSlotSide});
    m_portrait->setxas3(18);
    m_portrait->setyas3(68);
    addChild(m_portrait);
    listenToPortrait();
}

void UserInfoBarUI::listenToPortrait() {
    // A tap registration keeps the priority of its moment: made again once the bar has its own.
    if (!m_portrait) return;
    // This runs both from initIcons and on each onEnter, so the earlier registration is removed
    // first; otherwise one tap could report twice.
    m_portrait->removeTargetWithActionForControlEvents();
    m_portrait->addTargetWithActionForControlEvents(this, engine::callfuncO(&UserInfoBarUI::touchHeadHandler));
}

void UserInfoBarUI::onEnter() {
    WQLayer::onEnter();
    // The sheets may arrive before or after the bar enters the stage. Registering here and in
    // initIcons covers both orders.
    listenToPortrait();
    schedule(&UserInfoBarUI::tick, kTick);
}

void UserInfoBarUI::onExit() {
    unschedule(&UserInfoBarUI::tick);
    WQLayer::onExit();
}

// These two counters recover with time, so their value and remaining time are read again at each
// tick without waiting for an event.
void UserInfoBarUI::tick(float /*dt*/) {
    setTili(true);
    setNeili(true);
}

// Both money labels are renewed whatever the event says. The poster hands over a reference with
// the event, and this observer must give it back exactly once.
void UserInfoBarUI::resChangeHandler(engine::Object* event) {
    setTongqian();
    setYuanbao();
    if (event) event->release();
}

void UserInfoBarUI::onShowFormationView(engine::Object* event) {
    // Acts like a tap on the formation button but posts directly, so the checks in
    // ToolBarUI::btnClicked, such as a disabled bar, do not apply.
    engine::NotificationCenter::getInstance()->postHandingReferences(ToolBarUI::MAIN_TOOLBAR_CLICKED,
                                                                     engine::Integer::create(kFormationButton));
    if (event) event->release();
}

void UserInfoBarUI::touchHeadHandler(engine::Object* /*sender*/) {
    // The event carries an empty array, as the receiver is told only that the portrait was tapped.
    WQEvent::dispatchEvent(WQEvent::create(CLICK_USER_HEAD, engine::Array::create()));
}

// A tap on a hero row is only logged; the list needs a handler at its creation in initHeroList.
void UserInfoBarUI::touchHandler(engine::Object* /*row*/) { engine::log("UserInfoBarUI::touchHandler"); }
