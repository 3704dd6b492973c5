/*
 * Shows a recharge event as a list of reward tiers and lets the player claim those that are due.
 * The page requests its data while it is being built; the reply fills the tiers, the player's
 * record and the state worked out from both, and the rows are built from these. A row does not
 * call the page: its button posts an event with the tier's id, and the page sends the claim. A
 * granted claim replaces record and state and builds the rows anew, so the tiers must be loaded
 * before a state can be computed.
 */
#include "rewards_shop/HuodongChongzhiUI.h"

#include <algorithm>
#include <vector>

#include "core/ArrayUtils.h"
#include "core/CStringUtil.h"
#include "core/WQEvent.h"
#include "core/events/HuodongEvent.h"
#include "data/SysHuodongChargeInfo.h"
#include "data/SysHuodongInfo.h"
#include "data/UserHuodongChargeInfo.h"
#include "data/UserResourceData.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/ExchangeItemSlot.h"
#include "rewards_shop/HuodongCommon.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
constexpr int kLabelSize = 22;
constexpr int kTitleSize = 44;

// A null state, a missing key and a value that is no integer all read as 0, so a tier without
// state has nothing to claim.
int intOf(const engine::Dictionary* state, const char* key) {
    const auto* value = state ? engine::as<engine::Integer>(state->get(key)) : nullptr;
    return value ? value->getValue() : 0;
}
}  // namespace

// --- one tier ----------------------------------------------------------------------------------

HuodongChongzhiItem* HuodongChongzhiItem::create(int eventId, SysHuodongChargeInfo* tier, engine::Dictionary* state) {
    auto* item = new HuodongChongzhiItem();
    // The fields are filled before finishCreate because wqviewinit reads the tier and the state.
    item->m_eventId = eventId;
    item->m_tier.reset(tier);
    item->m_state.reset(state);
    return finishCreate(item);
}

HuodongChongzhiItem::~HuodongChongzhiItem() {
    // The button was given this row as its target, so the pair is taken off before the row goes.
    if (m_button)
        m_button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&HuodongChongzhiItem::onGet),
                                                         engine::ControlEvent::kTouchUpInside);
}

void HuodongChongzhiItem::wqviewinit() {
    m_cells.reset(engine::Array::create());
    if (WQScale9Image* frame = WQScale9Image::createWithTexture("scale_bg_6", 620, 190)) {
        frame->setxas3(10);
        frame->setyas3(25);
        addChild(frame);
    }
    m_progress = huodong::addLabel(this, 600, 40, "", kLabelSize, TextFieldManager::DEFAULT_BLACK_TEXT_COLOR,
                                   engine::TextHAlignment::Left, 10, 25);
    m_button = WQButton::create("btn_getreward_0.png");
    // The tier's id makes the name distinct among the rows: tier 3 gives "lingqu_3", a row without
    // a tier "lingqu_0".
    m_button->setName("lingqu_" + std::to_string(m_tier ? m_tier->getId() : 0));
    m_button->setxas3(440);
    m_button->setyas3(75);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&HuodongChongzhiItem::onGet),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button);
    engine::Array* rewards = m_tier ? m_tier->getRewards() : nullptr;
    const int n = rewards ? static_cast<int>(rewards->count()) : 0;
    for (int i = 0; i < n; ++i) {
        ExchangeItemSlot* cell = ExchangeItemSlot::create(
            engine::as<UserResourceData>(rewards->objectAt(static_cast<std::size_t>(i))), true, true);
        // A reward without a cell is skipped, but n and i still count it, so its place in the row
        // stays empty and indexes in m_cells can differ from those in the reward list.
        if (!cell) continue;
        cell->setxas3(huodong::cellX(n, i));
        cell->setyas3(60);
        addChild(cell);
        m_cells->add(cell);
    }
    // Comes last because refresh writes into the label and the button created above.
    refresh(m_state.get());
}

// Swaps the tier alone. Text and button follow at the next refresh; the reward cells are built in
// wqviewinit and keep showing the old tier.
void HuodongChongzhiItem::setsysinfo(SysHuodongChargeInfo* tier) { m_tier.reset(tier); }

int HuodongChongzhiItem::stateValue(const char* key) const { return intOf(m_state.get(), key); }

int HuodongChongzhiItem::getRemain() const { return stateValue("remain"); }

// Times claimed over times allowed: 1 claimed of 3 gives "1/3".
std::string HuodongChongzhiItem::getStateString() const {
    return CStringUtil::int2String(stateValue("got")) + "/" +
           CStringUtil::int2String(m_tier ? m_tier->getUsecount() : 0);
}

void HuodongChongzhiItem::refresh(engine::Dictionary* state) {
    // The new state must be in place first, since getStateString and getRemain read it. A null
    // state shows 0 claimed and disables the button.
    m_state.reset(state);
    if (!m_tier) return;
    if (m_progress)
        m_progress->setString(huodong::text(m_tier->getIssingle() == 1 ? "tqd_347" : "tqd_349") +
                              CStringUtil::int2String(m_tier->getAmount()) + huodong::text("tqd_348") +
                              getStateString() + ")");
    if (m_button) m_button->setEnable(getRemain() > 0);
}

