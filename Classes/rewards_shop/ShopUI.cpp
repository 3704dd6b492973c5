/*
 * Runs the shop screen. create() asks the server for the card discounts, and the reply builds the
 * controls, subscribes to the events and posts the ready notice. A tab's page is built when first
 * needed and then kept, hidden, while other tabs show. A buy tap on a row arrives as an event,
 * passes checks such as price and limit, goes through a confirmation box where one applies and
 * becomes a server command. Replies first change the player data in GlobalData::user, and the page
 * in view is then read again from it.
 */
#include "rewards_shop/ShopUI.h"

#include <algorithm>

#include "core/ArrayFactory.h"
#include "core/DesignSize.h"
#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/HashMap.h"
#include "core/RootServices.h"
#include "core/SoundPlayer.h"
#include "core/TextManager.h"
#include "core/events/CardDetaiEvent.h"
#include "core/events/ResChangeEvent.h"
#include "core/events/ShopEvent.h"
#include "data/CardDetailBtnType.h"
#include "data/GameConfigManager.h"
#include "data/SysShopCardInfo.h"
#include "data/SysShopItemInfo.h"
#include "data/UserArenaRankInfo.h"
#include "data/UserBaseData.h"
#include "data/UserBuyShopCardInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserItemInfo.h"
#include "data/UserNeiliData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserTiliData.h"
#include "data/UserVipInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/ShopCardSlot.h"
#include "rewards_shop/ShopItemSlot.h"
#include "rewards_shop/ShopLinks.h"
#include "rewards_shop/ShopPrice.h"
#include "rewards_shop/VipUI.h"
#include "ui/MainDialog.h"
#include "ui/ResLabel.h"
#include "ui/TabButton.h"
#include "ui/TextFieldManager.h"
#include "ui/VerticalListUI.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
// The tab kinds of the four buttons, in order.
constexpr int SHOP_TABBTNS[ShopUI::kTabCount] = {0, 1, 2, 3};
// Stems of the title pictures: initTabBtns() appends "_1" and "_2", so the first tab uses
// label_jiuguan_1 and label_jiuguan_2.
constexpr const char* kTabTitles[ShopUI::kTabCount] = {"label_jiuguan", "label_daoju", "label_jingyan", "label_vip"};
constexpr float kTabX[ShopUI::kTabCount] = {10, 130, 250, 370};
constexpr float kTabY = 145;
constexpr float kPageX = 10;
constexpr float kPageY = 275;
constexpr int kPageWidth = 620;
constexpr int kPageHeight = 500;
// Index of the count in a box's answer; an answer with only two elements has no count and stands
// for one piece.
constexpr int kNoCountElement = 2;
// These two codes are used for checks made here before anything is sent; their texts come from the
// same table as the server's refusals.
constexpr int kBagFullCode = 40;
constexpr int kLimitCode = 34;
constexpr const char* kBuySound = "sound/yinxiao/goumai.mp3";

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

void floatText(const std::string& message) { MainDialog::showFloatingMessage(message); }

void floatCode(int code) { floatText(ErrorStringUtil::getErrorString(code)); }

MainDialog* dialogs() { return RootServices::dialogHub(); }

// The parameters are packed in the order given. Without a connection the command is only logged
// and nothing is sent, so the selector gets no reply to handle.
void send(const char* command, std::initializer_list<int> params, engine::Object* target,
          engine::SelCallFuncO selector) {
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net) {
        engine::log("ShopUI: no connection for %s", command);
        return;
    }
    engine::Array* array = engine::Array::create();
    for (int p : params) array->add(engine::Integer::create(p));
    net->getDataManager()->sendCmd(command, array, target, selector, ShopUI::kTimeout);
}

engine::Array* intArray(int value) { return engine::Array::createWith({engine::Integer::create(value)}); }

/// The row an event of a shop row carries, or null.
template <class Row>
Row* rowOf(engine::Object* event) {
    // A null event, an event of another class, an empty list and a first element of another type
    // all end as null, which the handlers take as nothing to do.
    const auto* shopEvent = dynamic_cast<WQEvent*>(event);
    engine::Array* data = shopEvent ? shopEvent->getData() : nullptr;
    return data && data->count() > 0 ? engine::as<Row>(data->objectAt(0)) : nullptr;
}

