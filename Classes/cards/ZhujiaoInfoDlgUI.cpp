/*
 * Shows one player's record, fetched from the server by id, and offers the actions that fit the
 * relation to that player. initData clears the page and sends the request; the reply reaches
 * initUI, which stores it through readRecord and draws it with build. refresh sends the same
 * request but ends in refreshUi, which redraws a single label. Buttons share one handler,
 * onButton, that branches on the button's name. The callback given to initData is used when the
 * page is hidden and when a blacklist request succeeds.
 */
#include "cards/ZhujiaoInfoDlgUI.h"

#include "cards/ZhujiaoTouxiangUI.h"
#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/Render.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "data/GameConfigManager.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserRankInfo.h"
#include "data/UserSimpleInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "ui/ImageSlot.h"
#include "ui/MainDialog.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {

constexpr int kRequestTimeout = 20;
constexpr int kPrivateChannel = 3;
constexpr float kIconSide = 28;

std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

WQLabel* blackText(float width, float height, const std::string& value, int size, bool left) {
    WQLabel* label = TextFieldManager::createCommonText(width, height, value, TextFieldManager::DEFAULT_FONT, size,
                                                        TextFieldManager::BLACK_TEXT_COLOR);
    if (left) label->sethAlign(engine::TextHAlignment::Left);
    label->setvAlign(engine::TextVAlignment::Center);
    return label;
}

// Wraps a single player id as a parameter list, the form the record and blacklist requests use.
engine::Array* idParams(int id) { return engine::Array::createWith({engine::Integer::create(id)}); }

}  // namespace

ZhujiaoInfoDlgUI* ZhujiaoInfoDlgUI::create() {
    auto* page = new ZhujiaoInfoDlgUI();
    page->m_callback = WQCallbackContainer::create();
    // This reference belongs to the page and is given back in the destructor. The other methods
    // use m_callback without a null check, so it has to exist from creation on.
    page->m_callback->retain();
    return finishCreate(page);
}

ZhujiaoInfoDlgUI::~ZhujiaoInfoDlgUI() { engine::safeRelease(m_callback); }

// Can be called again on the same page: it replaces the callback and clears the old content before
// asking for the new player.
void ZhujiaoInfoDlgUI::initData(int playerId, engine::Object* target, engine::SelCallFuncO selector,
                                engine::Object* object) {
    m_playerId = playerId;
    m_callback->setCallBackFunc(target, selector, object);
    removeAllChildrenWithCleanup(true);
    // The buttons and both labels were children that have just been removed. Clearing these
    // pointers keeps getButton and refreshUi from reaching them before the next build.
    m_buttons.clear();
    m_charmLabel = nullptr;
    m_signLabel = nullptr;
    if (WQImage* page = WQImage::create(WQImage::COMMON_BG)) {
        page->setxas3(0);
        page->setyas3(0);
        addChild(page, 0);
    }
    if (MaskImage* mask = MaskImage::create("cardmask.png", 640, 960, 0, false)) {
        mask->setxas3(0);
        mask->setyas3(0);
        addChild(mask, 0);
    }
    showBackBar("label_xinxi");
    // With id 0 the page stays at its background and back bar, and refresh sends nothing either.
    if (playerId == 0) return;
    sendOn(FormationOperateReq::GETPVPUSERINFO, idParams(playerId), engine::callfuncO(&ZhujiaoInfoDlgUI::initUI));
}

void ZhujiaoInfoDlgUI::sendOn(const char* command, engine::Array* params, engine::SelCallFuncO callback) {
    CNetWorkManager* network = Global::getNetworkManager();
    // Without a network the callback is never called, so the page simply keeps its present
    // content.
    if (!network) {
        engine::log("ZhujiaoInfoDlgUI: no network for %s", command);
        return;
    }
    network->getDataManager()->sendCmd(command, params, this, callback, kRequestTimeout);
}

