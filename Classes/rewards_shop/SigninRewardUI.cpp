/*
 * Builds the list of sign-in rewards and handles the claim of a day. The page makes one row per
 * configured day, and a row shows its picture and texts with either a stamp or a button, depending
 * on the sign-in record of the global user. A press checks that record again and asks the server.
 * The reply then refreshes the record, hands out the reward, announces it and puts a stamp in
 * place of the button.
 */
#include "rewards_shop/SigninRewardUI.h"

#include "core/GlobalData.h"
#include "core/NullObject.h"
#include "core/WQEvent.h"
#include "core/events/CardDetaiEvent.h"
#include "data/CardDetailBtnType.h"
#include "data/ResourceType.h"
#include "data/SysCardInfo.h"
#include "data/SysShopCardInfo.h"
#include "data/SysSigninRewardInfo.h"
#include "data/UiCode.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserRewardData.h"
#include "data/UserSigninInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/HuodongCommon.h"
#include "ui/FullScreenUI.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr engine::Color3B kTextColour{68, 33, 0};
constexpr int kCardsType = 30;

/// The full-screen panel holding `node` (the event hub), the card panel's way back.
WQLayer* hubOf(engine::Node* node) {
    // The walk starts at the node itself. A null node, or one outside a FullScreenUI, gives null.
    for (engine::Node* n = node; n; n = n->getParent())
        if (auto* full = dynamic_cast<FullScreenUI*>(n)) return full;
    return nullptr;
}
}  // namespace

// --- one day -----------------------------------------------------------------------------------

SigninRewardItem* SigninRewardItem::create(SysSigninRewardInfo* row) {
    auto* item = new SigninRewardItem();
    // wqviewinit() builds nothing but the background when m_row is null, so the row is set before
    // finishCreate().
    item->m_row.reset(row);
    return finishCreate(item);
}

SigninRewardItem::~SigninRewardItem() { removeListeners(); }

int SigninRewardItem::daysSignedIn() {
    // Each missing link in the chain ends in 0, which leaves day 1 and later days unreached.
    const UserRewardData* rewards = GlobalData::user ? GlobalData::user->getUserRewardData() : nullptr;
    const UserSigninInfo* signin = rewards ? rewards->getSigninInfo() : nullptr;
    return signin ? signin->getInt0() : 0;
}

int SigninRewardItem::claimFlag(int day) {
    const UserRewardData* rewards = GlobalData::user ? GlobalData::user->getUserRewardData() : nullptr;
    const UserSigninInfo* signin = rewards ? rewards->getSigninInfo() : nullptr;
    engine::Array* flags = signin ? signin->getList() : nullptr;
    // The lower bound is tested before the cast, since a negative day would wrap to a huge index.
    // With 7 flags, day 1 reads index 0, day 7 reads index 6, and day 8 returns 0. An element that
    // is not an Integer also counts as 0.
    if (!flags || day < 1 || static_cast<std::size_t>(day) > flags->count()) return 0;
    const auto* flag = engine::as<engine::Integer>(flags->objectAt(static_cast<std::size_t>(day - 1)));
    return flag ? flag->getValue() : 0;
}

void SigninRewardItem::wqviewinit() {
    createBG(kWidth, kHeight);
    SetRealSize(engine::Size{kWidth, kHeight});
    if (!m_row) return;
    const int type = m_row->getRewardType();
    std::string group = ResourceType::getResTextureFileName(type);
    // Cards take their texture group from the shop card row: a reslocate of "abc" gives "abcicon".
    // Without such a row the group is empty, so nothing is loaded and m_icon stays null.
    if (type == kCardsType) {
        const SysShopCardInfo* shopCard = SysDataConfig::getShopcardInfoById(m_row->getRewardRefId());
        group = shopCard ? shopCard->getReslocate() + "icon" : "";
    }
    if (!group.empty()) {
        ResLoader::create()->load(group, nullptr, nullptr);
        m_icon = huodong::addPicture(this, m_row->getImgRefId(), 15, 20);
    }
    m_title =
        huodong::addLabel(this, 200, 40, m_row->getTitle(), 22, kTextColour, engine::TextHAlignment::Left, 110, 20);
    m_description = huodong::addLabel(this, 340, 60, m_row->getDescription(), 20, kTextColour,
                                      engine::TextHAlignment::Left, 110, 60);
    const int day = m_row->getId();
    // A claimed day returns before the button is made. m_button stays null then, and
    // initListeners() and removeListeners() have nothing to do.
    if (claimFlag(day) == 1) {
        addStamp(470, 40);
        return;
    }
    // With 3 days signed in, days 1 to 3 get an enabled claim button, and day 4 gets the disabled
    // one with the unreached picture.
    const bool reached = daysSignedIn() >= day;
    m_button = WQButton::create(reached ? "btn_getreward_0.png" : "btn_unreached_0.png");
    m_button->setName("signin_" + std::to_string(day));
    m_button->setxas3(450);
    m_button->setyas3(40);
    m_button->setEnable(reached);
    addChild(m_button);
    initListeners();
}

void SigninRewardItem::addStamp(float x, float y) { m_stamp = huodong::addPicture(this, "yilingqu.png", x, y); }

void SigninRewardItem::initListeners() {
    if (m_button)
        m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&SigninRewardItem::onClaim),
                                                      engine::ControlEvent::kTouchUpInside);
}