/// Whether a buy post [row, poster] came from `shop` or one of its rows: the send-flowers
/// screen posts the same name for its own rows.
bool postedBy(engine::Object* event, const engine::Node* shop) {
    const auto* posted = dynamic_cast<WQEvent*>(event);
    engine::Array* data = posted ? posted->getData() : nullptr;
    // The poster is the second element. A post that carries only the row has no poster, so it does
    // not count as coming from this shop.
    const auto* poster = data && data->count() > 1 ? dynamic_cast<engine::Node*>(data->objectAt(1)) : nullptr;
    // Climbs from the poster through its parents. The shop itself matches at the first step, which
    // lets the post made by onCloseWarning() pass.
    for (const engine::Node* n = poster; n; n = n->getParent())
        if (n == shop) return true;
    return false;
}

/// A box's answer: [button, user data, count]; `ok` when the first button was taken.
struct Answer {
    bool ok = false;
    int firstUserInt = 0;
    int count = 1;
};
// Every element is checked by type, and whatever is missing keeps its default. [0, [57], 3] reads
// as accepted, 57 and 3; [1, [57]] reads as declined, 57 and a count of 1; an empty answer counts
// as declined.
Answer readAnswer(engine::Object* object) {
    Answer answer;
    const auto* array = engine::as<engine::Array>(object);
    if (!array || array->count() == 0) return answer;
    const auto* button = engine::as<engine::Integer>(array->objectAt(0));
    answer.ok = button && button->getValue() == 0;
    if (array->count() > 1)
        if (const auto* user = engine::as<engine::Array>(array->objectAt(1)); user && user->count() > 0)
            answer.firstUserInt = ArrayFactory::getInt(user, 0);
    if (array->count() > kNoCountElement)
        if (const auto* count = engine::as<engine::Integer>(array->objectAt(kNoCountElement)))
            answer.count = count->getValue();
    return answer;
}
}  // namespace

ShopUI* ShopUI::create(int tab) {
    auto* shop = new ShopUI();
    // The array has to exist before the discount reply, because initTabBtns() fills it; it is
    // retained here and released in the destructor.
    shop->m_tabButtons = engine::Array::create();
    shop->m_tabButtons->retain();
    // A tab outside 0 to 3 opens the first one, so m_tab can be used as an index later.
    shop->m_tab = tab >= 0 && tab < kTabCount ? tab : 0;
    shop = finishCreate(shop);
    if (!shop) return nullptr;
    shop->showBackBar("shangdian");
    // The request is sent only after the shop has been created successfully. Apart from the back
    // bar, the controls and pages wait for its reply, since the card rows read their prices from
    // the discount map.
    send(PlayerOperaterReq::GET_SHOPDISCOUNTINFO, {}, shop, engine::callfuncO(&ShopUI::onGetShopDiscountInfo));
    return shop;
}

ShopUI::~ShopUI() {
    // onExit() does this too; here it covers a shop destroyed without having left the stage, which
    // would leave the centre with a dangling observer.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_tabButtons);
    engine::safeRelease(m_discounts);
}

void ShopUI::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // The pages, labels and buttons are children of this node and the members do not own them, so
    // every pointer is reset once the children are gone. The rows go before the discount map they
    // read from.
    removeAllChildrenWithCleanup(true);
    m_coins = m_ingots = nullptr;
    m_vipPage = nullptr;
    m_pages = {};
    m_tip = nullptr;
    m_chargeButton = nullptr;
    if (m_tabButtons) m_tabButtons->clear();
    if (m_discounts) m_discounts->clear();
    engine::safeRelease(m_discounts);
    FullScreenUI::onExit();
}

// --- building -----------------------------------------------------------------------------------