// Copies the reply into the members by fixed positions. The checks come before the first
// assignment, so a failed reply leaves the previous record intact. With `withPartner` false the
// partner fields keep their earlier values.
bool ZhujiaoInfoDlgUI::readRecord(engine::Object* reply, bool withPartner) {
    const ReplyReader answer(reply, FormationOperateReq::GETPVPUSERINFO);
    if (!answer.succeeded()) {
        engine::log("ZhujiaoInfoDlgUI: player %d was not given (code %d)", m_playerId, answer.code());
        return false;
    }
    engine::Array* heroArray = answer.arrayAt(1);
    engine::Array* rankArray = answer.arrayAt(2);
    engine::Array* profileArray = answer.arrayAt(3);
    // Elements 1 to 3 are required; the later elements are read without such a check.
    if (!heroArray || !rankArray || !profileArray) {
        engine::log("ZhujiaoInfoDlgUI: the record of player %d lacks its hero, rank or profile", m_playerId);
        return false;
    }
    UserZhuJiaoData* hero = UserZhuJiaoData::create();
    hero->loadFromServerData(heroArray);
    m_level = hero->getLevel();
    UserRankInfo* rank = UserRankInfo::create();
    rank->loadFromPack(rankArray);
    // The order is high before low: build prints index 2 then 1 for attack, and 4 then 3 for
    // defence.
    m_rank = {rank->getInt(0), rank->getInt(1), rank->getInt(2), rank->getInt(3), rank->getInt(4)};
    UserBaseData* profile = UserBaseData::create();
    profile->loadPacket(profileArray);
    // Kept beyond this method, because build and onButton read the profile later.
    m_profile.reset(profile);
    m_online = answer.intAt(4) != 0;
    m_friend = answer.flagAt(5);
    m_apprenticeAllowed = answer.flagAt(6);
    m_blocked = answer.flagAt(7);
    m_power = answer.intAt(8);
    m_disciples = answer.intAt(9);
    m_discipleLimit = answer.intAt(10);
    UserSimpleInfo* master = UserSimpleInfo::create();
    master->loadFromPacket(answer.at(11));
    m_masterId = master->getPlayerId();
    // A master without a profile gets an empty name; build shows the name only when the master's
    // id is above 0.
    m_masterName = master->getProfile() ? master->getProfile()->getName() : "";
    if (withPartner) {
        engine::Array* partner = answer.arrayAt(12);
        // A missing or empty element 12 means no partner; the value is then 0 and build shows a
        // fixed text in its place.
        m_hasPartner = partner && partner->count() > 0;
        const ReplyReader partnerReader = answer.recordAt(12);
        m_partnerValue = m_hasPartner ? partnerReader.intAt(0) : 0;
    }
    m_charm = answer.intAt(13);
    m_refusal = answer.textAt(14);
    m_partnerLevel = answer.intAt(15);
    m_callerValue = answer.intAt(16);
    return true;
}

void ZhujiaoInfoDlgUI::initUI(engine::Object* reply) {
    engine::RetainGuard keep(this);
    // After a failed reply the page keeps only what initData drew. build adds children and removes
    // none, so it relies on initData having cleared the page.
    if (!readRecord(reply, true)) return;
    // Below the unlock level the flag is forced to 0, and "zhengrong" then passes false to the
    // formation dialog. A player exactly at the level keeps the flag.
    if (m_level < GameConfigManager::unlockDefFormationLv) m_formationFlag = 0;
    build();
}

// Adds one fact as up to three children: an icon, a caption looked up by its text id, and the
// value as given.
void ZhujiaoInfoDlgUI::addFact(const char* icon, float iconX, float iconY, const char* caption, float captionX,
                               float captionY, float captionWidth, const std::string& value, float valueX, float valueY,
                               float valueWidth) {
    // A missing icon leaves the caption and value in place. Pictures are only shrunk, never
    // enlarged: one 56 wide is scaled by 28 / 56 = 0.5, one 20 wide stays as it is.
    if (WQImage* picture = WQImage::create(icon)) {
        // The icons sit in the 30 points before their captions.
        if (picture->getwidth() > kIconSide) picture->setScale(kIconSide / picture->getwidth());
        picture->setxas3(iconX);
        picture->setyas3(iconY);
        addChild(picture, 2);
    }
    WQLabel* label = blackText(captionWidth, 30, text(caption), 20, true);
    label->setxas3(captionX);
    label->setyas3(captionY);
    addChild(label, 2);
    WQLabel* shown = blackText(valueWidth, 30, value, 22, true);
    shown->setxas3(valueX);
    shown->setyas3(valueY);
    addChild(shown, 2);
    // The charm fact is recognised by its caption id, and its value label is remembered for
    // refreshUi. Changing that id in build means changing it here as well.
    if (std::string(caption) == "tqd_726") m_charmLabel = shown;
}

