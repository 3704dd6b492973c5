/*
 * Draws a team as a framed row with its number, the summed attack range and three member cells,
 * and adds action buttons when it is the player's own team. Both classes build their children in
 * `build`, which runs on creation and again whenever new data is set; the old children must be
 * removed before that. Taps change nothing here: cells and buttons post `ChuangGuanEvent`s
 * carrying ids, send a chat invitation or open a card's detail. Who leads the team, compared with
 * the current user's id, decides which controls appear.
 */
#include "pve/ZuduiTeamSlot.h"

#include <string>

#include "core/GlobalData.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/SysCardInfo.h"
#include "data/UserData.h"
#include "data/UserFormationUnit.h"
#include "data/ZuduiPlayer.h"
#include "data/ZuduiTeam.h"
#include "data/ZuduiTeamBtnDefine.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "net/ChatReq.h"
#include "pve/TowerLinks.h"
#include "pve/TowerText.h"
#include "ui/CardGridSlot.h"
#include "ui/CommonTitleBgUI.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
using tower_text::styled;
using tower_text::text;

constexpr int kMaxMembers = 3;
// With a first x of 60 the three cells start at 60, 255 and 450; each is 95 wide, so the last ends
// at 545 inside the 620-wide frame.
constexpr float kCellStep = 195;
constexpr float kCellX = 60;
constexpr float kCellY = 45;
constexpr float kButtonY = 175;

// 0 when no user is loaded.
int playerId() { return GlobalData::user ? GlobalData::user->getUserId() : 0; }

engine::Array* idPair(int a, int b) {
    return engine::Array::createWith({engine::Integer::create(a), engine::Integer::create(b)});
}
}  // namespace

// --- one member cell ---

TeamPlayerSlot* TeamPlayerSlot::create(ZuduiPlayer* member, int teamId, int leaderId) {
    auto* slot = new TeamPlayerSlot();
    // The member must be in place before `wqviewinit`, whose `build` chooses between an empty and
    // a filled cell by it.
    slot->m_member.reset(member);
    slot->m_teamId = teamId;
    slot->m_leaderId = leaderId;
    return finishCreate(slot);
}

void TeamPlayerSlot::wqviewinit() { build(); }

void TeamPlayerSlot::build() {
    // On a rebuild the old children have already been removed, so these pointers are stale.
    // Clearing them keeps `listen` and `onExit` from touching removed layers when the new state
    // lacks that part.
    m_picture = nullptr;
    m_name = nullptr;
    m_remove = nullptr;
    m_empty = nullptr;
    SetRealSize({95, 125});
    if (!m_member) {
        m_empty = WQLayer::create();
        if (WQImage* bg = WQImage::create("zudui_noplayer_bg.png")) {
            m_empty->addChild(bg);
            m_empty->SetRealSize({bg->getwidth(), bg->getheight()});
        }
        addChild(m_empty);
        // A rebuild while on stage gets no further `onEnter`, so the tap is registered here;
        // during creation the cell is not running and `onEnter` does it.
        if (isRunning()) listen();
        return;
    }
    const UserFormationUnit* unit = m_member->getSlot();
    // Without a slot or a card row the cell has neither picture nor remove button and shows just
    // the name.
    SysCardInfo* card = unit ? SysDataConfig::getSysCardInfo(unit->getHeroCardId()) : nullptr;
    if (card) {
        CardGridSlot::Maker maker = CardGridSlot::getMaker();
        if (WQLayer* picture = maker ? maker(card) : nullptr) {
            if (auto* grid = dynamic_cast<CardGridSlot*>(picture)) grid->setneedEvent(false);
            addChild(picture);
            m_picture = picture;
            if (isRunning()) listen();
        }
        // The remove button is for the leader and is left off the leader's own cell: if player 7
        // leads members 7, 8 and 9, player 7 sees it on 8 and 9, and the others see none.
        if (m_leaderId == playerId() && m_member->getPlayerId() != playerId()) {
            m_remove = WQButton::create("zudui_delbtn.png");
            m_remove->setName("tiren");
            m_remove->setxas3(70);
            m_remove->setyas3(0);
            m_remove->addTargetWithActionForControlEvents(this, engine::controlSelector(&TeamPlayerSlot::onRemove),
                                                          engine::ControlEvent::kTouchUpInside);
            addChild(m_remove, 2);
        }
    }
    // Kept inside the 160-high row of another team: a line of 24 under the card.
    m_name = styled(95, 24, m_member->getName(), "subpanelhighlightsmall", 0, 92);
    m_name->setfontSize(18);
    m_name->sethAlign(engine::TextHAlignment::Center);
    addChild(m_name);
}