void ShopUI::onGetShopDiscountInfo(engine::Object* data) {
    // The notice posted at the end may lead a listener to drop this screen; the guard keeps it
    // alive until the method returns.
    engine::RetainGuard guard(this);
    // A second reply would add the controls and the observers a second time.
    if (m_ready) return;
    const ReplyReader reply(data, PlayerOperaterReq::GET_SHOPDISCOUNTINFO);
    engine::Array* pairs = reply.arrayAt(0);
    if (!pairs) {
        // No ready notice: the scene layer's wait gives up and tells the player.
        engine::log("ShopUI: the discount reply holds no discount list");
        return;
    }
    if (!m_discounts) {
        m_discounts = HashMap::create();
        m_discounts->retain();
    }
    m_discounts->clear();
    for (engine::Object* element : *pairs) {
        const auto* pair = engine::as<engine::Array>(element);
        // For [[12, 80], [15]] the map gets 12 -> 80 and 15 -> 0; the price code then reads offer
        // 12 at 80 percent and offer 15 at full price. An element that is not a list is skipped.
        if (!pair) continue;
        // A missing id or percent reads 0 (a stored 0 counts as no discount).
        const int id = pair->count() > 0 ? ArrayFactory::getInt(pair, 0) : 0;
        const int percent = pair->count() > 1 ? ArrayFactory::getInt(pair, 1) : 0;
        m_discounts->put(id, engine::Integer::create(percent));
    }
    // The order matters: the map is filled before the first page is built from it, and the
    // controls exist before updateShopSlotView() shows or hides the tip.
    initControls();
    initTabBtns();
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&ShopUI::buyBtnClickedHandler), ShopEvent::BUYBTN_CLCIKED);
    centre->addObserver(this, engine::callfuncO(&ShopUI::buyItemBtnClickedHandler), ShopEvent::BUYITEMBTN_CLICKED);
    centre->addObserver(this, engine::callfuncO(&ShopUI::useItemBtnClickedHandler), ShopEvent::USEITEMBTN_CLICKED);
    centre->addObserver(this, engine::callfuncO(&ShopUI::onResChanged), ResChangeEvent::RES_CHANGED);
    updateShopSlotView();
    // Set before the notice goes out, because refreshSlotView() ignores calls until then and a
    // listener may show or refresh the shop at once.
    m_ready = true;
    centre->postNotification(initOKEvent);
}

void ShopUI::initControls() {
    m_ingots = ResLabel::create(2, 20);
    m_ingots->setxas3(40);
    m_ingots->setyas3(107);
    addChild(m_ingots);
    m_coins = ResLabel::create(1, 20);
    m_coins->setxas3(390);
    m_coins->setyas3(105);
    addChild(m_coins);
    // Fills the labels just created; on a call before this point setResLabels() would find them
    // null and skip them.
    setResLabels();
    m_chargeButton = WQButton::create("btn_charge_0.png");
    // Kept on the screen: the wide top-up picture would run past its right edge at 490.
    m_chargeButton->setxas3(std::min(490.0f, design_size::kWidth - m_chargeButton->getwidth()));
    m_chargeButton->setyas3(kTabY);
    m_chargeButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&ShopUI::onCharge),
                                                        engine::ControlEvent::kTouchUpInside);
    addChild(m_chargeButton);
    if (WQImage* strip = WQImage::create("tabtitle.png")) {
        strip->setxas3(0);
        strip->setyas3(209);
        addChild(strip);
    }
    m_tip = TextFieldManager::createCommonText(640, 65, text("TipsInfoInShop"), TextFieldManager::DEFAULT_FONT, 22,
                                               TextFieldManager::WHITE_TEXT_COLOR);
    m_tip->sethAlign(engine::TextHAlignment::Center);
    m_tip->setvAlign(engine::TextVAlignment::Center);
    m_tip->setxas3(0);
    m_tip->setyas3(209);
    addChild(m_tip);
}

void ShopUI::initTabBtns() {
    m_tabButtons->clear();
    for (int i = 0; i < kTabCount; ++i) {
        const std::string title = kTabTitles[SHOP_TABBTNS[i]];
        TabButton* button = TabButton::create();
        button->setxas3(kTabX[i]);
        button->setyas3(kTabY);
        button->initView({"tab_btn_1", "tab_btn_2"}, "", {title + "_1", title + "_2"});
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ShopUI::tabBtnTouched),
                                                    engine::ControlEvent::kTouchUpInside);
        // Marks the tab chosen in create(); later changes go through selectTab(), which leaves one
        // button selected.
        button->setselected(i == m_tab);
        addChild(button);
        // The position in this array is the tab number, which getTabButton() and tabBtnTouched()
        // rely on, so buttons must be added in tab order.
        m_tabButtons->add(button);
    }
}

// Null for an index out of range, and for every index until the discount reply has built the
// buttons.
TabButton* ShopUI::getTabButton(int i) const {
    return m_tabButtons && i >= 0 && i < static_cast<int>(m_tabButtons->count())
               ? engine::as<TabButton>(m_tabButtons->objectAt(static_cast<unsigned>(i)))
               : nullptr;
}

// Only tabs 0 to 2 have a list page; tab 3 is the VIP page, held in m_vipPage.
VerticalListUI* ShopUI::getPage(int tab) const { return tab >= 0 && tab < 3 ? m_pages[tab] : nullptr; }

