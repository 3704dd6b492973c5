/*
 * Builds a screen that sends flowers to one player and a box that confirms ending a friendship. On
 * the screen, a row's tap comes back to the screen, which either sends one flower or, with no
 * stock, posts a purchase event to itself. The purchase then runs through price and limit checks,
 * a confirmation dialog, a server request and a reply that updates the shared user data and the
 * stock labels. The box works in two requests, a notice first and the removal after it. Replies
 * reach both through callbacks, so each step starts where the previous one ended.
 */
#include "pvp_social/SendFlowerUI.h"

#include "core/ErrorStringUtil.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/events/ShopEvent.h"
#include "data/SysShopItemInfo.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserItemInfo.h"
#include "data/UserResData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserVipInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/ShejiaoRules.h"
#include "pvp_social/SocialLinks.h"
#include "ui/ImageSlot.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
// This code is not compared with a reply here; it only picks the error text for a purchase stopped
// on the client.
constexpr int kLimitCode = 34;
constexpr int kNoFlowerCode = 29;
constexpr int kNoticeRefused = 44;
constexpr int kCoins = 1;
constexpr int kIngots = 2;
// Rows with this price mode skip the dialog that is handed a price and get one of two other boxes.
constexpr int kIncrement = 3;

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }
void floatText(const std::string& line) { RootServices::floatingMsg(line); }

// Packs integers for a request, or as the user data that a dialog hands back inside its answer.
engine::Array* ints(std::initializer_list<int> values) {
    engine::Array* out = engine::Array::create();
    for (int v : values) out->add(engine::Integer::create(v));
    return out;
}

// Gives the fallback when the array is null, too short or holds something other than an Integer at
// i. Callers choose the fallback so that a malformed answer does nothing: intIn(answer, 0, 1)
// reads a missing button as 1, which is not the confirming 0.
int intIn(const engine::Array* array, std::size_t i, int fallback = 0) {
    const auto* v = array && array->count() > i ? engine::as<engine::Integer>(array->objectAt(i)) : nullptr;
    return v ? v->getValue() : fallback;
}

// Counts purchases from the player's item record for this shop row. No user, no row or no record
// yet all count as 0, so the next purchase is then number 1.
int timesBought(const SysShopItemInfo* row) {
    const UserData* user = GlobalData::user;
    const UserItemData* items = user ? user->getUserItemData() : nullptr;
    const UserItemInfo* bought = items && row ? items->getItemInfoById(row->getId()) : nullptr;
    return bought ? bought->getCount() : 0;
}

// Missing user data reads as an empty stock, which turns a send into a purchase attempt.
int stockOf(int type) {
    const UserData* user = GlobalData::user;
    return user && user->getUserResData() ? user->getUserResData()->getResValue(type) : 0;
}
}  // namespace

// --- a flower row ---------------------------------------------------------------------------------

FlowerRow* FlowerRow::create(SysShopItemInfo* item, int type, engine::Object* screen) {
    auto* row = new FlowerRow();
    row->m_item.reset(item);
    row->m_type = type;
    // A plain pointer, not a reference: the screen owns the row through its child layer, so
    // retaining it here would tie the two into a cycle.
    row->m_screen = screen;
    // Comes last because wqviewinit reads m_item and m_type.
    return finishCreate(row);
}

FlowerRow::~FlowerRow() = default;

