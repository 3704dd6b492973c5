/*
 * Builds the rows of the social tabs and the list that holds them. The list asks shejiao_rules for
 * a layout, creates a row for each place in it and puts them into a scrolling view. A row draws
 * itself from its tab, its mode and its player, and on a tap asks the rules again which action
 * applies, then opens a dialog or sends a request. Replies either swap the row's button and mode
 * in place or reload the whole tab, so the mode kept in the row has to match the button it shows.
 */
#include "pvp_social/ShejiaoListUI.h"

#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/GameConfigManager.h"
#include "data/SysZhujiaoUpgradeInfo.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserRankInfo.h"
#include "data/UserResData.h"
#include "data/UserSimpleInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "net/ChatReq.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/HaojiyouUI.h"
#include "pvp_social/ShejiaoRules.h"
#include "pvp_social/ShejiaoUI.h"
#include "pvp_social/SocialLinks.h"
#include "ui/ImageSlot.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
namespace rules = shejiao_rules;
constexpr float kRowHeight = 134;
// For rows on the master tab whose third text takes several lines or whose player has flag 8 set.
constexpr float kTallRowHeight = 223;
constexpr float kTextX = 160;
// The text lines are stacked one kNameHeight apart from here, at 20, 55 and 90.
constexpr float kNameY = 20;
constexpr float kNameHeight = 35;
constexpr float kButtonRightGap = 15;
constexpr engine::Color3B kNameColour{255, 249, 206};
constexpr engine::Color3B kLineColour{57, 16, 10};
constexpr engine::Color3B kHeaderColour{254, 241, 206};

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }
void floatText(const std::string& line) { RootServices::floatingMsg(line); }

// Gives 0 when the hero data is not there; both the choice of action and the friend limit are
// looked up with this level.
int ownLevel() {
    const UserData* user = GlobalData::user;
    return user && user->getUserZhuJiaoData() ? user->getUserZhuJiaoData()->getLevel() : 0;
}

// Starts left-aligned; callers that want a centred line change the alignment afterwards.
WQLabel* line(float w, float h, const std::string& s, int size, const engine::Color3B& colour) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, s, TextFieldManager::DEFAULT_FONT, size, colour);
    label->setfontSize(size);
    label->sethAlign(engine::TextHAlignment::Left);
    return label;
}

WQLayer* socialPanel() { return SocialLinks::socialPanel(); }

// Shows the tab anew, which may drop the row that asked for it. Callbacks therefore hold a
// reference to themselves or read nothing from the row afterwards.
void reloadTab(int tab) { SocialLinks::showShejiaoUI(tab); }
}  // namespace

// --- a row ----------------------------------------------------------------------------------------

ShejiaoListGridUI* ShejiaoListGridUI::create() { return finishCreate(new ShejiaoListGridUI()); }

ShejiaoListGridUI::~ShejiaoListGridUI() = default;

// Call once after create, since it adds children without clearing earlier ones. With a player, the
// list's mode is only a starting point and rules::rowMode settles the row's own; without one, the
// mode is kept and the tag selects the kind of row.
void ShejiaoListGridUI::initShow(int tab, int mode, UserSimpleInfo* player, const std::string& tag) {
    m_tab = tab;
    // Set before the build calls because the height, texts and button are all chosen by it.
    m_mode = player ? rules::rowMode(mode, player) : mode;
    m_player.reset(player);
    if (player)
        buildPlayer();
    else
        buildEmpty(tag);
}

// Creates the first button or replaces the current one. The id becomes the button's name, which
// btnClickHandler reads back. m_height must be set before the first call, since it places the
// button.
void ShejiaoListGridUI::setButton(const std::string& frame, int id) {
    float x = 0;
    float y = 0;
    // A replacement takes over the old button's corner, so the left edge stays put even when the
    // new picture has another width.
    if (m_button) {
        x = m_button->getxas3();
        y = m_button->getyas3();
        m_button->removeFromParentAndCleanup(true);
    }
    m_button = WQButton::create(frame);
    // A missing picture leaves the row without a button, which is why the users of m_button test
    // it first.
    if (!m_button) return;
    m_button->setName(std::to_string(id));
    m_button->setOnlyWhereShown(true);
    // Zero for both means there was no earlier button. The first one is set against the right edge
    // and centred in height: 60 high in a row of 134 gives y 37.
    if (x == 0 && y == 0) {
        x = kWidth - kButtonRightGap - m_button->getwidth();
        y = (m_height - m_button->getheight()) / 2;
    }
    m_button->setxas3(x);
    m_button->setyas3(y);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ShejiaoListGridUI::btnClickHandler),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button, 2);
}