void ShopUI::setResLabels() {
    const UserData* user = GlobalData::user;
    // Without player data the labels keep their last text. The label checks cover a refresh() that
    // comes before the discount reply.
    if (!user) return;
    if (m_ingots) m_ingots->setText(user->getValue(2));
    if (m_coins) m_coins->setText(user->getValue(1));
}

// --- tabs and pages --------------------------------------------------------------------------------

void ShopUI::tabBtnTouched(engine::Object* sender, engine::ControlEvents /*event*/) {
    // The tapped button is found by comparing pointers. A sender that is none of the four leaves
    // the current index, and selectTab() then does nothing.
    int index = m_tab;
    for (int i = 0; i < kTabCount; ++i)
        if (getTabButton(i) == sender) index = i;
    selectTab(index);
}

void ShopUI::selectTab(int tab) {
    // A tap on the open tab ends here, so it neither rebuilds nor re-reads the page.
    if (tab < 0 || tab >= kTabCount || tab == m_tab) return;
    for (int i = 0; i < kTabCount; ++i)
        if (TabButton* button = getTabButton(i)) button->setselected(i == tab);
    m_tab = tab;
    updateShopSlotView();
}

// Builds the list of a tab and stores it in m_pages, replacing whatever pointer was there; callers
// therefore come here only when the slot is empty, and only with a tab from 0 to 2.
VerticalListUI* ShopUI::buildPage(int tab) {
    engine::Array* rows = engine::Array::create();
    engine::Size cell{static_cast<float>(kPageWidth), ShopCardSlot::kHeight};
    // Tab 1 lists the item offers, whose rows are taller; tabs 0 and 2 list card offers, with the
    // tab number serving as the offer type.
    if (tab == 1) {
        cell.height = ShopItemSlot::kHeight;
        if (engine::Array* items = SysDataConfig::getShopItemInfos()) {
            for (engine::Object* item : *items) {
                ShopItemSlot* row = ShopItemSlot::create();
                row->setData(item);
                rows->add(row);
            }
        }
    } else {
        engine::Array* offers = SysDataConfig::getShopCardInfosByType(tab);
        if (offers) {
            for (engine::Object* offer : *offers) {
                // The row gets the shop's map without owning it, so all card rows share the
                // discounts of one reply.
                ShopCardSlot* row = ShopCardSlot::create(m_discounts);
                row->setData(offer);
                rows->add(row);
            }
            // The card list is released here after use, while the item list above is only
            // borrowed. The rows keep the offers they show.
            offers->release();
        }
    }
    VerticalListUI* page = VerticalListUI::create(rows, kPageWidth, kPageHeight, 0, cell, 0);
    page->setxas3(kPageX);
    page->setyas3(kPageY);
    addChild(page);
    m_pages[tab] = page;
    return page;
}

void ShopUI::showVipPage() {
    m_vipPage = VipUI::create();
    // If creation fails m_vipPage stays null, and the next visit to the tab tries again.
    if (!m_vipPage) return;
    m_vipPage->setxas3(0);
    m_vipPage->setyas3(kPageY);
    addChild(m_vipPage);
}

void ShopUI::removeVipPage() {
    if (m_vipPage) m_vipPage->removeFromParentAndCleanup(true);
    // Reset along with the removal, so that the next view builds a new page instead of touching
    // the removed one.
    m_vipPage = nullptr;
}

void ShopUI::updateShopSlotView() {
    if (m_tip) m_tip->setVisible(m_tab != 3);
    // Everything is hidden first and one page is shown afterwards, so this holds whichever tab was
    // open before.
    for (VerticalListUI* page : m_pages)
        if (page) page->setVisible(false);
    if (m_vipPage) m_vipPage->setVisible(false);
    if (m_tab == 3) {
        if (m_vipPage) {
            m_vipPage->setVisible(true);
            // A kept VIP page may have missed changes while it was hidden, so it is read again
            // before it is seen.
            m_vipPage->refresh();
        } else {
            showVipPage();
        }
        return;
    }
    // A kept list is only made visible here; refreshSlotView() is the method that re-reads its
    // rows.
    if (VerticalListUI* page = m_pages[m_tab])
        page->setVisible(true);
    else
        buildPage(m_tab);
}

