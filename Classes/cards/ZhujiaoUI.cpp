/*
 * Builds the player's hero screen as one scrolling column and carries a portrait change from the
 * tap to the server and back. The column is laid out first with what is known locally; one request
 * then brings the partner and the statistics, while a timer refreshes the recovery boxes on stage.
 * A portrait change starts with a notification from the profile block, goes through the menu to
 * either the hero pictures or the host's gallery, and ends in applyPortrait, which updates the
 * shared profile. Both popups hang on the MainDialog hub, so this screen holds them weakly and
 * removes them itself.
 */
#include "cards/ZhujiaoUI.h"

#include "cards/ZhujiaoGongjiUI.h"
#include "cards/ZhujiaoInfoUI.h"
#include "cards/ZhujiaoTouxiangUI.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/HostBridge.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserNeiliData.h"
#include "data/UserTiliData.h"
#include "data/UserXiaLvInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {

constexpr int kRequestTimeout = 20;
constexpr float kContentHeight = 930;

std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

void place(WQLayer* layer, float x, float y) {
    layer->setxas3(x);
    layer->setyas3(y);
}

// Missing data leaves the box with its last values.
void setRecovery(TiliUI* box, const TimeRecoveryData* data) {
    if (!box || !data) return;
    box->setShowValue(data->getCurrent(), data->getMax());
    box->setShowTime(data->getNextRecTime(), data->getAllRecTime());
}

}  // namespace

ZhujiaoUI* ZhujiaoUI::create() { return finishCreate(new ZhujiaoUI()); }

ZhujiaoUI::~ZhujiaoUI() {
    // Observers go first, so nothing posted during the teardown reaches a half destroyed screen.
    // The popups are children of the hub and could outlive this screen, with a callback pointing
    // at it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    closePopups();
    engine::safeRelease(m_content);
}

void ZhujiaoUI::closePopups() {
    if (ZhujiaoTouxiangMenuUI* menu = m_menu.get()) menu->removeFromParentAndCleanup(true);
    if (ZhujiaoTouxiangSelector* selector = m_selector.get()) selector->removeFromParentAndCleanup(true);
    m_menu.reset();
    m_selector.reset();
}

void ZhujiaoUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    // The page of the card screens: the town would show through the boards.
    if (WQImage* page = WQImage::create(WQImage::COMMON_BG)) {
        page->setxas3(0);
        page->setyas3(0);
        addChild(page);
    }
    initshow();
    showBackBar("label_xinxi");
}

void ZhujiaoUI::initshow() {
    // Kept by the panel too: the list lets go of its rows when it leaves the stage.
    m_content = WQLayer::create();
    m_content->retain();
    m_content->SetRealSize({640, kContentHeight});

    m_info = ZhujiaoInfoUI::create();
    place(m_info, 5, 0);
    m_content->addChild(m_info);
    m_info->initshow();
    // Stays registered until the destructor, unlike the CLOSE observers, which come and go with
    // their popups.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&ZhujiaoUI::showTouxiangMenu),
                                                           ZhujiaoInfoUI::NEED_SEL_TOUXIANG_MODE);

    m_tili = TiliUI::create();
    place(m_tili, 5, 405);
    m_content->addChild(m_tili);
    m_neili = TiliUI::create();
    place(m_neili, 325, 405);
    m_neili->setImgName("bartitle_neili");
    m_neili->setCaption(text("tqd_859"));
    m_content->addChild(m_neili);
    // Fills both boxes now instead of leaving them to the timer's first tick.
    refreshRecovery();

    m_xialv = ZhujiaoXialvInfoUI::create();
    place(m_xialv, 5, 570);
    m_content->addChild(m_xialv);
    m_attack = ZhujiaoGongjiUI::create(0);
    place(m_attack, 5, 650);
    m_content->addChild(m_attack);
    m_defence = ZhujiaoGongjiUI::create(1);
    place(m_defence, 325, 650);
    m_content->addChild(m_defence);
    onGetTongjiInfo(nullptr);

    // The window is 685 high and the column 930, which leaves 245 to scroll.
    m_list = List::create(m_content, 640, 685, 0, 0, engine::Size{640, kContentHeight}, nullptr, nullptr, false, true);
    place(m_list, 0, 95);
    addChild(m_list);

    // Asked last, once the widgets that onGetXialvInfo fills exist. Without a network the screen
    // keeps its local values.
    CNetWorkManager* network = Global::getNetworkManager();
    if (!network) {
        engine::log("ZhujiaoUI: no network to ask for the partner and statistics");
        return;
    }
    network->getDataManager()->sendCmd(PlayerOperaterReq::GET_ZJ_SHOWINFO, engine::Array::create(), this,
                                       engine::callfuncO(&ZhujiaoUI::onGetXialvInfo), kRequestTimeout);
}