// Fixes the height first, because the background and the button depend on it, then adds the texts
// and picks the button by tab and mode. A missing profile or ranking gives blanks and zeros
// instead of stopping the build.
void ShejiaoListGridUI::buildPlayer() {
    const UserSimpleInfo& p = *m_player;
    // Uses the mode already refined by rowMode, so two players in the same list can get rows of
    // different heights.
    const bool tall = m_tab == rules::kMasterTab && (m_mode == 1 || rules::flagAt(&p, 8));
    m_height = tall ? kTallRowHeight : kRowHeight;
    SetRealSize(engine::Size{kWidth, m_height});
    if (WQScale9Image* back = WQScale9Image::createScaleImage("scale_bg_6.png", kWidth, m_height)) {
        back->setxas3(0);
        back->setyas3(0);
        addChild(back);
    }
    const UserBaseData* profile = p.getProfile();
    const UserRankInfo* rank = p.getRanking();
    m_head = ImageSlot::create("hero_h_" + std::to_string(profile ? profile->getPortraitId() : 0), 0,
                               profile ? profile->getCustomPortrait() : std::string());
    if (m_head) {
        m_head->setxas3(25);
        m_head->setyas3(20);
        // The portrait opens the player's dialog on any tab, whatever the row's button does.
        m_head->addTargetWithActionForControlEvents(this, engine::callfuncO(&ShejiaoListGridUI::showZhujiaoDlg));
        addChild(m_head, 1);
    }
    if (WQImage* ink = WQImage::create("diban_moji.png")) {
        ink->setScale(0.8f);
        ink->setxas3(130);
        ink->setyas3(13);
        addChild(ink);
    }
    // Reads one ranking value by index, with 0 when the player has no ranking.
    const auto r = [rank](int i) { return rank ? rank->getInt(i) : 0; };
    m_name =
        line(250, kNameHeight, (profile ? profile->getName() : std::string()) + "    (Lv" + std::to_string(r(8)) + ")",
             20, kNameColour);
    m_name->setxas3(kTextX);
    m_name->setyas3(kNameY);
    addChild(m_name, 1);
    // Value 15 is added to both ends of the range. With value 2 at 100, value 1 at 150 and value
    // 15 at 20, the line reads 120 - 170.
    const std::string attack = std::to_string(r(2) + r(15)) + " - " + std::to_string(r(1) + r(15));
    const bool master = m_tab == rules::kMasterTab;
    m_second = line(master ? 270 : 350, kNameHeight, text(master ? "tqd_769" : "tqd_768") + attack, 20, kLineColour);
    m_second->setxas3(kTextX);
    m_second->setyas3(kNameY + kNameHeight);
    addChild(m_second, 1);

    std::string third;
    float thirdHeight = kNameHeight;
    std::string frame;
    // Chooses only the third text and the button picture. What the button does is decided at the
    // tap by rules::actionOf, so a new mode has to be handled in both places.
    switch (m_tab) {
        case 0:
            third = text("tqd_772") + std::to_string(r(4) + r(15)) + " - " + std::to_string(r(3) + r(15));
            frame = "btn_chakan_0.png";
            break;
        case 1:
            if (m_mode == 0 || m_mode == 3 || m_mode == 4 || m_mode == 5) {
                third = text("tqd_770") + std::to_string(p.getInt10()) + "/" + std::to_string(p.getInt9());
            } else if (m_mode == 1 || m_mode == 6) {
                third = text("tqd_771");
                // From y 90 this text reaches down to 190, beyond a row of 134 but inside one of
                // 223, so it depends on the tall row that mode 1 gets above.
                thirdHeight = 100;
            }
            switch (m_mode) {
                case 0:
                // Modes 0 and 3 look alike, but only a row in mode 3 changes its button after a
                // successful request.
                case 3:
                    frame = "btn_baishi_0.png";
                    break;
                case 1:
                    frame = "btn_zhuchu_0.png";
                    break;
                case 4:
                    frame = "btn_jiechu_0.png";
                    break;
                case 5:
                    frame = "btn_chexiao_0.png";
                    break;
                case 6:
                    frame = "btn_getreward_0.png";
                    break;
                // Leaves the picture name empty, and the row then gets no button.
                default:
                    break;
            }
            break;
        case 2:
            third = text("tqd_773");
            frame = "btn_chakan_0.png";
            break;
        default:
            third = text("tqd_773");
            frame = "btn_addfriend_0.png";
            break;
    }
    if (!third.empty()) {
        m_third = line(270, thirdHeight, third, 20, kLineColour);
        m_third->setxas3(kTextX);
        m_third->setyas3(kNameY + 2 * kNameHeight);
        addChild(m_third, 1);
    }
    // The player's id goes into the button's name and comes back as the target of the tap.
    if (!frame.empty()) setButton(frame, p.getPlayerId());
    if (m_tab == 0 && p.getInt11() == 1 && m_button) {
        if (WQImage* mark = WQImage::create("haojiyou_mark.png")) {
            // Placed from the button's position, so it has to follow setButton: a button at x 500
            // puts the mark at 400.
            mark->setxas3(m_button->getxas3() - 100);
            mark->setyas3(10);
            addChild(mark, 2);
            m_buddyMark = mark;
        }
    }
}

