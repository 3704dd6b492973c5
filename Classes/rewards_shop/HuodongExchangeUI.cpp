/*
 * Shows an exchange event and carries out its exchanges. The page asks the server for the offers,
 * builds one row for each and counts down once a second if the event wants it. A row goes through
 * button, confirmation dialog, request and reply: it collects the chosen cards, sends their ids,
 * then applies the server's changes to `GlobalData::user`. It ends by dispatching
 * REFRESH_EXCHANGELIST, on which the page throws away its rows and builds new ones from the offers
 * it still holds. A row therefore has to survive being removed by its own event.
 */
#include "rewards_shop/HuodongExchangeUI.h"

#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "core/events/CardDetaiEvent.h"
#include "core/events/HuodongEvent.h"
#include "data/FuncLogic.h"
#include "data/ResourceType.h"
#include "data/SysCardInfo.h"
#include "data/SysHuodongExchangeInfo.h"
#include "data/SysHuodongInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserResourceData.h"
#include "data/UserResourceExchangeInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/ExchangeItemSlot.h"
#include "rewards_shop/HuodongCommon.h"
#include "ui/FullScreenUI.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
constexpr float kPlusWidth = 26;
constexpr float kPlusY = 95;
constexpr int kCountdownSize = 22;

/// The full-screen panel holding `node` (the event hub), the card panel's way back.
WQLayer* hubOf(engine::Node* node) {
    // The search starts at `node` itself and gives null when no ancestor is a full-screen panel,
    // for instance once the node has been detached.
    for (engine::Node* n = node; n; n = n->getParent())
        if (auto* full = dynamic_cast<FullScreenUI*>(n)) return full;
    return nullptr;
}
}  // namespace

// --- one offer ---------------------------------------------------------------------------------

HuodongExchangeItem* HuodongExchangeItem::create(SysHuodongExchangeInfo* offer) {
    auto* item = new HuodongExchangeItem();
    item->m_offer.reset(offer);
    return finishCreate(item);
}

// The button may outlive this row if something else retains it, so the row takes its callback
// back. `m_button` is null when `wqviewinit` never ran.
HuodongExchangeItem::~HuodongExchangeItem() {
    if (m_button)
        m_button->removeTargetWithActionForControlEvents(
            this, engine::controlSelector(&HuodongExchangeItem::onExchange), engine::ControlEvent::kTouchUpInside);
}

// Builds the row and works out on the way whether the player can pay. Rows are not updated in
// place: a change in the player's holdings shows only once the page has rebuilt them.
void HuodongExchangeItem::wqviewinit() {
    m_cells.reset(engine::Array::create());
    m_cardIds.reset(engine::Array::create());
    if (WQScale9Image* frame = WQScale9Image::createWithTexture("scale_bg_6", 620, 240)) {
        frame->setxas3(0);
        frame->setyas3(25);
        addChild(frame);
    }
    huodong::addPicture(this, "label_material.png", 15, 5);
    m_button = WQButton::create("btn_exchange_0.png");
    m_button->setName("exchange_" + std::to_string(m_offer ? m_offer->getId() : 0));
    m_button->setxas3(245);
    m_button->setyas3(185);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&HuodongExchangeItem::onExchange),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button);
    // Without an offer the row keeps its frame and button but has no cells.
    if (!m_offer) return;
    engine::Array* rewards = m_offer->getRewards();
    // An offer's first reward is the one displayed and named in the confirmation; `onExchangeItem`
    // pays whatever list the server returns.
    auto* reward = rewards && rewards->count() ? engine::as<UserResourceData>(rewards->objectAt(0)) : nullptr;
    if (ExchangeItemSlot* cell = ExchangeItemSlot::create(reward, false, true)) {
        cell->setxas3(500);
        cell->setyas3(kMaterialY);
        addChild(cell);
    }
    huodong::addPicture(this, "green_youjiantou.png", 440, 95);
    engine::Array* materials = m_offer->getMaterials();
    const int n = materials ? static_cast<int>(materials->count()) : 0;
    for (int i = 0; i < n; ++i) {
        auto* material = engine::as<UserResourceData>(materials->objectAt(static_cast<std::size_t>(i)));
        ExchangeItemSlot* cell = ExchangeItemSlot::create(material, true, true);
        if (!cell) continue;
        const float x = huodong::cellX(n, i);
        cell->setxas3(x);
        cell->setyas3(kMaterialY);
        addChild(cell);
        m_cells->add(cell);
        // The plus sign is centred in the gap after each cell but the last. With two materials the
        // first cell is at 60 and the gap is 120, so the sign lands at 60 + 90 + (120 - 26) / 2 =
        // 197; with three, the first sign lands at 15 + 90 + 17 = 122.
        if (i + 1 < n)
            huodong::addPicture(this, "green_jiahao.png", x + 90 + (huodong::cellGap(n) - kPlusWidth) / 2, kPlusY);
        // One material that falls short settles the answer: the flag never returns to true in this
        // row, and later materials are no longer checked.
        if (m_allEnough) m_allEnough = FuncLogic::checkResEnough(material);
    }
}