void HuodongChongzhiItem::onGet(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // Repeats the button's own condition, because onGet is a method that can also be called
    // directly. The event carries just the tier's id; the page adds the event's id.
    if (!m_tier || getRemain() <= 0) return;
    WQEvent::dispatchEvent(
        WQEvent::create(GET_REWARD, engine::Array::createWith({engine::Integer::create(m_tier->getId())})));
}

// --- the page ---------------------------------------------------------------------------------

HuodongChongzhiUI* HuodongChongzhiUI::create(SysHuodongInfo* row) {
    auto* page = new HuodongChongzhiUI();
    page->m_row.reset(row);
    // The time left is taken from the end time once, here; onTick then counts it down locally.
    page->m_remaining = row ? huodong::secondsUntil(row->getEndTime()) : 0;
    return finishCreate(page);
}

HuodongChongzhiUI::~HuodongChongzhiUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void HuodongChongzhiUI::onExit() {
    WQLayer::onExit();
    // Without this the timer could go on calling a page that has left the stage.
    unschedule(&HuodongChongzhiUI::onTick);
    m_ticking = false;
}

void HuodongChongzhiUI::wqviewinit() {
    // Without an event row the page stays empty: no observer, no timer, no request.
    if (!m_row) return;
    if (m_row->getShowCountdown() == 1) {
        schedule(&HuodongChongzhiUI::onTick, 1.0f);
        m_ticking = true;
    }
    // Registered before any row exists, so the first touch on a claim button already finds its
    // listener.
    engine::NotificationCenter::getInstance()->addObserver(
        this, engine::callfuncO(&HuodongChongzhiUI::onGetRewardEvent), HuodongChongzhiItem::GET_REWARD);
    huodong::addCentred(this, WQImage::createWithTexture("title_bg.png"), 0);
    m_title = TextFieldManager::createEdgeYellowText(640, 70, m_row->getTitle());
    m_title->setfontSize(kTitleSize);
    m_title->sethAlign(engine::TextHAlignment::Center);
    m_title->setvAlign(engine::TextVAlignment::Center);
    m_title->setxas3(0);
    m_title->setyas3(110);
    addChild(m_title);
    if (m_row->getShowCountdown() == 1)
        m_countdown = huodong::addLabel(this, 640, 40, huodong::countdownText(m_remaining), kLabelSize,
                                        TextFieldManager::RED_TEXT_COLOR, engine::TextHAlignment::Center, 0, 220);
    huodong::addCentred(this, WQImage::createWithTexture("content_bg.png"), 280);
    huodong::addPicture(this, "label_content.png", 50, 265);
    huodong::addLabel(this, 530, 90, m_row->getContent(), kLabelSize, TextFieldManager::DEFAULT_BLACK_TEXT_COLOR,
                      engine::TextHAlignment::Left, (huodong::kDesignWidth - 530) / 2, 310);
    // The tiers have not arrived yet, so the height comes from the event row's own item count: one
    // kRowStep for each item below kRowsTop.
    const float rows = m_row->getItems() ? static_cast<float>(m_row->getItems()->count()) : 0;
    SetRealSize(engine::Size{640, kRowStep * rows + kRowsTop});
    huodong::send(this, HuodongHandler::GET_CHONGZHIDATA,
                  engine::Array::createWith({engine::Integer::create(m_row->getId())}),
                  engine::callfuncO(&HuodongChongzhiUI::onGetChongzhiData));
}

void HuodongChongzhiUI::onGetChongzhiData(engine::Object* data) {
    engine::RetainGuard keep(this);
    if (huodong::replaced(this, HuodongHandler::GET_CHONGZHIDATA)) return;
    const ReplyReader reply(data, HuodongHandler::GET_CHONGZHIDATA);
    // Element 0 of the reply is a record of its own, and its code decides success here. Its
    // elements from 1 on are the tiers: a size of 4 means up to three. Elements that are no arrays
    // are skipped.
    const ReplyReader list = reply.recordAt(0);
    if (!list.succeeded()) return huodong::floatFailure(list.code());
    m_tiers.reset(engine::Array::create());
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (!list.hasArray(i)) continue;
        SysHuodongChargeInfo* tier = SysHuodongChargeInfo::create();
        tier->loadFromServerData(list.at(i));
        m_tiers->add(tier);
    }
    // Created even if the reply has no record, so the state is then computed from an empty one
    // rather than through a null pointer.
    m_record.reset(UserHuodongChargeInfo::create());
    if (reply.hasArray(1)) m_record->loadFromServerData(reply.at(1));
    m_state.reset(m_record->get_RewardState(m_tiers.get()));
    buildRows();
    auto* centre = engine::NotificationCenter::getInstance();
    // Removed before it is added, so a repeated reply does not register the page twice. It starts
    // here because onRefresh needs the loaded data.
    centre->removeObserver(this, HuodongEvent::REFRESH_EXCHANGELIST);
    centre->addObserver(this, engine::callfuncO(&HuodongChongzhiUI::onRefresh), HuodongEvent::REFRESH_EXCHANGELIST);
}