// Draws one of three rows without a player: a free apprentice slot with an invite button, a "more"
// row, or a centred notice that there is nothing to show.
void ShejiaoListGridUI::buildEmpty(const std::string& tag) {
    // A free slot takes the step that the rules use for apprentices, so its height agrees with the
    // layout's spacing.
    m_height = m_tab == rules::kMasterTab && m_mode == 2 ? rules::kApprenticeStep : kRowHeight;
    SetRealSize(engine::Size{kWidth, m_height});
    if (WQScale9Image* back = WQScale9Image::createScaleImage("scale_bg_6.png", kWidth, m_height)) {
        back->setxas3(0);
        back->setyas3(0);
        addChild(back);
    }
    // Tested first and only with an empty tag, so a "more" row still reaches its own branch in
    // mode 2.
    if (m_mode == 2 && tag.empty()) {
        m_name = line(270, kNameHeight, text("tqd_774"), 20, kNameColour);
        m_name->setxas3(kTextX);
        m_name->setyas3(kNameY);
        addChild(m_name, 1);
        // Carries the player's own id, because the invitation is made in his name. Without user
        // data the id is 0, which btnClickHandler ignores.
        setButton("btn_shoutu_0.png", GlobalData::user ? GlobalData::user->getUserId() : 0);
        return;
    }
    if (tag == "more") {
        m_name = line(270, kNameHeight, text("tqd_775"), 20, kNameColour);
        m_name->setxas3(kTextX);
        m_name->setyas3(30);
        addChild(m_name, 1);
        // The whole row takes the tap.
        addTargetWithActionForControlEvents(this, engine::callfuncO(&ShejiaoListGridUI::showZhujiaoDlg));
        return;
    }
    m_name = line(kWidth, kNameHeight, text("tqd_776"), 28, kNameColour);
    m_name->sethAlign(engine::TextHAlignment::Center);
    m_name->setxas3(0);
    // Centres the line on y 60: with a height of 35 it starts at 42.5.
    m_name->setyas3(60 - kNameHeight / 2);
    addChild(m_name, 1);
}

// Serves two taps, the portrait of a player row and the whole of a "more" row. Having no player
// tells them apart.
void ShejiaoListGridUI::showZhujiaoDlg(engine::Object* /*sender*/) {
    engine::RetainGuard keep(this);
    if (!m_player) {
        moreBtnClick(nullptr, engine::ControlEvent::kTouchUpInside);
        return;
    }
    if (MainDialog* hub = MainDialog::current())
        hub->showZhujiaoInfoDlgUI(m_player->getPlayerId(), this,
                                  engine::callfuncO(&ShejiaoListGridUI::zhujiaoCallBackFunc), nullptr, socialPanel());
}