void ShopUI::refreshSlotView() {
    // Before the discount reply there is no map to price the card rows from, so an early
    // setVisible() or refresh() must not build a page.
    if (!m_ready) return;
    // The VIP page is dropped even when another tab is open, so its next view is built from the
    // current data.
    removeVipPage();
    if (m_tab == 3) {
        showVipPage();
        return;
    }
    if (VerticalListUI* page = m_pages[m_tab]) {
        page->setVisible(true);
        page->refresh();
    } else {
        buildPage(m_tab);
    }
}

// Showing the shop also closes an open card-detail panel and re-reads the page, which picks up
// changes made while the shop was hidden. Hiding does neither.
void ShopUI::setVisible(bool visible) {
    FullScreenUI::setVisible(visible);
    if (!visible) return;
    ShopLinks::hideCardDetailInfoUI();
    refreshSlotView();
}

void ShopUI::refresh() {
    setResLabels();
    refreshSlotView();
}

void ShopUI::onResChanged(engine::Object* event) {
    engine::RetainGuard guard(this);
    setResLabels();
    // Only the labels and the VIP page follow this event; the rows are re-read after a reply or
    // when the shop is shown.
    if (m_vipPage) m_vipPage->refresh();
    // The handler gives up the event's reference itself, as the other event handlers here do, so
    // the event must not be touched afterwards.
    if (event) event->release();
}

void ShopUI::onCharge(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (MainDialog* hub = dialogs()) hub->showPayWnd();
}

// --- card offers -------------------------------------------------------------------------------------

void ShopUI::buyCardAgain(int offerId, int count) { sendBuyCard(offerId, count); }

// Makes no check of its own, and buyCardAgain() comes straight here; a refused draw returns as a
// code that onBuyShopCard() shows.
void ShopUI::sendBuyCard(int offerId, int count) {
    send(PlayerOperaterReq::BUY_SHOPCARD, {offerId, count}, this, engine::callfuncO(&ShopUI::onBuyShopCard));
}

void ShopUI::buyBtnClickedHandler(engine::Object* event) {
    engine::RetainGuard guard(this);
    // The row is taken out before the release, since the event and its list may not outlive it.
    SysShopCardInfo* row = rowOf<SysShopCardInfo>(event);
    if (event) event->release();
    const UserData* user = GlobalData::user;
    if (!row || !user) return;
    const UserVipInfo* vip = user->getUserVipInfo();
    // A player without a VIP record counts as level 0, which still opens offers that need level 0.
    // The 2 sent along with the box comes back to onCloseWarning() and leads to the pay window.
    if ((vip ? vip->getVipLevel() : 0) < row->getVipunlock()) {
        if (MainDialog* hub = dialogs())
            hub->showWarningDialog(this, text("tqd_792"), text("tqd_237"), 3,
                                   engine::callfuncO(&ShopUI::onCloseWarning), intArray(2));
        return;
    }
    const UserBuyShopCardData* draws = user->getUserBuyShopCardData();
    const UserBuyShopCardInfo* drawn = draws ? draws->getBuyInfoByUserCardId(row->getId()) : nullptr;
    // A draw is free when the offer has a free period and was never drawn, or when the record's
    // seconds have reached that period: with a period of 86400, 90000 is free and 80000 is not. It
    // is sent at once, ahead of the price and bag checks.
    if (row->getFreeperiod() > 0 && (!drawn || drawn->getSeconds() >= row->getFreeperiod())) {
        sendBuyCard(row->getId(), 1);
        return;
    }
    // The discounted cost is used both for the check and in the box: a price of 300 at 80 percent
    // asks for 240.
    const int cost = shop_price::cardCost(row, m_discounts);
    // checkResEnough() opens the matching shortage box itself, so there is nothing more to show
    // here.
    if (!checkResEnough(row->getPricetype(), cost)) return;
    if (!user->checkBeibaoEnough(1)) {
        RootServices::floatingMsg(ErrorStringUtil::getErrorString(kBagFullCode));
        return;
    }
    // Offers of tab type 0 are bought singly without a question. Those of type 2 open a box, which
    // carries the offer id as user data and hands it to onConfirmHandler() with the count.
    if (row->getTabtype() == 0) {
        sendBuyCard(row->getId(), 1);
    } else if (row->getTabtype() == 2) {
        if (MainDialog* hub = dialogs())
            hub->showBuyItemDialog(this, row->getPricetype(), cost, 1, engine::callfuncO(&ShopUI::onConfirmHandler),
                                   intArray(row->getId()));
    }
}