// The name is what onButton branches on, so a new button needs a branch of the same name there.
// Hidden buttons are recorded in m_buttons too.
void ZhujiaoInfoDlgUI::addButton(const char* picture, const char* name, float x, float y, bool visible) {
    WQButton* made = WQButton::create(picture);
    made->setName(name);
    made->setxas3(x);
    made->setyas3(y);
    made->setVisible(visible);
    made->addTargetWithActionForControlEvents(this, engine::controlSelector(&ZhujiaoInfoDlgUI::onButton),
                                              engine::ControlEvent::kTouchUpInside);
    addChild(made, 3);
    m_buttons.push_back(made);
}

// Needs a successful readRecord first, since the profile is used unchecked. Boards go on layer 1,
// texts and pictures on layer 2 and buttons on layer 3, so the order of adding does not decide
// what covers what.
void ZhujiaoInfoDlgUI::build() {
    const UserBaseData* profile = m_profile.get();
    // 1. Portrait and name.
    ImageSlot* portrait = zhujiao_portrait::slotFor(profile->getPortraitId(), profile->getCustomPortrait());
    portrait->setxas3(50);
    portrait->setyas3(115);
    addChild(portrait, 2);
    WQLabel* name = TextFieldManager::createCommonText(120, 30, profile->getName(), TextFieldManager::DEFAULT_FONT, 20,
                                                       TextFieldManager::WHITE_TEXT_COLOR);
    name->setxas3(35);
    name->setyas3(215);
    addChild(name, 2);
    // 2. The feeling sign.
    if (WQScale9Image* board = WQScale9Image::createScaleImage("scale_bg_6.png", 420, 140)) {
        board->setxas3(180);
        board->setyas3(110);
        addChild(board, 1);
    }
    WQLabel* title = blackText(200, 35, text("tqd_831"), 24, true);
    title->setxas3(190);
    title->setyas3(115);
    addChild(title, 2);
    // A player without a signature gets a default text.
    const std::string sign = profile->getSignature().empty() ? text("tqd_832") : profile->getSignature();
    m_signLabel = blackText(390, 100, sign, 20, true);
    // blackText centres vertically; a signature of several lines should start at the top of its
    // box.
    m_signLabel->setvAlign(engine::TextVAlignment::Top);
    m_signLabel->setxas3(200);
    m_signLabel->setyas3(150);
    addChild(m_signLabel, 2);
    // 3. The facts.
    if (WQScale9Image* board = WQScale9Image::createScaleImage("scale_bg_6.png", 550, 320)) {
        board->setxas3(50);
        board->setyas3(270);
        addChild(board, 1);
    }
    const auto number = [](int n) { return std::to_string(n); };
    addFact("xingbie_icon.png", 70, 280, "tqd_833", 100, 285, 78, text(profile->getSex() == 1 ? "tqd_203" : "tqd_204"),
            180, 285, 150);
    addFact("zhuangtai_icon.png", 330, 280, "tqd_834", 360, 285, 78, text(m_online ? "tqd_836" : "tqd_835"), 440, 285,
            150);
    addFact("dengji_icon_small.png", 70, 325, "tqd_725", 100, 325, 78, number(m_level), 180, 325, 150);
    addFact("xialv_icon.png", 70, 370, "tqd_837", 100, 370, 78, m_hasPartner ? number(m_partnerValue) : text("tqd_223"),
            180, 370, 150);
    addFact("banghui_icon.png", 70, 415, "tqd_838", 100, 415, 78, text("tqd_223"), 180, 415, 150);
    addFact("shifu_icon.png", 70, 460, "tqd_839", 100, 460, 78, m_masterId > 0 ? m_masterName : text("tqd_223"), 180,
            460, 150);
    // Stored high first but shown low first: 300 at index 1 and 200 at index 2 read "200-300".
    addFact("gongji_icon.png", 70, 505, "tqd_677", 100, 505, 78, number(m_rank[2]) + "-" + number(m_rank[1]), 180, 505,
            300);
    // The defence range is shown for friends only; others see a fixed text.
    addFact("fangyu_icon.png", 70, 545, "tqd_840", 100, 545, 78,
            m_friend ? number(m_rank[4]) + "-" + number(m_rank[3]) : text("tqd_841"), 180, 545, 400);
    addFact("meili_icon.png", 330, 325, "tqd_726", 360, 325, 78, number(m_charm), 440, 325, 150);
    addFact("xialv_dengji_icon.png", 330, 370, "tqd_842", 375, 370, 113,
            m_partnerLevel != 0 ? number(m_partnerLevel) : text("tqd_223"), 490, 370, 100);
    addFact("zhanli_icon.png", 330, 415, "tqd_843", 375, 415, 93, number(m_power), 470, 415, 120);
    addFact("tudi_icon.png", 330, 460, "tqd_844", 360, 460, 78, number(m_disciples) + "/" + number(m_discipleLimit),
            440, 460, 150);
    // 4. The actions that fit the relation.
    const int me = GlobalData::user ? GlobalData::user->getUserId() : 0;
    // The order of the tests sets the priority: one's own page offers only "close", a blocked
    // player only the unblocking, and the friend state matters only after both.
    if (m_playerId == me) {
        addButton("btn_queding_0.png", "close", 250, 650);
    } else if (m_blocked) {
        addButton("btn_quxiaopingbi_0.png", "delHeimingdan", 250, 650);
    } else {
        addButton("btn_privatechat_0.png", "siliao", 50, 600);
        addButton("btn_sendflower_0.png", "songhua", 240, 600);
        addButton("btn_viewform_0.png", "zhengrong", 430, 600);
        // The friend and non-friend buttons share the positions at 50 and 430, so only one of each
        // pair is ever made.
        if (m_friend)
            addButton("btn_delfriend_0.png", "shanhaoyou", 50, 700);
        else
            addButton("btn_addfriend_0.png", "jiahaoyou", 50, 700);
        addButton("btn_baishi_0.png", "baishi", 240, 700);
        // For a friend this place holds a hidden button, which means a friend is offered no
        // "blackList".
        if (m_friend)
            addButton("btn_water_0.png", "jiaoshui", 430, 700, false);
        else
            addButton("btn_pingbi_0.png", "blackList", 430, 700);
    }
}