void TeamPlayerSlot::onEnter() {
    WQLayer::onEnter();
    listen();
}

// At most one of the two layers exists after a build. Removing first keeps a second call, such as
// on re-entering the stage, from registering the tap twice.
void TeamPlayerSlot::listen() {
    // A tap registration keeps the priority it is made with: made once the cell is placed.
    for (WQLayer* tappable : {m_picture, m_empty})
        if (tappable) {
            tappable->removeTargetWithActionForControlEvents();
            tappable->addTargetWithActionForControlEvents(this, engine::callfuncO(&TeamPlayerSlot::onPicture));
        }
}

// The button's target is removed while the button still exists; then the children go, and `build`
// makes new ones from the new member.
void TeamPlayerSlot::setZuduiPlayerInfo(ZuduiPlayer* member) {
    if (m_remove)
        m_remove->removeTargetWithActionForControlEvents(this, engine::controlSelector(&TeamPlayerSlot::onRemove),
                                                         engine::ControlEvent::kTouchUpInside);
    removeAllChildrenWithCleanup(true);
    m_member.reset(member);
    build();
}

void TeamPlayerSlot::onExit() {
    WQLayer::onExit();
    if (m_remove)
        m_remove->removeTargetWithActionForControlEvents(this, engine::controlSelector(&TeamPlayerSlot::onRemove),
                                                         engine::ControlEvent::kTouchUpInside);
}

void TeamPlayerSlot::onPicture(engine::Object* /*sender*/) {
    engine::RetainGuard keep(this);
    // An empty place asks to join this team; a filled one opens the hero card's detail, or does
    // nothing when the card is unknown.
    if (!m_member) {
        WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::ZUDUI_JIARU,
                                                       engine::Array::createWith({engine::Integer::create(m_teamId)})));
        return;
    }
    const UserFormationUnit* unit = m_member->getSlot();
    if (SysCardInfo* card = unit ? SysDataConfig::getSysCardInfo(unit->getHeroCardId()) : nullptr)
        TowerLinks::showCardDetail(card, nullptr);
}

// Posts a request carrying the team and the member's player id; the cell itself stays as it is
// until new data is set.
void TeamPlayerSlot::onRemove(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (!m_member) return;
    WQEvent::dispatchEvent(
        ChuangGuanEvent::create(ChuangGuanEvent::ZUDUI_TIREN, idPair(m_teamId, m_member->getPlayerId())));
}

// --- one team ---

ZuduiTeamSlot* ZuduiTeamSlot::create(ZuduiTeam* team, bool ownTeam) {
    auto* slot = new ZuduiTeamSlot();
    slot->m_team.reset(team);
    slot->m_own = ownTeam;
    return finishCreate(slot);
}

int ZuduiTeamSlot::getTeamId() const { return m_team ? m_team->getTeamId() : 0; }

void ZuduiTeamSlot::wqviewinit() { build(); }