// Accepts a null item, for a type the shop has no row for: the name stays blank, and the
// description and price lines are left out, while the stock and both buttons still appear.
void FlowerRow::wqviewinit() {
    SetRealSize(engine::Size{kWidth, kHeight});
    if (WQScale9Image* back = WQScale9Image::createScaleImage("scale_bg_6.png", kWidth, kHeight)) {
        back->setxas3(0);
        back->setyas3(0);
        addChild(back);
    }
    const SysShopItemInfo* item = m_item.get();
    if (ImageSlot* icon = ImageSlot::create(item ? item->getIconid() + ".png" : std::string(), 1)) {
        icon->setxas3(25);
        icon->setyas3(30);
        addChild(icon, 1);
    }
    const engine::Color3B dark{57, 16, 10};
    WQLabel* name = TextFieldManager::createCommonText(250, 36, item ? item->getName() : std::string(),
                                                       TextFieldManager::DEFAULT_FONT, 26, dark);
    name->setxas3(140);
    name->setyas3(28);
    addChild(name, 1);
    if (item) {
        WQLabel* desc =
            TextFieldManager::createCommonText(300, 30, item->getDesc(), TextFieldManager::DEFAULT_FONT, 20, dark);
        desc->setxas3(140);
        desc->setyas3(68);
        addChild(desc, 1);
        // Asks for the price of the next purchase, not the last one: after 2 purchases it looks up
        // number 3. A negative answer means there is no further price, and the label shows 0 for
        // it.
        const int price = SysDataConfig::getItemPrice(item, timesBought(item) + 1);
        WQLabel* cost =
            TextFieldManager::createCommonText(300, 30,
                                               text("tqd_796") + " " + std::to_string(std::max(price, 0)) + " " +
                                                   text(item->getPricetype() == kCoins ? "tqd_609" : "tqd_31"),
                                               TextFieldManager::DEFAULT_FONT, 20, dark);
        cost->setxas3(140);
        cost->setyas3(102);
        addChild(cost, 1);
    }
    // Created empty; the refresh at the end of this method fills it, as do later refreshes after a
    // send or a purchase.
    m_stock = TextFieldManager::createCommonText(300, 30, "", TextFieldManager::DEFAULT_FONT, 20, dark);
    m_stock->setxas3(140);
    m_stock->setyas3(136);
    addChild(m_stock, 1);
    const struct {
        const char* frame;
        const char* name;
        float y;
        void (FlowerRow::*handler)(engine::Object*, engine::ControlEvents);
    } buttons[] = {{"btn_songhua_0.png", "send", 30, &FlowerRow::onSend},
                   {"btn_buy_0.png", "buy", 110, &FlowerRow::onBuy}};
    for (const auto& b : buttons) {
        WQButton* button = WQButton::create(b.frame);
        if (!button) continue;
        // The type makes the names distinct between rows, for example send_19 and buy_19 in the
        // first one.
        button->setName(std::string(b.name) + "_" + std::to_string(m_type));
        // Lines up the right edges 15 from the row's edge whatever the picture's width: a button
        // 100 wide starts at 620 - 15 - 100 = 505.
        button->setxas3(kWidth - 15 - button->getwidth());
        button->setyas3(b.y);
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(b.handler),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button, 2);
    }
    refresh();
}

// Rereads the stock from the user data, so that data has to be updated before this is called.
void FlowerRow::refresh() {
    if (m_stock) m_stock->setString(text("tqd_795") + " " + std::to_string(stockOf(m_type)));
}

// Wraps the type in an array because sendFlowerFunc takes its argument that way. A screen that is
// not a SendFlowerUI fails the cast and the tap is ignored.
void FlowerRow::onSend(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (auto* screen = dynamic_cast<SendFlowerUI*>(m_screen))
        screen->sendFlowerFunc(engine::Array::createWith({engine::Integer::create(m_type)}));
}

// Buys regardless of the stock, unlike a send, which buys only when nothing is left.
void FlowerRow::onBuy(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (auto* screen = dynamic_cast<SendFlowerUI*>(m_screen)) screen->postBuy(m_item.get());
}

// --- the screen -----------------------------------------------------------------------------------

SendFlowerUI* SendFlowerUI::create() { return finishCreate(new SendFlowerUI()); }

// Undoes the registration made in initUI, so that a later post does not reach a destroyed screen.
SendFlowerUI::~SendFlowerUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

FlowerRow* SendFlowerUI::getRow(int i) const {
    return i >= 0 && i < kTypes ? m_rows[static_cast<std::size_t>(i)] : nullptr;
}

// Searches the rows rather than the shop data, so it knows only the types on this screen. The
// result may be null, which postBuy ignores.
SysShopItemInfo* SendFlowerUI::itemOfType(int type) const {
    for (const FlowerRow* row : m_rows)
        if (row && row->getType() == type) return row->getItem();
    return nullptr;
}