void ShopUI::onConfirmHandler(engine::Object* answer) {
    const Answer read = readAnswer(answer);
    // The id comes back from the box's user data, so no chosen row has to be remembered while the
    // box is open.
    if (read.ok) sendBuyCard(read.firstUserInt, read.count);
}

// False means that nothing was changed, either because the element is no list or because there is
// no player. The change is added to the shared player data, so each element must be applied once.
bool ShopUI::applyExchange(engine::Object* element) {
    if (!engine::as<engine::Array>(element) || !GlobalData::user) return false;
    UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
    change->loadFromPack(element);
    GlobalData::user->exchangeResource(change);
    return true;
}

void ShopUI::onBuyShopCard(engine::Object* data) {
    engine::RetainGuard guard(this);
    const ReplyReader reply(data, PlayerOperaterReq::BUY_SHOPCARD);
    if (!reply.succeeded()) {
        // On a refusal the shop is brought back into view, which also closes an open card-detail
        // panel, so the message appears over the shop.
        setVisible(true);
        floatCode(reply.code());
        return;
    }
    UserData* user = GlobalData::user;
    // Element 1 is the resource change, 2 the purchase record and 3 onwards the cards. All are
    // checked before the first is applied, so an incomplete reply cannot leave the cost taken and
    // the card missing.
    if (!reply.hasArray(1) || !reply.hasArray(2) || !reply.hasArray(3) || !user) {
        engine::log("ShopUI: a card purchase reply without its change, record or card; nothing applied");
        floatText(text("tqd_134"));
        return;
    }
    applyExchange(reply.at(1));
    setResLabels();
    UserBuyShopCardInfo* record = UserBuyShopCardInfo::create();
    record->fromArray(reply.at(2));
    // The new record is what the free-draw test in buyBtnClickedHandler() reads next time, so it
    // must be stored before the page is refreshed.
    if (UserBuyShopCardData* draws = user->getUserBuyShopCardData()) draws->putNewBuyInfo(record);
    UserCardData* cards = user->getUserCardData();
    // Every card is stored but only the first is announced: a reply of 6 elements holds cards at
    // 3, 4 and 5, and just the one at 3 is shown. An element that gives no card is skipped.
    for (std::size_t i = 3; i < reply.size(); ++i) {
        engine::Array* packet = reply.arrayAt(i);
        UserCardInfo* card = packet ? UserCardGenerator::generateUserCard(packet) : nullptr;
        if (!card) continue;
        if (cards) cards->putNewCard(card);
        if (i != 3) continue;
        // Subtype 1 opens the detail panel with two buttons. It is also given this shop and the
        // pair [offer id, 1], the values buyCardAgain() takes. Other cards only get a short
        // message.
        if (card->getSubtype() == 1) {
            engine::Array* buttons = engine::Array::createWith({engine::String::create(CardDetailBtnType::ZAICIGOUMAI),
                                                                engine::String::create(CardDetailBtnType::GUANBI)});
            engine::Array* again =
                engine::Array::createWith({engine::Integer::create(record->getId()), engine::Integer::create(1)});
            WQEvent::dispatchEvent(CardDetaiEvent::create(
                CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI,
                engine::Array::createWith({engine::String::create(""), card, buttons, again, this})));
        } else {
            floatText(text("tqd_549"));
        }
    }
    refreshSlotView();
}

// --- item offers ---------------------------------------------------------------------------------------

void ShopUI::buyItemBtnClickedHandler(engine::Object* event) {
    engine::RetainGuard guard(this);
    // The poster is checked first, so a purchase tapped on the send-flowers screen is not handled
    // here a second time.
    SysShopItemInfo* row = postedBy(event, this) ? rowOf<SysShopItemInfo>(event) : nullptr;
    if (event) event->release();
    const UserData* user = GlobalData::user;
    if (!row || !user) return;
    const int bought = ShopItemSlot::timesBought(row);
    // With 2 bought, this is the price of the third purchase.
    const int price = SysDataConfig::getItemPrice(row, bought + 1);
    // No price step for this purchase number: the ladder has ended, so the limit is reached.
    if (price < 0) {
        RootServices::floatingMsg(ErrorStringUtil::getErrorString(kLimitCode));
        return;
    }
    // The price is checked before the VIP limit, so a player who is short on resources and also at
    // the limit sees the shortage box.
    if (!checkResEnough(row->getPricetype(), price)) return;
    const UserVipInfo* vip = user->getUserVipInfo();
    // With a limit of 5 the fifth purchase passes at 4 bought and the sixth is refused at 5.
    // Without a VIP record the limit is 0, so a limited item is refused outright.
    if (row->getBuylimit() > 0 && bought >= (vip ? vip->getBuyItemLimit(row->getPointres()) : 0)) {
        RootServices::floatingMsg(ErrorStringUtil::getErrorString(kLimitCode));
        return;
    }
    MainDialog* hub = dialogs();
    if (!hub) return;
    const auto selector = engine::callfuncO(&ShopUI::onConfirmBuyItemHandler);
    // Price mode 3 skips the usual purchase box: a row giving resource type 1 gets its own box,
    // and the rest get a plain question. All three carry the row id and answer to the same
    // selector.
    if (row->getPricecalmode() != 3)
        hub->showBuyItemDialog(this, row->getPricetype(), row->getPrice(), 1, selector, intArray(row->getId()));
    else if (row->getPointres() == 1)
        hub->showDuiqianDialog(this, row, selector, intArray(row->getId()));
    else
        hub->showWarningDialog(this, text("BuyConfirmTips"), text("ShopBuyProps"), 1, selector, intArray(row->getId()));
}