// A null team leaves just the empty frame, and another player's team ends after the attack text.
// `m_buttons` and `m_cells` are emptied first because on a rebuild they point to removed children.
void ZuduiTeamSlot::build() {
    m_buttons.clear();
    m_cells.clear();
    const float height = m_own ? kOwnHeight : kOtherHeight;
    addChild(CommonTitleBgUI::create(620, height, 0));
    SetRealSize({620, height});
    if (!m_team) return;
    m_number = tower_text::plain(115, 30, text("tqd_481") + std::to_string(m_team->getTeamId()), 22, 10, 10);
    addChild(m_number);
    engine::Array* members = m_team->getMembers();
    const int count = members ? static_cast<int>(members->count()) : 0;
    // Field 2 of the team holds the leader's player id; it is compared with `playerId` here, in
    // the cells and in `onButton`.
    const int leader = m_team->getInt(2);
    int lower = 0;
    int upper = 0;
    // Three cells are made whatever the member count, and places past the end get a null member,
    // which makes them empty cells. Two members with attacks 100-150 and 200-260 give the text
    // 300-410.
    for (int i = 0; i < kMaxMembers; ++i) {
        auto* member = i < count ? engine::as<ZuduiPlayer>(members->objectAt(static_cast<std::size_t>(i))) : nullptr;
        if (member && member->getSlot()) {
            lower += member->getSlot()->getAttackLower();
            upper += member->getSlot()->getAttackUpper();
        }
        TeamPlayerSlot* cell = TeamPlayerSlot::create(member, m_team->getTeamId(), leader);
        cell->setxas3(static_cast<float>(i) * kCellStep + kCellX);
        cell->setyas3(kCellY);
        addChild(cell);
        m_cells.push_back(cell);
    }
    // Right of a three-digit team number.
    m_attack =
        tower_text::plain(400, 30, text("tqd_482") + std::to_string(lower) + "-" + std::to_string(upper), 22, 125, 10);
    addChild(m_attack);
    if (!m_own) return;
    // All buttons share one handler, so the name set here is what `onButton` tells them apart by.
    auto addButton = [this](const char* frame, const std::string& name, float x) {
        WQButton* button = WQButton::create(frame);
        button->setName(name);
        button->setxas3(x);
        button->setyas3(kButtonY);
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ZuduiTeamSlot::onButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button);
        m_buttons.push_back(button);
        return button;
    };
    if (leader == playerId()) {
        addButton("btn_jiesan_small_0.png", ZuduiTeamBtnDefine::JIESAN, 30);
        addButton("btn_yaoqing_small_0.png", ZuduiTeamBtnDefine::YAOQING, 222);
        // A team of one cannot challenge; `onButton` checks the count again when tapped.
        addButton("btn_tiaozhan_small_0.png", ZuduiTeamBtnDefine::TIAOZHAN, 414)->setEnable(count > 1);
    } else {
        addButton("btn_likai_0.png", ZuduiTeamBtnDefine::LIKAI, 80);
        addButton("btn_yaoqing_small_0.png", ZuduiTeamBtnDefine::YAOQING, 364);
    }
}

// Null for a name that this team's state doesn't offer, and for any name on another player's team,
// which has no buttons.
WQButton* ZuduiTeamSlot::getButton(const std::string& name) const {
    for (WQButton* button : m_buttons)
        if (button->getName() == name) return button;
    return nullptr;
}

// Must run while the buttons are still alive, so before the children are removed.
void ZuduiTeamSlot::unhook() {
    for (WQButton* button : m_buttons)
        button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&ZuduiTeamSlot::onButton),
                                                       engine::ControlEvent::kTouchUpInside);
}

// The order matters: unhook, remove the children, change the team, build. `build` refills the
// lists that `unhook` reads.
void ZuduiTeamSlot::setTeamInfo(ZuduiTeam* team) {
    unhook();
    removeAllChildrenWithCleanup(true);
    m_team.reset(team);
    build();
}

void ZuduiTeamSlot::onExit() {
    WQLayer::onExit();
    unhook();
}

void ZuduiTeamSlot::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // A handler of the posted event may rebuild or remove this row, so it is kept alive until the
    // method ends.
    engine::RetainGuard keep(this);
    auto* button = dynamic_cast<WQButton*>(sender);
    if (!button || !m_team) return;
    // Field 1 of the team is the layer id, sent ahead of the team id in each request below.
    const int layer = m_team->getInt(1);
    const int team = m_team->getTeamId();
    const std::string& name = button->getName();
    if (name == ZuduiTeamBtnDefine::JIESAN) {
        // The leader is checked again at the tap, not just when the button was made.
        if (m_team->getInt(2) != playerId()) return;
        WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::ZUDUI_JIESAN, idPair(layer, team)));
    } else if (name == ZuduiTeamBtnDefine::YAOQING) {
        // The invitation carries both ids as one text: layer 5 and team 12 give "5-12".
        ChatReq::sendInviteMsg(2, std::to_string(layer) + "-" + std::to_string(team));
    } else if (name == ZuduiTeamBtnDefine::TIAOZHAN) {
        const engine::Array* members = m_team->getMembers();
        // With fewer than two members the player gets a floating message and no event is posted.
        if (!members || members->count() < 2) return tower_text::floatText(text("tqd_483"));
        WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::ZUDUI_TIAOZHAN, idPair(layer, team)));
    } else if (name == ZuduiTeamBtnDefine::LIKAI) {
        WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::ZUDUI_LIKAI, idPair(layer, team)));
    }
}