// Gathers what is to be given and asks the player; nothing is sent until `onConfirm`. The card ids
// are fixed here, so the request matches the text that the player agreed to.
void HuodongExchangeItem::onExchange(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_allEnough) return huodong::floatText(huodong::text("tqd_352"));
    // Ids left from an earlier press, perhaps a cancelled one, would otherwise be sent again.
    m_cardIds->clear();
    std::string text = huodong::text("tqd_353");
    const std::size_t n = m_cells->count();
    for (std::size_t i = 0; i < n; ++i) {
        auto* cell = dynamic_cast<ExchangeItemSlot*>(m_cells->objectAt(i));
        if (!cell) continue;
        // A cell with a selected card adds that card's text and id. Any other cell adds only text,
        // as the server is sent no amounts, just the offer id and the card ids.
        if (UserCardInfo* card = cell->getSelectedCard()) {
            text += card->getCardSimpeInfoStr();
            m_cardIds->add(engine::Integer::create(card->getUserCardId()));
        } else {
            text += cell->getResInfoStr();
        }
        // Materials are joined by "+" and the last is followed by ",", so three cells read
        // "a+b+c," before the reward part.
        text += i + 1 < n ? "+" : ",";
    }
    engine::Array* rewards = m_offer ? m_offer->getRewards() : nullptr;
    auto* reward = rewards && rewards->count() ? engine::as<UserResourceData>(rewards->objectAt(0)) : nullptr;
    text += huodong::text("tqd_354") + FuncLogic::getResName(reward) + huodong::text("tqd_355");
    m_confirmText = text;
    // With no dialog host there is no question, and so no exchange.
    if (MainDialog* dialogs = MainDialog::current())
        dialogs->showWarningDialog(this, text, huodong::text("tqd_237"), 1,
                                   engine::callfuncO(&HuodongExchangeItem::onConfirm));
}

// An answer that is empty, not an integer or anything other than 0 counts as a refusal.
void HuodongExchangeItem::onConfirm(engine::Object* answer) {
    const auto* values = engine::as<engine::Array>(answer);
    const auto* choice = values && values->count() ? engine::as<engine::Integer>(values->objectAt(0)) : nullptr;
    if (!choice || choice->getValue() != 0 || !m_offer) return;
    // The request gets a list of its own, because `onExchange` clears `m_cardIds` on the next
    // press.
    engine::Array* ids = engine::Array::create();
    for (engine::Object* id : *m_cardIds) ids->add(id);
    huodong::send(this, HuodongHandler::EXCHANGE_ITEM,
                  engine::Array::createWith({engine::Integer::create(m_offer->getId()), ids}),
                  engine::callfuncO(&HuodongExchangeItem::onExchangeItem));
}