// Loads nothing itself: whoever listens for the event gets the tab, the mode and this row and has
// to fetch the next players.
void ShejiaoListGridUI::moreBtnClick(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The row goes along: the card book posts the same name, and each acts only on its own rows.
    WQEvent::dispatchEvent(WQEvent::create(
        MORE_EVENT,
        engine::Array::createWith({engine::Integer::create(m_tab), engine::Integer::create(m_mode), this})));
}

// Makes this row the receiver of the reply.
void ShejiaoListGridUI::sendFor(const char* command, engine::Array* params, engine::SelCallFuncO reply) {
    rules::send(command, params, this, reply);
}

// Works out the action at the moment of the tap from the current mode and the player's own level,
// so a mode changed by an earlier reply or a level gained since the row was drawn counts. Dialog
// actions do nothing when there is no hub.
void ShejiaoListGridUI::btnClickHandler(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    const auto* button = dynamic_cast<WQButton*>(sender);
    if (!button) return;
    // The id travels in the button's name.
    const std::string& name = button->getName();
    // Accepts digits only: "1045" gives 1045, while an empty name, "-3" or "abc" gives 0 and the
    // tap is dropped on the next line.
    const int id = name.empty() || name.find_first_not_of("0123456789") != std::string::npos ? 0 : std::stoi(name);
    if (id <= 0) return;
    // Built on demand, since just the three requests that take a lone id need it.
    auto idParams = [id] { return engine::Array::createWith({engine::Integer::create(id)}); };
    MainDialog* hub = MainDialog::current();
    switch (rules::actionOf(m_tab, m_mode, m_player.get(), ownLevel())) {
        case rules::Action::ShowPlayer:
            if (hub)
                hub->showZhujiaoInfoDlgUI(id, this, engine::callfuncO(&ShejiaoListGridUI::btnClickCallBack), nullptr,
                                          socialPanel());
            break;
        case rules::Action::AlreadyFriend:
            floatText(text("tqd_777"));
            break;
        case rules::Action::AskFriend:
            if (hub)
                hub->showSendMsgUI(id,
                                   engine::Array::createWith({engine::Integer::create(1), engine::Integer::create(0)}),
                                   this, engine::callfuncO(&ShejiaoListGridUI::btnClickCallBack), nullptr);
            break;
        case rules::Action::Expel:
            sendFor(ShejiaoOperateReq::SHITU_ZHUCHU, idParams(),
                    engine::callfuncO(&ShejiaoListGridUI::jiechushituCallBack));
            break;
        case rules::Action::Invite:
            // Needs no reply handler; the row stays as it is after the invitation.
            ChatReq::sendInviteMsg(0, std::to_string(id));
            break;
        case rules::Action::Apply:
            // On success baishiCallBack turns the button into the one that withdraws this request.
            sendFor(ShejiaoOperateReq::BAISHI,
                    engine::Array::createWith({engine::Integer::create(id), engine::Integer::create(1),
                                               engine::Integer::create(7), engine::String::create(text("tqd_238"))}),
                    engine::callfuncO(&ShejiaoListGridUI::baishiCallBack));
            break;
        case rules::Action::TooLow:
            floatText(text("tqd_778"));
            break;
        case rules::Action::MasterFull:
            floatText(text("tqd_779"));
            break;
        case rules::Action::NoApprentices:
            floatText(text("tqd_780"));
            break;
        case rules::Action::Dissolve:
            sendFor(ShejiaoOperateReq::SHITU_JIECHU, idParams(),
                    engine::callfuncO(&ShejiaoListGridUI::jiechushituCallBack));
            break;
        case rules::Action::Withdraw:
            sendFor(ShejiaoOperateReq::CHEXIAO_BAISHI,
                    engine::Array::createWith(
                        {engine::Integer::create(id), engine::Integer::create(0), engine::Integer::create(7)}),
                    engine::callfuncO(&ShejiaoListGridUI::chexiaoBaishiCallBack));
            break;
        case rules::Action::ClaimMaster:
            sendFor(ShejiaoOperateReq::SHIFU_JIANGLI, idParams(),
                    engine::callfuncO(&ShejiaoListGridUI::getShifuJiangliCallBack));
            break;
        case rules::Action::None:
            break;
    }
}