void ShopUI::onConfirmBuyItemHandler(engine::Object* answer) {
    // An answer without a count buys one piece, the default in readAnswer().
    const Answer read = readAnswer(answer);
    if (read.ok)
        send(PlayerOperaterReq::BUY_SHOPITEM, {read.firstUserInt, read.count}, this,
             engine::callfuncO(&ShopUI::onBuyShopItem));
}

void ShopUI::onBuyShopItem(engine::Object* data) {
    engine::RetainGuard guard(this);
    const ReplyReader reply(data, PlayerOperaterReq::BUY_SHOPITEM);
    if (!reply.succeeded()) {
        floatCode(reply.code());
        return;
    }
    UserData* user = GlobalData::user;
    // Element 1 is the change and 2 the item's purchase record; both must be there before either
    // is applied. Element 3 is an optional second change.
    if (!reply.hasArray(1) || !reply.hasArray(2) || !user) {
        engine::log("ShopUI: an item purchase reply without its change or item record; nothing applied");
        floatText(text("tqd_134"));
        return;
    }
    SoundPlayer::playYinXiao(kBuySound);
    floatText(text("tqd_549"));
    applyExchange(reply.at(1));
    UserItemInfo* item = UserItemInfo::create();
    item->loadFromPack(reply.at(2));
    // This record holds the times bought, so it has to be stored before the refresh below, which
    // derives the count and the next price from it.
    if (UserItemData* items = user->getUserItemData()) items->putNewItemBuyInfo(item);
    if (reply.hasArray(3)) applyExchange(reply.at(3));
    setResLabels();
    refreshSlotView();
}

void ShopUI::useItemBtnClickedHandler(engine::Object* event) {
    engine::RetainGuard guard(this);
    // The event carries only the row, so no poster is checked here; rows with an owner's callback
    // do not post it.
    SysShopItemInfo* row = rowOf<SysShopItemInfo>(event);
    if (event) event->release();
    const UserData* user = GlobalData::user;
    if (!row || !user) return;
    MainDialog* hub = dialogs();
    // The resource type decides what using means. Some types lead to another screen or a question
    // and send nothing from here; the default sends the use request for one piece at once.
    switch (row->getPointres()) {
        case 18:
            if (hub)
                hub->showWarningDialog(this, text("UseBianXingDan"), text("TipsBox"), 1,
                                       engine::callfuncO(&ShopUI::onConfirmUseItemHandler), intArray(row->getId()));
            return;
        // The tests run in order: level first, then partner, and the box is left for a player who
        // has one. With level 30 needed, a player at 29 sees "30" followed by the text.
        case 16: {
            const int needed = GameConfigManager::buildingUnlockData("qiangqin");
            if (GameConfigManager::playerLevel() < needed) {
                floatText(std::to_string(needed) + text("tqd_78"));
            } else if (user->getPartnerId() < 1) {
                ShopLinks::goJieYuan(true, false);
            } else if (hub) {
                // The box has no callback, so it only informs and nothing follows from its answer.
                hub->showWarningDialog(this, text("tqd_675"), "", 1, nullptr);
            }
            return;
        }
        case 13:
            ShopLinks::showMiJiUI(0, true);
            return;
        case 17:
            // The reverse of case 16: here a partner is required, and an id below 1 counts as
            // none.
            if (user->getPartnerId() < 1)
                floatText(text("tqd_657"));
            else
                ShopLinks::goJieYuan(false, true);
            return;
        default:
            send(PlayerOperaterReq::USE_SHOPITEM, {row->getId(), 1}, this, engine::callfuncO(&ShopUI::onUseShopItem));
    }
}