// Call once after create, since it adds children and an observer without removing earlier ones.
// The target and callback run after a successful send; callbackObject is passed to the callback
// and also decides whether the screen closes then.
void SendFlowerUI::initUI(int userId, engine::Object* target, engine::SelCallFuncO callback,
                          engine::Object* callbackObject) {
    m_userId = userId;
    // Held weakly, so the screen does not keep its opener alive; the callback object below is
    // retained because it must still exist when the reply comes.
    m_target.reset(target);
    m_callback = callback;
    m_callbackObject.reset(callbackObject);
    setName("SendFlowerUI");
    if (WQScale9Image* mask = WQScale9Image::createScaleImage("cardmask.png", 640, 960)) {
        mask->setOpacity(153);
        mask->setxas3(0);
        mask->setyas3(0);
        addChild(mask, -1);
    }
    showBackBar("label_songhua");
    WQLayer* rows = WQLayer::create();
    rows->setxas3(10);
    rows->setyas3(100);
    addChild(rows, 1);
    for (int i = 0; i < kTypes; ++i) {
        // Types run on from kFirstType, so the three rows are 19, 20 and 21. They stand at y 0,
        // 220 and 440, which leaves 20 between rows 200 high.
        const int type = kFirstType + i;
        FlowerRow* row = FlowerRow::create(SysDataConfig::getShopItemByResType(type), type, this);
        row->setxas3(0);
        row->setyas3(220.0f * static_cast<float>(i));
        rows->addChild(row);
        m_rows[static_cast<std::size_t>(i)] = row;
    }
    // Only its own posts: the shop posts the same name for its rows.
    engine::NotificationCenter::getInstance()->addObserver(
        this, engine::callfuncO(&SendFlowerUI::buyItemBtnClickedHandler), ShopEvent::BUYITEMBTN_CLICKED, this);
}

// The sender argument has to match the one given to addObserver in initUI, or the handler would
// not be called. The event carries the shop row as its first element.
void SendFlowerUI::postBuy(SysShopItemInfo* row) {
    if (!row) return;
    engine::RetainGuard keep(this);
    ShopEvent* event = ShopEvent::create(ShopEvent::BUYITEMBTN_CLICKED, engine::Array::createWith({row}));
    engine::NotificationCenter::getInstance()->postHandingReferences(ShopEvent::BUYITEMBTN_CLICKED, event, this);
}

void SendFlowerUI::onBackBarClicked(engine::Object* object) {
    engine::RetainGuard keep(this);
    FullScreenUI::onBackBarClicked(object);
    // Compares with the hub's current screen first, so closing this one cannot hide another
    // SendFlowerUI that has taken its place.
    if (MainDialog* hub = MainDialog::current(); hub && hub->getSendFlowerUI() == this) hub->hideSendFlowerUI();
}

void SendFlowerUI::refreshSlotView() {
    for (FlowerRow* row : m_rows)
        if (row) row->refresh();
}

// Expects the type as the first element of data. With type 20 and a stock of 0 it posts the shop
// item of the second row; with a stock of 3 it sends the user id and 20. The stock is not lowered
// here: the new figures come with the reply.
void SendFlowerUI::sendFlowerFunc(engine::Array* data) {
    engine::RetainGuard keep(this);
    const int type = intIn(data, 0);
    if (stockOf(type) <= 0) {
        postBuy(itemOfType(type));
        return;
    }
    shejiao_rules::send(ShejiaoOperateReq::SEND_FLOWER, ints({m_userId, type}), this,
                        engine::callfuncO(&SendFlowerUI::sendFlowerCallBack));
}