// Lists names in the order the buttons were added, leaving out hidden ones.
std::vector<std::string> ZhujiaoInfoDlgUI::buttonNames() const {
    std::vector<std::string> names;
    for (const WQButton* each : m_buttons)
        if (each->isVisible()) names.push_back(each->getName());
    return names;
}

// Unlike buttonNames this finds hidden buttons too. The answer is null when the present relation
// did not call for that button.
WQButton* ZhujiaoInfoDlgUI::getButton(const std::string& name) const {
    for (WQButton* each : m_buttons)
        if (each->getName() == name) return each;
    return nullptr;
}

void ZhujiaoInfoDlgUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // Several branches close the page and then go on using its members, so the guard keeps it
    // alive until the end.
    engine::RetainGuard keep(this);
    auto* tapped = dynamic_cast<WQButton*>(sender);
    if (!tapped) return;
    const std::string name = tapped->getName();
    MainDialog* hub = MainDialog::current();
    // Copied up front because the chat branch needs the name after the page has closed.
    const std::string shownName = m_profile ? m_profile->getName() : "";
    if (name == "close") {
        onBackBarClicked(nullptr);
    } else if (name == "siliao") {
        onBackBarClicked(nullptr);
        if (Global::render) Global::render->showChatUI(kPrivateChannel, true, shownName, nullptr);
    } else if (name == "songhua") {
        // The page stays open beneath the flower dialog and hands itself over as the target of
        // onFlowerSent.
        if (hub)
            hub->showSendFlowerUI(m_playerId, this, engine::callfuncO(&ZhujiaoInfoDlgUI::onFlowerSent), nullptr, this);
    } else if (name == "zhengrong") {
        if (hub) hub->showSelFormationTypeUI(m_playerId, m_formationFlag != 0, this);
    } else if (name == "jiahaoyou") {
        onBackBarClicked(nullptr);
        if (hub)
            hub->showSendMsgUI(m_playerId,
                               engine::Array::createWith({engine::Integer::create(1), engine::Integer::create(0)}),
                               nullptr, nullptr, nullptr);
    } else if (name == "shanhaoyou") {
        RetainPtr<UserBaseData> profile;
        // Holds a separate reference, because the profile is passed to the dialog after the page
        // has closed.
        profile.reset(m_profile.get());
        onBackBarClicked(nullptr);
        if (hub)
            hub->showDelFriendUI(profile.get(),
                                 engine::Array::createWith({engine::Integer::create(1), engine::Integer::create(5)}),
                                 nullptr, nullptr, nullptr);
    } else if (name == "baishi") {
        // The server decides this in the record, together with the refusal text, so a refused
        // player sees that text and no request goes out.
        if (!m_apprenticeAllowed) {
            RootServices::floatingMsg(m_refusal);
            return;
        }
        sendOn(ShejiaoOperateReq::BAISHI,
               engine::Array::createWith({engine::Integer::create(m_playerId), engine::Integer::create(1),
                                          engine::Integer::create(7), engine::String::create(text("tqd_238"))}),
               engine::callfuncO(&ZhujiaoInfoDlgUI::onBaishi));
    } else if (name == "blackList") {
        sendOn(ShejiaoOperateReq::SET_BLACKLIST, idParams(m_playerId),
               engine::callfuncO(&ZhujiaoInfoDlgUI::onBlacklist));
    } else if (name == "delHeimingdan") {
        // Adding to and removing from the blacklist end in the same handler, since both finish by
        // informing the opener and closing.
        sendOn(ShejiaoOperateReq::DEL_BLACKLIST, idParams(m_playerId),
               engine::callfuncO(&ZhujiaoInfoDlgUI::onBlacklist));
    } else if (name == "jiaoshui") {
        RootServices::floatingMsg(text("tqd_845"));
    }
}