void ShopUI::onConfirmUseItemHandler(engine::Object* answer) {
    const Answer read = readAnswer(answer);
    // Only the id is taken from the answer; a confirmed use is for one piece, as in the default
    // case above.
    if (read.ok)
        send(PlayerOperaterReq::USE_SHOPITEM, {read.firstUserInt, 1}, this, engine::callfuncO(&ShopUI::onUseShopItem));
}

void ShopUI::onUseShopItem(engine::Object* data) {
    engine::RetainGuard guard(this);
    const ReplyReader reply(data, PlayerOperaterReq::USE_SHOPITEM);
    if (!reply.succeeded()) {
        floatCode(reply.code());
        return;
    }
    UserData* user = GlobalData::user;
    // The kind in element 1 decides how element 2 is read, so a reply lacking either is dropped
    // whole.
    if (!reply.hasInt(1) || !reply.hasArray(2) || !user) {
        engine::log("ShopUI: an item use reply without its kind or record; nothing applied");
        floatText(text("tqd_134"));
        return;
    }
    floatText(text("UseItemSuc"));
    const int kind = reply.intAt(1);
    // For kinds 2 and 3 element 2 is a record loaded straight into the stamina or energy data. For
    // other kinds it is a resource change, so passing one to the other's loader would misread it.
    if (kind == 2) {
        if (UserTiliData* stamina = user->getUserTiliData()) stamina->loadFromServerData(reply.at(2));
    } else if (kind == 3) {
        if (UserNeiliData* energy = user->getUserNeiliData()) energy->loadFromServerData(reply.at(2));
    } else {
        applyExchange(reply.at(2));
        // The kind also tells what element 3 holds: base data for 7, the rank record for 9 and a
        // second change for 1. It is optional, and the first change stands without it.
        if (kind == 7) {
            if (UserBaseData* base = user->getUserBaseData(); base && reply.hasArray(3)) base->loadPacket(reply.at(3));
        } else if (kind == 9) {
            if (UserArenaRankInfo* arena = user->getUserArenaRankInfo(); arena && reply.hasArray(3))
                arena->loadFromServerData(reply.at(3));
        } else if (kind == 1) {
            if (reply.hasArray(3)) applyExchange(reply.at(3));
            setResLabels();
        }
    }
    refreshSlotView();
}

// --- shortages and the boxes' answers ---------------------------------------------------------------------

bool ShopUI::checkResEnough(int type, int amount) {
    const UserData* user = GlobalData::user;
    if (user && user->checkValueEnough(type, amount)) return true;
    MainDialog* hub = dialogs();
    if (!hub) return false;
    // The 1 sent with this box returns to onCloseWarning(), which then starts a purchase of the
    // item giving this resource.
    if (type == 1)
        hub->showWarningDialog(this, text("tqd_767"), text("tqd_146"), 2, engine::callfuncO(&ShopUI::onCloseWarning),
                               intArray(1));
    else if (type == 2)
        hub->showChargeTipsUI(this, engine::callfuncO(&ShopUI::onChargeCloseWarning));
    return false;
}

void ShopUI::onCloseWarning(engine::Object* answer) {
    engine::RetainGuard guard(this);
    const Answer read = readAnswer(answer);
    if (!read.ok) return;
    // The number is the one passed in when the box was opened: 1 from a shortage of type 1, 2 from
    // the VIP level check.
    if (read.firstUserInt == 1) {
        // Posts the same event as a tap on that row, so the purchase runs through all the checks
        // of buyItemBtnClickedHandler(). The shop names itself as poster, or postedBy() would turn
        // it away.
        if (SysShopItemInfo* coins = SysDataConfig::getShopItemByResType(1))
            WQEvent::dispatchEvent(
                ShopEvent::create(ShopEvent::BUYITEMBTN_CLICKED, engine::Array::createWith({coins, this})));
    } else if (read.firstUserInt == 2) {
        if (MainDialog* hub = dialogs()) hub->showPayWnd();
    }
}

// The answer is not read; being called is enough to open the pay window.
void ShopUI::onChargeCloseWarning(engine::Object* /*answer*/) {
    if (MainDialog* hub = dialogs()) hub->showPayWnd();
}