// Applies the reply's resources before the labels are refreshed and the opener is told, so both
// see the new stock.
void SendFlowerUI::sendFlowerCallBack(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ShejiaoOperateReq::SEND_FLOWER);
    // Tested before the general failure check because this code has its own answer: the reply
    // names the type in element 1 and a purchase is offered instead of an error text.
    if (reply.code() == kNoFlowerCode) {
        postBuy(itemOfType(reply.intAt(1)));
        return;
    }
    if (!reply.succeeded()) {
        floatText(text("tqd_766"));
        return;
    }
    // A success without its resource array is reported as a failure, leaving the local figures as
    // they were.
    if (!reply.hasArray(1)) {
        engine::log("SendFlowerUI: a send reply without the resources, nothing applied");
        floatText(text("tqd_766"));
        return;
    }
    if (UserData* user = GlobalData::user)
        if (UserResData* res = user->getUserResData()) res->loadFromServerData(reply.at(1));
    floatText(text("tqd_572"));
    refreshSlotView();
    // Read once into a local, so the test and the call use the same pointer. A target that is gone
    // or a missing callback skips the call.
    engine::Object* target = m_target.get();
    if (target && m_callback) (target->*m_callback)(m_callbackObject.get());
    // With a callback object the screen stays open for further sends; without one it closes after
    // the first successful send.
    if (!m_callbackObject) onBackBarClicked(nullptr);
}

// Also false when there is no user or no hub to show a box on, so a caller can simply stop. A
// price type other than kCoins or kIngots gets no box.
bool SendFlowerUI::checkResEnough(int priceType, int amount) {
    const UserData* user = GlobalData::user;
    if (user && user->checkValueEnough(priceType, amount)) return true;
    MainDialog* hub = MainDialog::current();
    if (!hub) return false;
    if (priceType == kCoins)
        hub->showWarningDialog(this, text("tqd_767"), text("tqd_146"), 2,
                               engine::callfuncO(&SendFlowerUI::onCloseWarning), ints({1}));
    else if (priceType == kIngots)
        hub->showChargeTipsUI(this, engine::callfuncO(&SendFlowerUI::onChargeCloseWarning));
    return false;
}

// Reads an answer of the form [button, [user data]]. checkResEnough passes 1 as user data, so [0,
// [1]] posts a purchase of the coins item, which then goes through the same handler as a flower.
void SendFlowerUI::onCloseWarning(engine::Object* answer) {
    engine::RetainGuard keep(this);
    const auto* array = engine::as<engine::Array>(answer);
    if (intIn(array, 0, 1) != 0) return;
    const int userData =
        intIn(array && array->count() > 1 ? engine::as<engine::Array>(array->objectAt(1)) : nullptr, 0);
    if (userData == 1)
        postBuy(SysDataConfig::getShopItemByResType(kCoins));
    else if (userData == 2)
        if (MainDialog* hub = MainDialog::current()) hub->showPayWnd();
}

void SendFlowerUI::onChargeCloseWarning(engine::Object* /*object*/) {
    if (MainDialog* hub = MainDialog::current()) hub->showPayWnd();
}

// Runs the client's checks in order: a price exists, the player can pay it, the purchase limit is
// not reached. Only then does a dialog open, and nothing is sent until it is confirmed.
void SendFlowerUI::buyItemBtnClickedHandler(engine::Object* event) {
    engine::RetainGuard keep(this);
    const auto* posted = dynamic_cast<WQEvent*>(event);
    engine::Array* data = posted ? posted->getData() : nullptr;
    auto* row = data && data->count() > 0 ? engine::as<SysShopItemInfo>(data->objectAt(0)) : nullptr;
    // Gives up the event's reference on all paths, including a post without a usable row, so it
    // stands before the early returns and after the data has been read.
    if (event) event->release();
    const UserData* user = GlobalData::user;
    if (!row || !user) return;
    // Counted afresh for each post, so a purchase made since the row was drawn is included in both
    // the price and the limit.
    const int bought = timesBought(row);
    const int price = SysDataConfig::getItemPrice(row, bought + 1);
    // No price for the next purchase: the ladder has ended, as the shop reads it.
    if (price < 0) {
        floatText(ErrorStringUtil::getErrorString(kLimitCode));
        return;
    }
    if (!checkResEnough(row->getPricetype(), price)) return;
    const UserVipInfo* vip = user->getUserVipInfo();
    // The row's own limit only switches the check on; the number compared comes from the VIP data.
    // With a VIP limit of 5, a player who has bought 4 may go on and one who has bought 5 is
    // refused. Without VIP data the limit is 0, which refuses any purchase of a limited row.
    if (row->getBuylimit() > 0 && bought >= (vip ? vip->getBuyItemLimit(row->getPointres()) : 0)) {
        floatText(ErrorStringUtil::getErrorString(kLimitCode));
        return;
    }
    MainDialog* hub = MainDialog::current();
    if (!hub) return;
    // All three dialogs answer to the same handler and carry the row's id as user data, so the
    // handler need not know which one was shown.
    const auto selector = engine::callfuncO(&SendFlowerUI::onConfirmBuyItemHandler);
    if (row->getPricecalmode() != kIncrement)
        hub->showBuyItemDialog(this, row->getPricetype(), price, 1, selector, ints({row->getId()}));
    else if (row->getPointres() == kCoins)
        hub->showDuiqianDialog(this, row, selector, ints({row->getId()}));
    else
        hub->showWarningDialog(this, text("BuyConfirmTips"), text("ShopBuyProps"), 1, selector, ints({row->getId()}));
}