void ZhujiaoUI::onEnter() {
    FullScreenUI::onEnter();
    schedule(&ZhujiaoUI::refreshRecovery, 1.0f);
}

void ZhujiaoUI::onExit() {
    // Pairs with onEnter, so the timer doesn't run off stage and each return starts it afresh.
    unschedule(&ZhujiaoUI::refreshRecovery);
    FullScreenUI::onExit();
}

void ZhujiaoUI::refreshRecovery(float /*dt*/) {
    const UserData* user = GlobalData::user;
    if (!user) return;
    setRecovery(m_tili, user->getUserTiliData());
    setRecovery(m_neili, user->getUserNeiliData());
}

void ZhujiaoUI::onGetXialvInfo(engine::Object* reply) {
    engine::RetainGuard keep(this);
    const ReplyReader answer(reply, PlayerOperaterReq::GET_ZJ_SHOWINFO);
    // Index 0 holds the partner, index 1 the statistics. A missing array rejects the whole reply
    // before anything is changed, whereas an empty partner array is a valid answer for no partner.
    engine::Array* partner = answer.arrayAt(0);
    engine::Array* stats = answer.arrayAt(1);
    if (!partner || !stats) {
        engine::log("ZhujiaoUI: the partner and statistics reply lacks its two arrays");
        return;
    }
    if (partner->count() > 0) {
        UserXiaLvInfo* info = UserXiaLvInfo::create();
        info->loadFromPack(partner);
        m_info->setPartner(info->getName());
        m_info->setPartnerLevel(GlobalData::user ? GlobalData::user->getXiaLvLvl() : 0);
    } else {
        m_info->setPartner(text("tqd_223"));
        m_info->setPartnerLevel(0);
    }
    onGetTongjiInfo(stats);
}

void ZhujiaoUI::onGetTongjiInfo(engine::Array* stats) {
    if (m_attack) m_attack->setData(zhujiao_stats::blockValues(0, stats));
    if (m_defence) m_defence->setData(zhujiao_stats::blockValues(1, stats));
}

// --- portrait -----------------------------------------------------------------------------------

void ZhujiaoUI::showTouxiangMenu(engine::Object* event) {
    engine::RetainGuard keep(this);
    // Released before the hub check, so the early return gives the reference back too.
    if (event) event->release();
    MainDialog* hub = MainDialog::current();
    if (!hub) return;
    if (ZhujiaoTouxiangMenuUI* open = m_menu.get()) open->removeFromParentAndCleanup(true);
    ZhujiaoTouxiangMenuUI* menu = ZhujiaoTouxiangMenuUI::create();
    menu->setcallback(this, engine::callfuncO(&ZhujiaoUI::touxiangModeSel));
    auto* centre = engine::NotificationCenter::getInstance();
    // Removing before adding keeps a single registration when the menu is opened again. With two,
    // hideTouxiangMenu would run twice for one CLOSE and release the event twice.
    centre->removeObserver(this, ZhujiaoTouxiangMenuUI::CLOSE);
    centre->addObserver(this, engine::callfuncO(&ZhujiaoUI::hideTouxiangMenu), ZhujiaoTouxiangMenuUI::CLOSE);
    hub->addChild(menu);
    m_menu.reset(menu);
}

void ZhujiaoUI::hideTouxiangMenu(engine::Object* event) {
    engine::RetainGuard keep(this);
    // The menu is still inside its finish when CLOSE arrives and survives the removal through its
    // own guard.
    if (ZhujiaoTouxiangMenuUI* menu = m_menu.get()) menu->removeFromParentAndCleanup(true);
    m_menu.reset();
    engine::NotificationCenter::getInstance()->removeObserver(this, ZhujiaoTouxiangMenuUI::CLOSE);
    if (event) event->release();
}

// Runs from the menu's finish, before CLOSE. Null or a value that is no boxed integer counts as 0,
// which like a closed menu starts nothing.
void ZhujiaoUI::touxiangModeSel(engine::Object* choice) {
    const auto* boxed = engine::as<engine::Integer>(choice);
    const int picked = boxed ? boxed->getValue() : 0;
    if (picked == 1)
        showSysTouxiangSelector();
    else if (picked == 2)
        HostCalls::openGalley();
}