// Shows a text for success and failure alike. On success a row in mode 3 moves to mode 5 without
// reloading the list, so the scroll position is kept.
void ShejiaoListGridUI::baishiCallBack(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ShejiaoOperateReq::BAISHI);
    floatText(rules::baishiText(reply.code()));
    if (reply.succeeded() && m_mode == 3 && m_button) {
        // The mode has to change together with the button, or the next tap would ask for the old
        // action under the new picture.
        m_mode = 5;
        setButton("btn_chexiao_0.png", m_player ? m_player->getPlayerId() : 0);
    }
}

// The reverse of baishiCallBack: mode 5 goes back to 3, so a request can be made and withdrawn
// repeatedly on the same row.
void ShejiaoListGridUI::chexiaoBaishiCallBack(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ShejiaoOperateReq::CHEXIAO_BAISHI);
    floatText(rules::chexiaoText(reply.code()));
    if (reply.succeeded() && m_mode == 5 && m_button) {
        m_mode = 3;
        setButton("btn_baishi_0.png", m_player ? m_player->getPlayerId() : 0);
    }
}

// Success takes a player out of the relation, which changes the rows and their places, so the
// whole tab is loaded again instead of altering one button.
void ShejiaoListGridUI::jiechushituCallBack(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ShejiaoOperateReq::SHITU_JIECHU);
    floatText(rules::jiechuText(reply.code()));
    if (reply.succeeded()) reloadTab(m_tab);
}

void ShejiaoListGridUI::getShifuJiangliCallBack(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ShejiaoOperateReq::SHIFU_JIANGLI);
    const int code = reply.code();
    // Codes 0 and 42 both promise a resource array. Without it the row reports a failure, leaves
    // the user data alone and does not reload.
    if ((code == 0 || code == 42) && !reply.hasArray(1)) {
        engine::log("ShejiaoListGridUI: a master reward without its resources, nothing applied");
        floatText(text("tqd_242"));
        return;
    }
    if (code == 0 || code == 42) {
        if (UserData* user = GlobalData::user)
            if (UserResData* res = user->getUserResData()) res->loadFromServerData(reply.at(1));
    }
    // The text still distinguishes 0 from 42, although both apply the resources and reload.
    floatText(rules::shifuJiangliText(code));
    // Comes last, after the resources are stored, so the new tab is built from the updated data.
    if (code == 0 || code == 42) reloadTab(m_tab);
}

void ShejiaoListGridUI::btnClickCallBack(engine::Object* /*object*/) {
    // Copied first, so nothing below reads the row once the dialog or the reload may have dropped
    // it.
    const int tab = m_tab;
    floatText(text("tqd_574"));
    // Of the tabs that share this callback, only tab 2 is reloaded; on the others the message is
    // enough.
    if (tab == 2) reloadTab(2);
}

// Answers the dialog opened from the portrait. It closes that dialog itself, which
// btnClickCallBack does not do for the one opened by the button.
void ShejiaoListGridUI::zhujiaoCallBackFunc(engine::Object* /*object*/) {
    if (MainDialog* hub = MainDialog::current()) hub->hideZhujiaoInfoDlgUI();
    floatText(text("tqd_574"));
}

// --- the list -------------------------------------------------------------------------------------

ShejiaoListUI* ShejiaoListUI::create() { return finishCreate(new ShejiaoListUI()); }

ShejiaoListUI::~ShejiaoListUI() = default;

