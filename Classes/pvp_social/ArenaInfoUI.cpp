/*
 * Draws the arena's summary box and runs its reward chest. The figures are read afresh from the
 * global user data, while the countdown lives on the arena panel, which the box reaches through a
 * weak reference and checks before use. initshow builds the widgets and fills them through
 * refresh; a one-second timer then lowers the countdown and updates the caption. Tapping the chest
 * sends a request, and its reply goes into the user data before refresh redraws the lines, so the
 * screen follows the data rather than the reply.
 */
#include "pvp_social/ArenaInfoUI.h"

#include <string>

#include "core/ArrayUtils.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "data/UserArenaRankInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserNeiliData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserTiliData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/ArenaText.h"
#include "pvp_social/ArenaUI.h"
#include "ui/ResLabel.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

using arena_text::text;

namespace {
constexpr int kTimeout = 20;
constexpr int kPowerType = 32;
// Serves both as the label's type and as the key for getValue, which keeps the label and its
// amount on the same resource.
constexpr int kIngots = 2;
constexpr int kPrestige = 33;

UserData* user() { return GlobalData::user; }

// Null without a user, and callers also allow for a user without a record; the text lines then
// show 0.
const UserArenaRankInfo* record() { return user() ? user()->getUserArenaRankInfo() : nullptr; }

/// Applies one reward of the rank reward by its type; every record is listed in the summary.
void applyRankReward(UserResourceExchangeInfo* change) {
    UserData* u = user();
    if (!u) return;
    switch (change->getType()) {
        case 1:
        case 2:  // ingots carry their new total as coins do; only listing them would lose them
        case 13:
            u->exchangeResource(change);
            break;
        // A card record that carries no card leaves the card data alone.
        case 5:
            if (UserCardInfo* card = change->getCard()) u->getUserCardData()->putNewCard(card);
            break;
        // The new value is a total that replaces the old one: 80 sent while 30 is held gives 80,
        // not 110.
        case 11:
            u->getUserTiliData()->setCurrent(change->getNewValue());
            break;
        case 12:
            u->getUserNeiliData()->setCurrent(change->getNewValue());
            break;
        case kPrestige:
            if (UserArenaRankInfo* arena = u->getUserArenaRankInfo()) arena->setArenaPoints(change->getNewValue());
            break;
        // Other types change no user data here and appear in the summary alone.
        default:
            break;
    }
}
}  // namespace

ArenaInfoUI* ArenaInfoUI::create(ArenaUI* arena) {
    auto* box = new ArenaInfoUI();
    box->m_arena.reset(arena);
    return finishCreate(box);
}

ArenaInfoUI::~ArenaInfoUI() = default;

// The timer is started here and stopped in onExit, so this box lowers the countdown only while it
// is on stage.
void ArenaInfoUI::onEnter() {
    WQLayer::onEnter();
    schedule(&ArenaInfoUI::onTick, 1.0f);
}

void ArenaInfoUI::onExit() {
    unschedule(&ArenaInfoUI::onTick);
    WQLayer::onExit();
}

// Can run again: the old children go first, then the raw widget pointers are set to the new
// children.
void ArenaInfoUI::initshow() {
    removeAllChildrenWithCleanup(true);
    ResLoader::create()->load("card", this, engine::callfuncO(&ArenaInfoUI::onSheet));
    auto resource = [this](int type, float x) {
        ResLabel* label = ResLabel::create(type, 20);
        label->setTextColor(TextFieldManager::BLACK_TEXT_COLOR);
        label->setxas3(x);
        label->setyas3(15);
        addChild(label, 1);
        return label;
    };
    m_power = resource(kPowerType, 60);
    m_ingots = resource(kIngots, 440);
    m_rank = arena_text::label(300, 40, "", 22, TextFieldManager::BLACK_TEXT_COLOR, 30, 55);
    m_count = arena_text::label(300, 40, "", 22, TextFieldManager::BLACK_TEXT_COLOR, 30, 85);
    m_prestige = arena_text::label(300, 40, "", 22, TextFieldManager::BLACK_TEXT_COLOR, 30, 115);
    for (WQLabel* line : {m_rank, m_count, m_prestige}) addChild(line, 1);
    auto button = [this](const char* frame, const char* name, float x, float y) {
        WQButton* b = WQButton::create(frame);
        b->setName(name);
        b->setxas3(x);
        b->setyas3(y);
        b->addTargetWithActionForControlEvents(this, engine::controlSelector(&ArenaInfoUI::onButton),
                                               engine::ControlEvent::kTouchUpInside);
        addChild(b, 1);
        return b;
    };
    m_rewards = button("btn_chakanjiangli.png", "chakanjiangli", 360, 55);
    m_exchange = button("btn_duihuanjiangli.png", "duihuanjiangli", 360, 115);
    m_chest = button("baoxiang_icon.png", "arena_baoxiang", 485, 50);
    // The label is 130 wide, so taking off 65 centres it under the chest: a chest 100 wide puts
    // the label at 470 to 600, and both have their middle at 535.
    m_caption =
        arena_text::label(130, 30, "", 22, TextFieldManager::BLACK_TEXT_COLOR, 485 + m_chest->getwidth() / 2 - 65, 125);
    m_caption->sethAlign(engine::TextHAlignment::Center);
    addChild(m_caption, 1);
    refresh();
    const int left = record() ? record()->getRemainCount() : 0;
    // Has to follow refresh(), which has just written this same line with tqd_404.
    m_count->setString(text("tqd_406") + std::to_string(left));
    SetRealSize({kWidth, kHeight});
}