// Reads [button, [item id], count]. An answer of [0, [12], 3] requests three of item 12, and [0,
// [12]] requests one. A button other than 0, a missing id or a count below 1 sends nothing.
void SendFlowerUI::onConfirmBuyItemHandler(engine::Object* answer) {
    engine::RetainGuard keep(this);
    const auto* array = engine::as<engine::Array>(answer);
    if (intIn(array, 0, 1) != 0) return;
    const int itemId = intIn(array && array->count() > 1 ? engine::as<engine::Array>(array->objectAt(1)) : nullptr, 0);
    // A box that gives no count (the plain OK/cancel box) buys one.
    const int count = array && array->count() > 2 ? intIn(array, 2, 1) : 1;
    if (itemId <= 0 || count < 1) return;
    shejiao_rules::send(PlayerOperaterReq::BUY_SHOPITEM, ints({itemId, count}), this,
                        engine::callfuncO(&SendFlowerUI::onBuyShopItem));
}

// Checks the whole reply before changing anything, so a purchase is not half applied to the user
// data.
void SendFlowerUI::onBuyShopItem(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, PlayerOperaterReq::BUY_SHOPITEM);
    if (!reply.succeeded()) {
        floatText(ErrorStringUtil::getErrorString(reply.code()));
        return;
    }
    UserData* user = GlobalData::user;
    if (!reply.hasArray(1) || !reply.hasArray(2) || !user) {
        engine::log("SendFlowerUI: a purchase reply without its change or item record; nothing applied");
        floatText(text("tqd_134"));
        return;
    }
    floatText(text("tqd_549"));
    // Turns one reply record into a resource change and applies it to the user. It is used for the
    // required record 1 and again for record 3, which may be absent.
    auto apply = [user](engine::Object* record) {
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(record);
        user->exchangeResource(change);
    };
    apply(reply.at(1));
    UserItemInfo* item = UserItemInfo::create();
    item->loadFromPack(reply.at(2));
    // Stores the new purchase record that timesBought reads, so the next price and the limit check
    // move on by what was bought.
    if (UserItemData* items = user->getUserItemData()) items->putNewItemBuyInfo(item);
    if (reply.hasArray(3)) apply(reply.at(3));
    refreshSlotView();
}

// --- friend removal -------------------------------------------------------------------------------

DelFriendUI* DelFriendUI::create() {
    auto* box = new DelFriendUI();
    // Qualified because DelFriendUI has its own initData, which hides the base one that sets up
    // the box.
    box->ScalePopUI::initData(620, 290, true);
    return finishCreate(box);
}

DelFriendUI::~DelFriendUI() = default;