void SigninRewardItem::removeListeners() {
    // Target, selector and event must be the same three that initListeners() passed, or the
    // registration is not matched.
    if (m_button)
        m_button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&SigninRewardItem::onClaim),
                                                         engine::ControlEvent::kTouchUpInside);
}

void SigninRewardItem::onClaim(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_row) return;
    const int day = m_row->getId();
    // The record may have changed since the row was drawn, so both conditions are tested again at
    // the press. A day with a nonzero flag is dropped silently, while a day not yet reached floats
    // a message.
    if (claimFlag(day) != 0) return;
    if (daysSignedIn() < day) return huodong::floatCode(kTooEarlyCode);
    huodong::send(this, GameActionHandler::GET_SIGNIN_REWARD, engine::Array::createWith({engine::Integer::create(day)}),
                  engine::callfuncO(&SigninRewardItem::onGetSignReward));
}

void SigninRewardItem::onGetSignReward(engine::Object* data) {
    // Holds a reference until the method returns, so the row outlives whatever the calls below set
    // off.
    engine::RetainGuard keep(this);
    if (huodong::replaced(this, GameActionHandler::GET_SIGNIN_REWARD)) return;
    const ReplyReader reply(data, GameActionHandler::GET_SIGNIN_REWARD);
    // The claim needs success and two arrays: element 1 with the sign-in record and element 2 with
    // the reward. On failure nothing is applied, and the row keeps its button and listener, so the
    // player can press again.
    if (!reply.succeeded() || !reply.hasArray(1) || !reply.hasArray(2)) {
        engine::log("SigninRewardItem: the claim was refused (code %d, %zu elements)", reply.code(), reply.size());
        return huodong::floatFailure(reply.code());
    }
    UserData* user = GlobalData::user;
    // Refreshes the record that claimFlag() and daysSignedIn() read, so later presses on the other
    // rows are judged by the new data too.
    if (user && user->getUserRewardData()) user->getUserRewardData()->loadSigninInfoPack(reply.at(1));
    UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
    // The pack is loaded before the change is given to the user or its delta is read. A delta of 5
    // makes the text "x5".
    change->loadFromPack(reply.at(2));
    if (user) user->giveReward(change);
    const std::string amount = "x" + std::to_string(change->getDelta());
    bool shown = false;
    if (m_row && m_row->getRewardType() == kCardsType) {
        engine::Array* cards = change->getPayloadArray();
        // Only the first payload element is looked at. An empty payload or another type gives
        // null, and the reward is then named from the row further down.
        auto* card = cards && cards->count() ? dynamic_cast<UserCardInfo*>(cards->objectAt(0)) : nullptr;
        const SysCardInfo* cardRow = card ? SysDataConfig::getSysCardInfo(card->getCardId()) : nullptr;
        // A card of subtype 1 opens the detail panel. Another card with a known row only floats
        // its name and amount.
        if (card && cardRow && cardRow->getSubtype() == 1) {
            engine::Array* kinds = engine::Array::createWith({engine::String::create(CardDetailBtnType::SHENGJI),
                                                              engine::String::create(CardDetailBtnType::GUANBI)});
            // The order of the five elements matters to whoever unpacks them. NullObject fills the
            // fourth place, so that the hub stays in the fifth.
            engine::Array* payload = engine::Array::createWith(
                {engine::String::create(UiCode::SHOP), card, kinds, NullObject::create(), hubOf(this)});
            WQEvent::dispatchEvent(CardDetaiEvent::create(CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI, payload));
            shown = true;
        } else if (cardRow) {
            huodong::floatText(cardRow->getName() + amount);
            shown = true;
        }
    }
    // A card draw without a card names the row's reward, as every other type does.
    if (!shown && m_row) huodong::floatText(m_row->getRewardName() + amount);
    // The listener goes first, while m_button still points to the button. Setting the pointer to
    // null afterwards keeps the destructor's removeListeners() away from a button that has left
    // the tree.
    removeListeners();
    if (m_button) m_button->removeFromParentAndCleanup(true);
    m_button = nullptr;
    addStamp(450, 40);
}

// --- the page ---------------------------------------------------------------------------------

SigninRewardUI* SigninRewardUI::create() { return finishCreate(new SigninRewardUI()); }

void SigninRewardUI::wqviewinit() {
    const int days = SysDataConfig::getMaxSigninCount();
    engine::Size size{0, 0};
    for (int day = 1; day <= days; ++day) {
        SysSigninRewardInfo* row = SysDataConfig::getSigninRewardInfo(day);
        if (!row) continue;
        SigninRewardItem* item = SigninRewardItem::create(row);
        item->setxas3(kRowX);
        // The position follows the day number and not the count of rows: day 1 sits at 0 and day 3
        // at 304. A day without a table row is skipped and the later ones do not move up.
        item->setyas3(static_cast<float>(day - 1) * kRowStep);
        addChild(item);
        // The first row gives the page its width and starting height, and each further row adds
        // one step. Days 1 to 3 with a first height of 149 end at 149 + 2 * 152 = 453, the foot of
        // day 3 (304 + 149). Without rows the page has size zero.
        if (size.height == 0)
            size = item->getChildSizeAt(0);
        else
            size.height += kRowStep;
    }
    SetRealSize(size);
}