void HuodongExchangeItem::onExchangeItem(engine::Object* data) {
    // The refresh dispatched at the end makes the page remove this row, which could delete it
    // while this method is still running.
    engine::RetainGuard keep(this);
    if (huodong::replaced(this, HuodongHandler::EXCHANGE_ITEM)) return;
    const ReplyReader reply(data, HuodongHandler::EXCHANGE_ITEM);
    // After the code: [change record,] given cards, rewards; a reply lacking them is a failure.
    const std::size_t after = reply.size() > 0 ? reply.size() - 1 : 0;
    // With four elements, [code, change, cards, rewards], `after` is 3 and the cards are at 2;
    // with three, [code, cards, rewards], it is 2 and they are at 1. An empty reply gives `after`
    // = 0 instead of wrapping below zero.
    const std::size_t first = after > 2 ? 2 : 1;
    if (!reply.succeeded() || after < 2 || !reply.hasArray(first) || !reply.hasArray(first + 1)) {
        engine::log("HuodongExchangeItem: the exchange was refused (code %d, %zu elements)", reply.code(),
                    reply.size());
        huodong::floatFailure(reply.code());
    } else if (UserData* user = GlobalData::user) {
        // The change record is optional: it is applied only in the longer layout and only if it is
        // an array.
        if (first == 2 && reply.hasArray(1)) {
            UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
            change->loadFromPack(reply.at(1));
            user->exchangeResource(change);
        }
        if (UserCardData* cards = user->getUserCardData()) cards->removeCards(reply.arrayAt(first));
        // Dereferencing is possible because the condition above has already required an array at
        // `first + 1`.
        for (const engine::Object* element : *reply.arrayAt(first + 1)) {
            if (!engine::as<engine::Array>(element)) continue;
            UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
            change->loadFromPack(element);
            user->giveReward(change);
            // The card is read only from changes of a card type; for other types it stays null and
            // the reward is shown as floating text.
            UserCardInfo* card = UserResourceExchangeInfo::isCardType(change->getType()) ? change->getCard() : nullptr;
            const SysCardInfo* row = card ? SysDataConfig::getSysCardInfo(card->getCardId()) : nullptr;
            // A card whose config row has subtype 1 opens the detail panel, with the hub as the
            // place to return to. Everything else floats as name, "x" and amount, such as "Gold" +
            // "x" + "50".
            if (card && row && row->getSubtype() == 1)
                WQEvent::dispatchEvent(CardDetaiEvent::create(CardDetaiEvent::SHOW_CARDDETAILUI,
                                                              engine::Array::createWith({card, hubOf(this)})));
            else
                huodong::floatText(ResourceType::getResName(change->getType()) + "x" +
                                   std::to_string(change->getDelta()));
        }
    }
    // Sent after a refusal too, so the rows are checked again against what the player now holds. A
    // reply dropped by `replaced` does not get here.
    WQEvent::dispatchEvent(HuodongEvent::create(HuodongEvent::REFRESH_EXCHANGELIST));
}

// --- the page ---------------------------------------------------------------------------------

HuodongExchangeUI* HuodongExchangeUI::create(SysHuodongInfo* row) {
    auto* page = new HuodongExchangeUI();
    page->m_row.reset(row);
    page->m_remaining = row ? huodong::secondsUntil(row->getEndTime()) : 0;
    return finishCreate(page);
}

// The notification centre must keep no callback into a destroyed page.
HuodongExchangeUI::~HuodongExchangeUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void HuodongExchangeUI::onExit() {
    WQLayer::onExit();
    unschedule(&HuodongExchangeUI::onTick);
    // Cleared with the timer, so that a later reply can schedule it again.
    m_ticking = false;
}