// Call once per list, as it adds children without removing earlier ones. The players have to be in
// the order they should appear, because the layout refers to them by index.
void ShejiaoListUI::initShow(int tab, int mode, engine::Array* players) {
    m_tab = tab;
    m_mode = mode;
    // A null array becomes an empty one, so the count is 0 and the layout decides what an empty
    // list shows.
    m_players.reset(players ? players : engine::Array::create());
    // The height includes the strip of kListY above the scrolling part, which holds the header or
    // the search bar.
    SetRealSize(engine::Size{kWidth, kHeight + kListY});
    const int count = static_cast<int>(m_players->count());
    if (tab == 0 || tab == 2) {
        std::string header;
        if (tab == 0) {
            // The friend limit depends on the player's own level. With 12 friends and a limit of
            // 30 the header ends in "12 / 30"; a level without a record shows a limit of 0.
            const SysZhujiaoUpgradeInfo* level = SysDataConfig::getZhujiaoShengjiInfo(ownLevel());
            header =
                text("tqd_785") + std::to_string(count) + " / " + std::to_string(level ? level->getFriendLimit() : 0);
        } else {
            header = text("tqd_787") + std::to_string(count);
        }
        m_header = line(400, 40, header, 24, kHeaderColour);
        m_header->sethAlign(engine::TextHAlignment::Center);
        // Centres the header's 400 in the list: a width of 600 would put it at 100.
        m_header->setxas3((kWidth - 400) / 2);
        m_header->setyas3(0);
        addChild(m_header, 1);
    } else if ((tab == 1 || tab == 3) && mode != 1 && mode != 2 && mode != 4) {
        // Only tabs 1 and 3 can be searched, and not in modes 1, 2 and 4. Other tabs have the
        // header in this place or nothing.
        auto* bar = ShejiaoSearchBar::create(tab, 104, 215);
        bar->setxas3(-5);
        bar->setyas3(-10);
        addChild(bar, 2);
        m_search = bar;
    }
    const int apprenticeMax = static_cast<int>(GameConfigManager::getUserTudiMaxCount());
    // Settles which rows appear, their order and heights, and the total height. The loop below
    // only builds what it says, so changes to placing belong in the rules.
    const rules::ListLayout layout = rules::layoutOf(tab, mode, count, apprenticeMax);
    m_content = WQLayer::create();
    m_content->SetRealSize(engine::Size{kWidth, layout.contentHeight});
    engine::Array* rows = engine::Array::create();
    for (const rules::RowPlace& place : layout.rows) {
        ShejiaoListGridUI* row = ShejiaoListGridUI::create();
        switch (place.kind) {
            case rules::RowPlace::Player:
                // The index counts players, not rows, so it is valid for this kind of place only.
                row->initShow(tab, mode, engine::as<UserSimpleInfo>(m_players->objectAt(place.index)), "");
                break;
            case rules::RowPlace::FreeSlot:
                // Passes 2 instead of the list's mode, because buildEmpty draws the invite button
                // for that mode alone.
                row->initShow(tab, 2, nullptr, "");
                break;
            case rules::RowPlace::More:
                // The tag, not the mode, makes this row; it keeps the list's mode so that its
                // event names the right list.
                row->initShow(tab, mode, nullptr, "more");
                break;
            case rules::RowPlace::Empty:
                row->initShow(tab, mode, nullptr, "");
                break;
        }
        row->setxas3(0);
        row->setyas3(place.y);
        m_content->addChild(row);
        // Collected in the order of the layout, apart from the content layer, whose children also
        // include the graduation panel.
        rows->add(row);
    }
    if (layout.graduationPanel) {
        // Sits inside the scrolling content at the place the layout reserved, so it moves with the
        // rows.
        Chushi_jiangliUI* panel = Chushi_jiangliUI::create();
        panel->initShow(tab);
        panel->setxas3(0);
        panel->setyas3(layout.graduationY);
        m_content->addChild(panel);
    }
    m_rows.reset(rows);
    // The window stays kHeight high while the content may be taller; the full content height is
    // passed separately so the list knows how far it can scroll.
    m_list = List::create(m_content, static_cast<int>(kWidth), static_cast<int>(kHeight), 0, 0,
                          engine::Size{kWidth, layout.contentHeight}, nullptr, nullptr, false, true);
    m_list->setxas3(0);
    m_list->setyas3(kListY);
    addChild(m_list);
}