void ZhujiaoInfoDlgUI::onBaishi(engine::Object* reply) {
    const ReplyReader answer(reply, ShejiaoOperateReq::BAISHI);
    const int code = answer.code();
    // Code 0 and kAskedBefore have their own texts; other codes share the last one. The page stays
    // open in each case.
    RootServices::floatingMsg(text(code == 0 ? "tqd_781" : code == kAskedBefore ? "tqd_240" : "tqd_242"));
}

void ZhujiaoInfoDlgUI::onBlacklist(engine::Object* reply) {
    engine::RetainGuard keep(this);
    // Both blacklist commands are read under this one reply name, not under the constants they
    // were sent with.
    const ReplyReader answer(reply, "SJO.BLACKLIST");
    if (!answer.succeeded()) {
        // Without a code there is no error text to look up, so a general message is shown. The
        // page stays open after a failure.
        RootServices::floatingMsg(
            answer.code() == ReplyReader::kNoCode ? text("tqd_134") : ErrorStringUtil::getErrorString(answer.code()));
        return;
    }
    // The opener gets back the object it passed to initData, and gets it before the page closes.
    m_callback->useCallback(m_callback->callbackObject());
    onBackBarClicked(nullptr);
}

void ZhujiaoInfoDlgUI::setVisible(bool visible) {
    // Read before the base class changes it, so the callback runs only on the step from visible to
    // hidden; hiding a hidden page again does not repeat it.
    const bool wasVisible = engine::Node::isVisible();
    FullScreenUI::setVisible(visible);
    if (visible) {
        // Showing the page again puts away the dialogs that were opened from it.
        if (MainDialog* hub = MainDialog::current()) {
            hub->hideSendFlowerUI();
            hub->hideFormationViewDlgUI();
            hub->hideSelFormationTypeUI();
        }
    } else if (wasVisible) {
        // Hands over element 16 of the last record read, not the object given to initData.
        m_callback->useCallback(engine::Integer::create(m_callerValue));
    }
}

void ZhujiaoInfoDlgUI::refresh() {
    if (m_playerId == 0) return;
    // Same command as in initData, but the reply goes to refreshUi, so the page is not rebuilt.
    sendOn(FormationOperateReq::GETPVPUSERINFO, idParams(m_playerId), engine::callfuncO(&ZhujiaoInfoDlgUI::refreshUi));
}

void ZhujiaoInfoDlgUI::refreshUi(engine::Object* reply) {
    engine::RetainGuard keep(this);
    // The stored fields other than the partner's are renewed, while on screen only the charm value
    // changes.
    if (!readRecord(reply, false)) return;
    // The label is null until build has run once.
    if (m_charmLabel) m_charmLabel->setString(std::to_string(m_charm));
}

void ZhujiaoInfoDlgUI::onBackBarClicked(engine::Object* object) {
    // `this` is still compared with the hub's dialog after the base class has handled the click,
    // so it must stay alive until then.
    engine::RetainGuard keep(this);
    FullScreenUI::onBackBarClicked(object);
    // The hub is asked to hide its dialog only when that dialog is this very page, so closing this
    // one leaves another instance alone.
    if (MainDialog* hub = MainDialog::current(); hub && hub->getZhujiaoInfoDlgUI() == this) hub->hideZhujiaoInfoDlgUI();
}