// May be called again on the same box: the text is rebuilt for the new friend while the buttons
// are kept. extraPair supplies two numbers for the notice, and target with callback replaces the
// final removal request.
void DelFriendUI::initData(UserBaseData* friendData, engine::Array* extraPair, engine::Object* target,
                           engine::SelCallFuncO callback, engine::Object* callbackObject) {
    m_friend.reset(friendData);
    m_pair.reset(extraPair);
    m_target.reset(target);
    m_callback = callback;
    m_callbackObject.reset(callbackObject);
    setName("DelFriendUI");
    setTitle(text("tqd_755"));
    // Removes the previous friend's text, which would otherwise stay drawn under the new one.
    if (m_text) m_text->removeFromParentAndCleanup(true);
    m_text = TextFieldManager::createCommonText(
        540, 45, text("tqd_756") + (friendData ? friendData->getName() : std::string()) + text("tqd_757"),
        TextFieldManager::DEFAULT_FONT, 26, engine::Color3B{0, 0, 0});
    m_text->setfontSize(26);
    m_text->sethAlign(engine::TextHAlignment::Center);
    m_text->setxas3(50);
    m_text->setyas3(430);
    addChild(m_text, 2);
    // The buttons do not depend on the friend, so they are built on the first call only.
    if (!m_ok) {
        m_ok = WQButton::create("btn_queding_0.png");
        m_ok->setName("delfriend_ok");
        m_ok->setxas3(getLeftButtonX());
        m_ok->setyas3(getBottomButtonPosY());
        m_ok->addTargetWithActionForControlEvents(this, engine::controlSelector(&DelFriendUI::btnOkClickHandler),
                                                  engine::ControlEvent::kTouchUpInside);
        addChild(m_ok, 2);
        m_cancel = WQButton::create("btn_quxiao_0.png");
        m_cancel->setName("delfriend_cancel");
        m_cancel->setxas3(getRightButtonX());
        m_cancel->setyas3(getBottomButtonPosY());
        m_cancel->addTargetWithActionForControlEvents(this, engine::controlSelector(&DelFriendUI::btnCloseFunc),
                                                      engine::ControlEvent::kTouchUpInside);
        addChild(m_cancel, 2);
    }
}

// Sends only the notice, made of the friend's id, the two numbers of the pair and a fixed text. A
// missing pair gives 0 and 0. The removal waits for msgSendCallBack.
void DelFriendUI::btnOkClickHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (!m_friend) return;
    shejiao_rules::send(
        MsgReq::SENDMSG,
        engine::Array::createWith(
            {engine::Integer::create(m_friend->getPlayerId()), engine::Integer::create(intIn(m_pair.get(), 0)),
             engine::Integer::create(intIn(m_pair.get(), 1)), engine::String::create(text("tqd_758"))}),
        this, engine::callfuncO(&DelFriendUI::msgSendCallBack));
}

// Decides the second step. A refused or failed notice leaves the friendship alone, so nobody is
// removed without the notice having gone out.
void DelFriendUI::msgSendCallBack(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, MsgReq::SENDMSG);
    if (reply.code() == kNoticeRefused) {
        floatText(text("tqd_568"));
        return;
    }
    if (!reply.succeeded() || !m_friend) return;
    // An opener that gave a callback takes over from here, and this box then sends no removal
    // request itself.
    if (engine::Object* target = m_target.get(); target && m_callback) {
        (target->*m_callback)(m_callbackObject.get());
        return;
    }
    shejiao_rules::send(ShejiaoOperateReq::DELFRIEND,
                        engine::Array::createWith({engine::Integer::create(m_friend->getPlayerId())}), this,
                        engine::callfuncO(&DelFriendUI::delFriendCallBack));
}

// Rebuilds the social screen on tab 0 so the list is shown anew, then closes the box. On failure
// the box stays open.
void DelFriendUI::delFriendCallBack(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ShejiaoOperateReq::DELFRIEND);
    if (!reply.succeeded()) return;
    SocialLinks::cleanAllUI();
    SocialLinks::showShejiaoUI(0);
    floatText(text("tqd_559"));
    if (MainDialog* hub = MainDialog::current()) hub->hideDelFriendUI();
}

void DelFriendUI::btnCloseFunc(engine::Object* /*sender*/, engine::ControlEvents /*event*/) { returnHandler(); }

// Closing goes through the hub rather than removing the box directly; the cancel button ends here
// too.
void DelFriendUI::returnHandler() {
    if (MainDialog* hub = MainDialog::current()) hub->hideDelFriendUI();
}