// The background goes in at depth 0 and the widgets at 1, so it stays behind them even when the
// sheet arrives after they were added.
void ArenaInfoUI::onSheet(engine::Object* /*path*/) {
    if (WQImage* background = WQImage::create("diban_arena.png")) {
        background->setxas3(0);
        background->setyas3(0);
        addChild(background, 0);
    }
}

void ArenaInfoUI::refresh() {
    // The three text lines are created together in initshow, so a null m_rank means that none of
    // them exists yet.
    if (!m_rank) return;
    const UserArenaRankInfo* arena = record();
    if (m_power && user()) m_power->setText(user()->getUserFormationData()->getUserAtkPower());
    if (m_ingots && user()) m_ingots->setText(user()->getValue(kIngots));
    m_rank->setString(text("tqd_403") + std::to_string(arena ? arena->getRank() : 0));
    m_count->setString(text("tqd_404") + std::to_string(arena ? arena->getRemainCount() : 0));
    m_prestige->setString(text("tqd_405") + std::to_string(arena ? arena->getArenaPoints() : 0));
    updateCaption();
}

// A waiting reward takes precedence over the countdown: with 50 seconds left and a nonzero rank
// reward the caption reads tqd_376, not the time. A countdown of exactly 0 is still drawn as a
// time.
void ArenaInfoUI::updateCaption() {
    ArenaUI* arena = m_arena.get();
    if (!m_caption || !arena) return;
    if (record() && record()->getRankReward() != 0)
        m_caption->setString(text("tqd_376"));
    else if (arena->getRewardCountdown() >= 0)
        m_caption->setString(arena_text::timeLeft(arena->getRewardCountdown()));
    // Below 0 the caption keeps its last text.
}

void ArenaInfoUI::onTick(float /*dt*/) {
    ArenaUI* arena = m_arena.get();
    if (!arena) return;
    arena->lowerRewardCountdown();
    updateCaption();
}

void ArenaInfoUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // The dialogs run the arena's own code, which may let go of this box or of the arena; the two
    // guards hold both until the handler returns.
    engine::RetainGuard keep(this);
    ArenaUI* arena = m_arena.get();
    if (!arena) return;
    engine::RetainGuard keepArena(arena);
    if (sender == m_rewards) return arena->showRewardListDialog();
    if (sender == m_exchange) return arena->showRewardExchangeDialog();
    // A request goes out only for a rank reward of exactly 1; with another value, or without a
    // record, the tap does nothing.
    if (sender != m_chest || !record() || record()->getRankReward() != 1) return;
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net) {
        engine::log("ArenaInfoUI: no connection for %s", ArenaReq::GET_RANK_REWARD);
        return;
    }
    net->getDataManager()->sendCmd(ArenaReq::GET_RANK_REWARD, engine::Array::create(), this,
                                   engine::callfuncO(&ArenaInfoUI::onRankReward), kTimeout);
}

void ArenaInfoUI::onRankReward(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ArenaReq::GET_RANK_REWARD);
    if (!reply.succeeded()) return;
    // Part 1 holds the rewards and part 2 the new arena record. Both are checked before the first
    // reward is applied, so a reply with only one of them cannot leave the user data half updated.
    if (!reply.hasArray(1) || !reply.hasArray(2) || !user() || !user()->getUserArenaRankInfo()) {
        engine::log("ArenaInfoUI: %s reply lacks its parts; nothing applied", ArenaReq::GET_RANK_REWARD);
        return;
    }
    engine::Array* summary = engine::Array::create();
    for (engine::Object* packet : *reply.arrayAt(1)) {
        if (!engine::as<engine::Array>(packet)) {
            engine::log("ArenaInfoUI: skipped a rank reward that is no record");
            continue;
        }
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(packet);
        ArrayUtils::mergeUserResourceDataArray(summary, change->makeUserResourceData());
        applyRankReward(change);
    }
    // Loaded after the rewards, so where a prestige reward and this record both set the arena
    // points, the record has the last word. refresh and the caption test below depend on the
    // updated record.
    user()->getUserArenaRankInfo()->loadFromServerData(reply.at(2));
    refresh();
    // A countdown already run out would leave "claim" under a chest just claimed.
    ArenaUI* arena = m_arena.get();
    if (record() && record()->getRankReward() == 0 && arena && arena->getRewardCountdown() < 0)
        m_caption->setString("");
    arena_text::floatText(text("tqd_407") + ArrayUtils::mergeUserResourceDataString(summary));
}