void HuodongChongzhiUI::buildRows() {
    // The old layer goes with all its rows, so pointers to earlier items must not be kept across
    // this call.
    if (m_rows) m_rows->removeFromParentAndCleanup(true);
    m_rows = WQLayer::create();
    m_rows->setxas3(0);
    m_rows->setyas3(kRowsTop);
    addChild(m_rows);
    if (!m_tiers) return;
    std::vector<SysHuodongChargeInfo*> tiers;
    for (engine::Object* element : *m_tiers)
        if (auto* tier = engine::as<SysHuodongChargeInfo>(element)) tiers.push_back(tier);
    // Sorts by amount from small to large; the stable sort leaves tiers of equal amount in the
    // server's order.
    std::stable_sort(tiers.begin(), tiers.end(), [](const SysHuodongChargeInfo* a, const SysHuodongChargeInfo* b) {
        return a->getAmount() < b->getAmount();
    });
    // The state is keyed by tier id; a tier without an entry gives null, which intOf reads as 0.
    auto stateOf = [this](const SysHuodongChargeInfo* tier) {
        return m_state ? engine::as<engine::Dictionary>(m_state->get(tier->getId())) : nullptr;
    };
    // Moves claimable tiers to the front without disturbing the amount order inside either group,
    // so it must follow the sort. With amounts 10, 50 and 100 and just 50 claimable, the rows read
    // 50, 10, 100.
    std::stable_partition(tiers.begin(), tiers.end(),
                          [&](const SysHuodongChargeInfo* tier) { return intOf(stateOf(tier), "remain") >= 1; });
    float y = 0;
    for (SysHuodongChargeInfo* tier : tiers) {
        HuodongChongzhiItem* item = HuodongChongzhiItem::create(m_row ? m_row->getId() : 0, tier, stateOf(tier));
        item->setxas3(0);
        item->setyas3(y);
        m_rows->addChild(item);
        y += kRowStep;
    }
}

void HuodongChongzhiUI::onGetRewardEvent(engine::Object* event) {
    engine::RetainGuard keep(this);
    auto* received = dynamic_cast<WQEvent*>(event);
    engine::Array* payload = received ? received->getData() : nullptr;
    const auto* id = payload && payload->count() ? engine::as<engine::Integer>(payload->objectAt(0)) : nullptr;
    // The id is copied out before the event is released, because the payload belongs to the event.
    // 0 stands for a missing id and sends nothing.
    const int tierId = id ? id->getValue() : 0;
    if (event) event->release();
    if (!m_row || tierId == 0) return;
    huodong::send(this, HuodongHandler::GET_CHONGZHIREWARD,
                  engine::Array::createWith({engine::Integer::create(m_row->getId()), engine::Integer::create(tierId)}),
                  engine::callfuncO(&HuodongChongzhiUI::onGetChongzhiReward));
}

void HuodongChongzhiUI::onGetChongzhiReward(engine::Object* data) {
    engine::RetainGuard keep(this);
    if (huodong::replaced(this, HuodongHandler::GET_CHONGZHIREWARD)) return;
    const ReplyReader reply(data, HuodongHandler::GET_CHONGZHIREWARD);
    // Refusals stay silent; a reply without the record and the rewards is no claim either.
    if (!reply.succeeded() || !reply.hasArray(1) || !reply.hasArray(2)) {
        engine::log("HuodongChongzhiUI: claim not granted (code %d, %zu elements)", reply.code(), reply.size());
        return;
    }
    m_record.reset(UserHuodongChargeInfo::create());
    m_record->loadFromServerData(reply.at(1));
    // The reply brings a new record but no tiers, so the state is worked out against those kept
    // from the list reply.
    m_state.reset(m_record->get_RewardState(m_tiers.get()));
    // Hands out the rewards and returns the list for the message below. Without a current dialog
    // just the message is lost.
    engine::Array* merged = huodong::giveRewards(reply.arrayAt(2));
    buildRows();
    if (MainDialog* dialogs = MainDialog::current())
        dialogs->startFloatingDialog(huodong::text("tqd_351") + ArrayUtils::mergeUserResourceDataString(merged));
}

void HuodongChongzhiUI::onRefresh(engine::Object* event) {
    engine::RetainGuard keep(this);
    if (event) event->release();
    // Redraws from the tiers and the state already held; nothing is requested from the server.
    buildRows();
}

void HuodongChongzhiUI::onTick(float /*dt*/) {
    // The timer stops on the tick after 0 is reached: from 2 the ticks show 1, then 0, and the
    // third one unschedules. A negative start, from an event already over, is set to 0 on the
    // first tick.
    if (m_remaining < 1) {
        m_remaining = 0;
        unschedule(&HuodongChongzhiUI::onTick);
        m_ticking = false;
    } else {
        --m_remaining;
    }
    if (m_countdown) m_countdown->setString(huodong::countdownText(m_remaining));
}