void ZhujiaoUI::showSysTouxiangSelector() {
    engine::RetainGuard keep(this);
    MainDialog* hub = MainDialog::current();
    if (!hub) return;
    if (ZhujiaoTouxiangSelector* open = m_selector.get()) open->removeFromParentAndCleanup(true);
    ZhujiaoTouxiangSelector* selector = ZhujiaoTouxiangSelector::create();
    selector->setxas3(0);
    selector->setyas3(0);
    auto* centre = engine::NotificationCenter::getInstance();
    centre->removeObserver(this, ZhujiaoTouxiangSelector::CLOSE);
    centre->addObserver(this, engine::callfuncO(&ZhujiaoUI::hideSysTouxiangSelector), ZhujiaoTouxiangSelector::CLOSE);
    hub->addChild(selector);
    selector->getOkButton()->setTouchPriority(ZhujiaoTouxiangSelector::kOkPriority);
    m_selector.reset(selector);
}

void ZhujiaoUI::hideSysTouxiangSelector(engine::Object* event) {
    engine::RetainGuard keep(this);
    // The id must be read before the release at the end, since closing is the event itself. Id
    // 1024 is sent, -1 ends quietly as no choice, and 0 or -5 is logged without a request.
    auto* closing = engine::as<WQEvent>(event);
    if (closing) {
        engine::Array* data = closing->getData();
        const int id = zhujiao_stats::intAt(data, 0);
        if (id != -1 && id > 0)
            sendPortrait(PlayerOperaterReq::CHANGE_PORTRAITE, engine::Integer::create(id),
                         engine::callfuncO(&ZhujiaoUI::onUpdateChangePortraite));
        else if (id != -1)
            engine::log("ZhujiaoUI: portrait id %d is no picture; nothing is sent", id);
    }
    if (ZhujiaoTouxiangSelector* selector = m_selector.get()) selector->removeFromParentAndCleanup(true);
    m_selector.reset();
    engine::NotificationCenter::getInstance()->removeObserver(this, ZhujiaoTouxiangSelector::CLOSE);
    if (event) event->release();
}

// An empty link is reported to the player and sends nothing. Otherwise the link goes out as text,
// where a hero picture goes out as an integer.
void ZhujiaoUI::onUploadCompleteData(const std::string& link) {
    engine::RetainGuard keep(this);
    if (link.empty()) {
        RootServices::floatingMsg(text("tqd_248"));
        return;
    }
    sendPortrait(PlayerOperaterReq::CHANGE_CUSTOM_PORTRAITE, engine::String::create(link),
                 engine::callfuncO(&ZhujiaoUI::onUpdateChangeCustomPortraite));
}

void ZhujiaoUI::sendPortrait(const char* command, engine::Object* value, engine::SelCallFuncO callback) {
    CNetWorkManager* network = Global::getNetworkManager();
    if (!network) {
        engine::log("ZhujiaoUI: no network for %s", command);
        return;
    }
    // The server gets a one element array, [id] or [link], and its reply comes to the given
    // callback.
    network->getDataManager()->sendCmd(command, engine::Array::createWith({value}), this, callback, kRequestTimeout);
}

// The callback signature carries just the reply, so each of the two handlers supplies the command
// name that ReplyReader is given.
void ZhujiaoUI::onUpdateChangePortraite(engine::Object* reply) {
    applyPortrait(reply, PlayerOperaterReq::CHANGE_PORTRAITE);
}

void ZhujiaoUI::onUpdateChangeCustomPortraite(engine::Object* reply) {
    applyPortrait(reply, PlayerOperaterReq::CHANGE_CUSTOM_PORTRAITE);
}

void ZhujiaoUI::applyPortrait(engine::Object* reply, const char* command) {
    engine::RetainGuard keep(this);
    const ReplyReader answer(reply, command);
    engine::Array* record = answer.arrayAt(0);
    UserBaseData* profile = GlobalData::user ? GlobalData::user->getUserBaseData() : nullptr;
    // Both are checked before loading, so a refused change leaves the profile and the picture as
    // they were.
    if (!record || !profile) {
        engine::log("ZhujiaoUI: %s was refused", command);
        return;
    }
    // ZhujiaoTouxiangUI::initshow draws from this shared profile, so it must be loaded before the
    // portrait is refreshed.
    profile->loadPacket(record);
    // Wrapped in a string to compare the text; two char pointers would compare addresses.
    if (std::string(command) == PlayerOperaterReq::CHANGE_CUSTOM_PORTRAITE)
        engine::log("ZhujiaoUI: the custom portrait is now %s", profile->getCustomPortrait().c_str());
    if (m_info) m_info->refreshPortrait();
    RootServices::floatingMsg(text("tqd_861"));
}