// Lays out the fixed part and sends for the offers; the rows appear only when `onGetExchangeData`
// is called.
void HuodongExchangeUI::wqviewinit() {
    if (!m_row) return;
    huodong::addCentred(this, WQImage::createWithTexture("title_bg.png"), 0);
    huodong::addCentred(this, huodong::serverPicture(m_row->getTitle(), "exchange title"), 110);
    if (m_row->getShowCountdown() == 1) {
        m_countdown = huodong::addLabel(this, 640, 40, huodong::countdownText(m_remaining), kCountdownSize,
                                        TextFieldManager::RED_TEXT_COLOR, engine::TextHAlignment::Center, 0, 220);
    }
    WQImage* content = huodong::addCentred(this, WQImage::createWithTexture("content_bg.png"), 280);
    huodong::addPicture(this, "label_content.png", 50, 265);
    huodong::addCentred(this, huodong::serverPicture(m_row->getContent(), "exchange content"), 330);
    const float rows = m_row->getItems() ? static_cast<float>(m_row->getItems()->count()) : 0;
    // The height is fixed before the offers arrive, using the event row's item count. A content
    // picture 200 high and three items give 200 + 280 + 3 * 280 = 1320; a missing picture counts
    // as 0.
    SetRealSize(engine::Size{640, (content ? content->getheight() : 0) + 280 + kRowStep * rows});
    huodong::send(this, HuodongHandler::GET_EXCHANGEDATA,
                  engine::Array::createWith({engine::Integer::create(m_row->getId())}),
                  engine::callfuncO(&HuodongExchangeUI::onGetExchangeData));
}

// Element 0 is the code and each array after it is one offer. On failure the old offers and rows
// stay as they are.
void HuodongExchangeUI::onGetExchangeData(engine::Object* data) {
    engine::RetainGuard keep(this);
    if (huodong::replaced(this, HuodongHandler::GET_EXCHANGEDATA)) return;
    const ReplyReader reply(data, HuodongHandler::GET_EXCHANGEDATA);
    if (!reply.succeeded()) return huodong::floatFailure(reply.code());
    m_offers.reset(engine::Array::create());
    for (std::size_t i = 1; i < reply.size(); ++i) {
        if (!reply.hasArray(i)) continue;
        SysHuodongExchangeInfo* offer = SysHuodongExchangeInfo::create();
        offer->loadFromServerData(reply.at(i));
        m_offers->add(offer);
    }
    // `m_ticking` keeps a second reply from scheduling the timer twice.
    if (m_row && m_row->getShowCountdown() == 1 && !m_ticking) {
        schedule(&HuodongExchangeUI::onTick, 1.0f);
        m_ticking = true;
    }
    buildRows();
    auto* centre = engine::NotificationCenter::getInstance();
    // Removing first leaves one registration however often this reply arrives; two would rebuild
    // the rows twice for each refresh.
    centre->removeObserver(this, HuodongEvent::REFRESH_EXCHANGELIST);
    centre->addObserver(this, engine::callfuncO(&HuodongExchangeUI::onRefresh), HuodongEvent::REFRESH_EXCHANGELIST);
}

// Drops the whole row layer and makes new items, which is what checks the materials afresh. Cards
// selected in the old cells are lost with them. Without offers an empty layer remains.
void HuodongExchangeUI::buildRows() {
    if (m_rows) m_rows->removeFromParentAndCleanup(true);
    m_rows = WQLayer::create();
    m_rows->setxas3(0);
    m_rows->setyas3(kRowsTop);
    addChild(m_rows);
    if (!m_offers) return;
    float y = 0;
    for (engine::Object* element : *m_offers) {
        auto* offer = engine::as<SysHuodongExchangeInfo>(element);
        if (!offer) continue;
        HuodongExchangeItem* item = HuodongExchangeItem::create(offer);
        item->setxas3(10);
        item->setyas3(y);
        m_rows->addChild(item);
        // Advances only after a row was placed, so a skipped element leaves no gap: the rows stand
        // at 0, 280, 560 and so on.
        y += kRowStep;
    }
}

void HuodongExchangeUI::onTick(float /*dt*/) {
    // Keeps running at 0, as the event's other pages do not.
    if (m_remaining > 0) --m_remaining;
    if (m_countdown) m_countdown->setString(huodong::countdownText(m_remaining));
}

// Rebuilding removes the row whose reply caused the event, hence that row's own guard in
// `onExchangeItem`.
void HuodongExchangeUI::onRefresh(engine::Object* event) {
    engine::RetainGuard keep(this);
    if (event) event->release();
    buildRows();
}
