/*
 * Lets a player name a buddy by id and claim the rewards that follow, and separately pays out an
 * apprentice's graduation. The id entry and the reward rows do not call the page: they post
 * events, which the page observes and turns into server requests. Pairing takes two round trips,
 * one that asks for the buddy's name to confirm and one that makes the pairing. The page draws
 * from its named id and reward array, so a reply handler changes those first and then calls
 * refreshSlotList to rebuild the entry and the list. The graduation row sends its own request and
 * reopens the friends screen on success.
 */
#include "pvp_social/HaojiyouUI.h"

#include "core/ArrayUtils.h"
#include "core/DesignSize.h"
#include "core/ErrorStringUtil.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/HaojiyouRewardInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserResData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/widget/EditBox.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/ShejiaoRules.h"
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
constexpr int kBadIdCode = 80;
constexpr int kNotReachedCode = 83;
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kGreen{94, 237, 148};
constexpr engine::Color3B kGold{255, 211, 37};

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }
void floatText(const std::string& line) { RootServices::floatingMsg(line); }

// Gives back the reference that comes with a posted event when the handler's scope ends, so early
// returns release it too. Declare it first in a handler and do not use the event, or anything
// borrowed from it, after that scope. A null event is accepted.
struct EventDone {
    engine::Object* event;
    ~EventDone() {
        if (event) event->release();
    }
};

// The result is borrowed from the event's data array and must be read while the event is still
// held. Null stands for a foreign object, an event without data and an empty array alike, so
// callers need one check.
engine::Object* firstOf(engine::Object* event) {
    const auto* posted = dynamic_cast<WQEvent*>(event);
    engine::Array* data = posted ? posted->getData() : nullptr;
    return data && data->count() > 0 ? data->objectAt(0) : nullptr;
}

WQLabel* blackLine(float w, float h, const std::string& s, int size) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, s, TextFieldManager::DEFAULT_FONT, size, kBlack);
    label->setfontSize(size);
    return label;
}

WQLabel* outlined(float w, float h, const std::string& s, const engine::Color3B& colour) {
    WQLabel* label = TextFieldManager::createEdgeYellowText(w, h, s);
    label->setfontSize(21);
    label->setColor(colour);
    return label;
}

// Without a loaded player or lead character this gives 0, which is below LIMITLEVEL, so checkId
// refuses with TooLow and no request goes out.
int playerLevel() {
    const UserData* user = GlobalData::user;
    return user && user->getUserZhuJiaoData() ? user->getUserZhuJiaoData()->getLevel() : 0;
}
}  // namespace

namespace haojiyou_rules {
// The level is tested first, so a level 9 player gets TooLow whatever was typed. At level 10 an
// empty text gives Empty, "1234567" gives BadLength and "12345678" gives Send. The length is
// counted in bytes, so a character that takes several bytes in the string counts as several.
IdCheck checkId(const std::string& typed, int level) {
    if (level < JiyouDefine::LIMITLEVEL) return IdCheck::TooLow;
    if (typed.empty()) return IdCheck::Empty;
    return typed.size() == static_cast<std::size_t>(JiyouDefine::JIYOUID_LEN) ? IdCheck::Send : IdCheck::BadLength;
}

// Looks at element 0 alone. An empty list of rows passes, while a missing or non-array element 0
// fails, and so does a single non-array row among good ones. chushiCallBack relies on this before
// it lets a packet replace the player's cards.
bool wellFormedCardStore(const engine::Object* packet) {
    const auto* store = engine::as<engine::Array>(packet);
    const auto* rows = store && store->count() >= 1 ? engine::as<engine::Array>(store->objectAt(0)) : nullptr;
    if (!rows) return false;
    for (const engine::Object* row : *rows)
        if (!engine::as<engine::Array>(row)) return false;
    return true;
}
}  // namespace haojiyou_rules

// --- a reward row ---------------------------------------------------------------------------------

HaojiyouRewardItem* HaojiyouRewardItem::create(HaojiyouRewardInfo* reward) {
    // The reward has to be in place before finishCreate, since wqviewinit builds the whole row
    // from it.
    auto* item = new HaojiyouRewardItem();
    item->m_reward.reset(reward);
    return finishCreate(item);
}

// The header merely forward-declares HaojiyouRewardInfo; defining the destructor here means the
// type is complete when the RetainPtr member goes.
HaojiyouRewardItem::~HaojiyouRewardItem() = default;

void HaojiyouRewardItem::wqviewinit() {
    // The size is set before the null check, so a row without a reward still takes up its normal
    // space.
    SetRealSize(engine::Size{kWidth, kHeight});
    if (!m_reward) return;
    const HaojiyouRewardInfo& r = *m_reward;
    if (WQScale9Image* back = WQScale9Image::createScaleImage("scale_bg_6.png", kWidth, kHeight)) {
        back->setxas3(0);
        back->setyas3(0);
        addChild(back);
    }
    if (ImageSlot* icon = ImageSlot::create(r.getText2(), 1)) {
        icon->setxas3(25);
        icon->setyas3(28);
        addChild(icon, 1);
    }
    // The three lines share x 135 and differ in box and y. The progress line is put together from
    // two texts with the number between them.
    const struct {
        std::string s;
        float w, h, y;
    } lines[] = {{text("tqd_759") + r.getText1(), 275, 50, 18},
                 {text("tqd_760") + std::to_string(r.getProgress()) + text("tqd_411"), 280, 30, 70},
                 {text("tqd_761") + r.getText4(), 280, 30, 97}};
    for (const auto& l : lines) {
        WQLabel* label = blackLine(l.w, l.h, l.s, 22);
        label->sethAlign(engine::TextHAlignment::Left);
        label->setxas3(135);
        label->setyas3(l.y);
        addChild(label, 1);
    }
    // The picture is chosen once, when the row is built. An unreached reward keeps a working
    // button, and its tap is answered with a message in lingquBtnTouchHandler.
    m_button = WQButton::create(r.isClaimable() ? "btn_getreward_0.png" : "btn_unreached_0.png");
    if (m_button) {
        m_button->setName("lingqu_" + std::to_string(r.getRewardId()));
        m_button->setOnlyWhereShown(true);
        m_button->setxas3(420);
        m_button->setyas3(32);
        m_button->addTargetWithActionForControlEvents(
            this, engine::controlSelector(&HaojiyouRewardItem::lingquBtnTouchHandler),
            engine::ControlEvent::kTouchUpInside);
        addChild(m_button, 2);
    }
}

// Claiming just posts the reward id. The row changes nothing itself: HaojiyouUI sends the request
// and drops the reward from its list once the server agrees.
void HaojiyouRewardItem::lingquBtnTouchHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_reward) return;
    if (!m_reward->isClaimable()) {
        floatText(ErrorStringUtil::getErrorString(kNotReachedCode));
        return;
    }
    WQEvent::dispatchEvent(
        WQEvent::create(HaojiyouEvent::LINGQU_HAOJIYOUREWARD,
                        engine::Array::createWith({engine::Integer::create(m_reward->getRewardId())})));
}

// --- the id entry ---------------------------------------------------------------------------------

AddHaojiyouItemUI* AddHaojiyouItemUI::create() { return finishCreate(new AddHaojiyouItemUI()); }

// The entry is thrown away and rebuilt by refreshSlotList, so it must sign off here or a later
// visibility event would reach a destroyed object.
AddHaojiyouItemUI::~AddHaojiyouItemUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void AddHaojiyouItemUI::wqviewinit() {
    WQImage* back = WQImage::create("addhaojiyou_bg.png");
    if (back) {
        back->setxas3(0);
        back->setyas3(0);
        addChild(back);
        // The entry takes its size from the background picture; if the picture cannot be made, the
        // size is left as it was.
        SetRealSize(engine::Size{back->getwidth(), back->getheight()});
    }
    m_input =
        engine::EditBox::create(engine::Size{291, 54}, WQScale9Image::createScaleImage("scale_bg_1.png", 291, 54));
    m_input->setFont(TextFieldManager::DEFAULT_FONT, 30);
    m_input->setFontColor(TextFieldManager::COMMON_TEXT_COLOR);
    m_input->setPlaceHolder(text("tqd_748"));
    m_input->setPlaceholderFont(TextFieldManager::DEFAULT_FONT, 30);
    m_input->setReturnType(engine::KeyboardReturnType::Done);
    m_input->setInputMode(engine::EditBoxInputMode::Any);
    m_input->setName("jiyouinput");
    m_input->setPosition(356, design_size::kHeight - 100);
    addChild(m_input, 1);
    m_button = WQButton::create("btn_smallqueding_0.png");
    if (m_button) {
        m_button->setName("jiyou_queding");
        m_button->setxas3(505);
        m_button->setyas3(75);
        m_button->addTargetWithActionForControlEvents(
            this, engine::controlSelector(&AddHaojiyouItemUI::btnQuedingHandler), engine::ControlEvent::kTouchUpInside);
        addChild(m_button, 2);
    }
    // The page posts this event to hide the input while the reward list is open and to show it
    // again afterwards. It goes through the notification centre because the entry exists only
    // while no buddy is named.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&AddHaojiyouItemUI::onSetVisible),
                                                           HaojiyouEvent::SET_HAOJIYOUIDINPUTTEXT_VISIBLE);
}

// Exactly 1 shows the input and another integer hides it. An event without an integer leaves the
// visibility unchanged.
void AddHaojiyouItemUI::onSetVisible(engine::Object* event) {
    EventDone done{event};
    const auto* flag = engine::as<engine::Integer>(firstOf(event));
    if (m_input && flag) m_input->setVisible(flag->getValue() == 1);
}

// First step of pairing: the typed id is checked locally, and only a Send result reaches the
// server. The other results show a message and leave the input as it is for another try.
void AddHaojiyouItemUI::btnQuedingHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    const std::string typed = m_input ? m_input->getText() : std::string();
    switch (haojiyou_rules::checkId(typed, playerLevel())) {
        case haojiyou_rules::IdCheck::TooLow:
            floatText(text("tqd_747"));
            return;
        case haojiyou_rules::IdCheck::Empty:
            floatText(text("tqd_748"));
            return;
        case haojiyou_rules::IdCheck::BadLength:
            floatText(ErrorStringUtil::getErrorString(kBadIdCode));
            return;
        case haojiyou_rules::IdCheck::Send:
            break;
    }
    // Kept apart from the input because the final request goes out after the reply and the dialog;
    // onHaojiyouAddQueren must send the id that was looked up here, not whatever the field holds
    // by then.
    m_sentId = typed;
    shejiao_rules::send(ShejiaoOperateReq::ADD_HAOJIYOUQUEREN,
                        engine::Array::createWith({engine::String::create(typed)}), this,
                        engine::callfuncO(&AddHaojiyouItemUI::onAddHaojiyouQueren));
}

// Second step of pairing: the reply's element 1 is the buddy's name, which goes into the question
// put to the player. Nothing has been paired at this point.
void AddHaojiyouItemUI::onAddHaojiyouQueren(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ShejiaoOperateReq::ADD_HAOJIYOUQUEREN);
    if (!reply.succeeded()) {
        floatText(ErrorStringUtil::getErrorString(reply.code()));
        return;
    }
    if (!reply.hasText(1)) {
        engine::log("AddHaojiyouItemUI: a confirmation without the buddy's name, nothing asked");
        floatText(text("tqd_242"));
        return;
    }
    // The dialog's host is looked up before the input is hidden. In the other order, a missing
    // host would leave the input hidden with no dialog answer to bring it back.
    MainDialog* hub = MainDialog::current();
    if (!hub) return;
    if (m_input) m_input->setVisible(false);
    hub->showWarningDialog(this, text("tqd_749") + reply.textAt(1) + text("tqd_750"), text("tqd_237"), 1,
                           engine::callfuncO(&AddHaojiyouItemUI::onHaojiyouAddQueren));
}

// Last step in the entry: button 0 means yes and posts the remembered id to the page. Another
// button or an unreadable answer pairs nothing and keeps the typed text. In each case the input
// hidden by onAddHaojiyouQueren becomes visible again.
void AddHaojiyouItemUI::onHaojiyouAddQueren(engine::Object* answer) {
    engine::RetainGuard keep(this);
    const auto* array = engine::as<engine::Array>(answer);
    const auto* button = array && array->count() > 0 ? engine::as<engine::Integer>(array->objectAt(0)) : nullptr;
    if (button && button->getValue() == 0) {
        WQEvent::dispatchEvent(WQEvent::create(HaojiyouEvent::ADD_HAOJIYOU,
                                               engine::Array::createWith({engine::String::create(m_sentId)})));
        if (m_input) m_input->setText("");
    }
    if (m_input) m_input->setVisible(true);
}

// --- the page -------------------------------------------------------------------------------------

HaojiyouUI* HaojiyouUI::create(engine::Array* data) {
    // Both ids must be present as texts, though refreshSlotList treats an empty named id as having
    // no buddy yet. The reward rows are optional here.
    const ReplyReader reply(data, ShejiaoOperateReq::GET_JIYOUINFO);
    if (!reply.hasText(0) || !reply.hasText(1)) {
        engine::log("HaojiyouUI: a good-buddy reply without both ids, no page");
        return nullptr;
    }
    // The members are filled before finishCreate because refreshSlotList walks m_rewards without a
    // null check. setRewards leaves an array there even when the reply has no reward rows.
    auto* page = new HaojiyouUI();
    page->m_ownId = reply.textAt(0);
    page->m_namedId = reply.textAt(1);
    page->setRewards(reply.arrayAt(2));
    return finishCreate(page);
}

HaojiyouUI::~HaojiyouUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

// Replaces the whole set instead of adding to it. Null gives an empty array, and a row that is not
// an array is skipped without affecting the others.
void HaojiyouUI::setRewards(const engine::Array* rows) {
    engine::Array* rewards = engine::Array::create();
    if (rows)
        for (const engine::Object* row : *rows) {
            if (!engine::as<engine::Array>(row)) continue;
            HaojiyouRewardInfo* reward = HaojiyouRewardInfo::create();
            reward->fromArray(row);
            rewards->add(reward);
        }
    m_rewards.reset(rewards);
}

void HaojiyouUI::wqviewinit() {
    SetRealSize(engine::Size{630, 566});
    // Heading, id caption and the player's own id, each with its box, position and colour. The
    // caption and the id share x 290 and sit 25 apart, at y -8 and 17.
    const struct {
        std::string s;
        float w, h, x, y;
        engine::Color3B colour;
    } heads[] = {{text("tqd_762"), 248, 70, 10, -8, kGreen},
                 {text("tqd_763"), 180, 30, 290, -8, kGold},
                 {m_ownId, 180, 30, 290, 17, kGold}};
    for (const auto& h : heads) {
        WQLabel* label = outlined(h.w, h.h, h.s, h.colour);
        label->setxas3(h.x);
        label->setyas3(h.y);
        addChild(label, 1);
    }
    m_copy = WQButton::create("btn_fuzhiid_0.png");
    if (m_copy) {
        m_copy->setName("fuzhiid");
        m_copy->setxas3(500);
        m_copy->setyas3(-8);
        m_copy->addTargetWithActionForControlEvents(this, engine::controlSelector(&HaojiyouUI::onCopy),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(m_copy, 2);
    }
    // These two events come from the id entry and the reward rows. The page outlives both kinds of
    // child, so it holds the requests and their callbacks while the children can be rebuilt
    // freely.
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&HaojiyouUI::addHaojiyouHandler), HaojiyouEvent::ADD_HAOJIYOU);
    centre->addObserver(this, engine::callfuncO(&HaojiyouUI::lingquHaojiyouRewardHandler),
                        HaojiyouEvent::LINGQU_HAOJIYOUREWARD);
    refreshSlotList();
}

void HaojiyouUI::onCopy(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // Nothing is copied: the text asks the player to note the id down instead.
    floatText(text("tqd_764"));
}

// Rebuilds everything that depends on the named id and the rewards, so it must follow a change to
// either. The old entry and list are removed and their pointers cleared first, because m_entry
// stays null when a buddy is already named.
void HaojiyouUI::refreshSlotList() {
    if (m_entry) m_entry->removeFromParentAndCleanup(true);
    if (m_list) m_list->removeFromParentAndCleanup(true);
    m_entry = nullptr;
    m_list = nullptr;
    // The offset makes room for the entry and keeps the list's lower edge in place. With the entry
    // the list starts at 250 and is 316 high; without it, it starts at 50 and is 516 high. Both
    // end at 566, the height of the page.
    float offset = 0;
    if (m_namedId.empty()) {
        m_entry = AddHaojiyouItemUI::create();
        m_entry->setxas3(10);
        m_entry->setyas3(58);
        addChild(m_entry, 1);
        offset = 200;
    }
    engine::Array* rows = engine::Array::create();
    for (engine::Object* reward : *m_rewards)
        rows->add(HaojiyouRewardItem::create(engine::as<HaojiyouRewardInfo>(reward)));
    m_list = List::create(rows, 620, static_cast<int>(516 - offset), 0, 0,
                          engine::Size{HaojiyouRewardItem::kWidth, HaojiyouRewardItem::kHeight}, nullptr, nullptr,
                          false, true);
    m_list->setxas3(10);
    m_list->setyas3(offset + 50);
    addChild(m_list, 1);
}

// The id is wrapped in a new String for the request, since the one in the event is borrowed and
// the event is released when this returns.
void HaojiyouUI::addHaojiyouHandler(engine::Object* event) {
    EventDone done{event};
    const auto* id = engine::as<engine::String>(firstOf(event));
    if (!id) return;
    shejiao_rules::send(ShejiaoOperateReq::ADD_HAOJIYOU,
                        engine::Array::createWith({engine::String::create(id->getString())}), this,
                        engine::callfuncO(&HaojiyouUI::onAddHaojiyou));
}

void HaojiyouUI::lingquHaojiyouRewardHandler(engine::Object* event) {
    EventDone done{event};
    const auto* id = engine::as<engine::Integer>(firstOf(event));
    if (!id) return;
    shejiao_rules::send(ShejiaoOperateReq::LINGQU_JIYOUREWARD,
                        engine::Array::createWith({engine::Integer::create(id->getValue())}), this,
                        engine::callfuncO(&HaojiyouUI::onLingquHaojiyouReward));
}

// The id and the rewards are both checked before either is stored, so a refused or incomplete
// reply leaves the page as it was. With a named id set, the refresh drops the entry and gives its
// space to the list.
void HaojiyouUI::onAddHaojiyou(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ShejiaoOperateReq::ADD_HAOJIYOU);
    if (!reply.succeeded()) {
        floatText(ErrorStringUtil::getErrorString(reply.code()));
        return;
    }
    if (!reply.hasText(1) || !reply.hasArray(2)) {
        engine::log("HaojiyouUI: a pairing reply without the id or the rewards, nothing changed");
        return;
    }
    m_namedId = reply.textAt(1);
    setRewards(reply.arrayAt(2));
    refreshSlotList();
}

// Returns right after the removal, because the later elements move down and the index would no
// longer fit. An id that is not in the list changes nothing.
void HaojiyouUI::removeRewardInList(int id) {
    for (std::size_t i = 0; i < m_rewards->count(); ++i) {
        const auto* reward = engine::as<HaojiyouRewardInfo>(m_rewards->objectAt(i));
        if (reward && reward->getRewardId() == id) {
            m_rewards->removeAt(i);
            return;
        }
    }
}

// Applies a granted claim in order: drop the reward, rebuild the list, credit the changes, then
// show them. The shape check comes before all of it, so a reply lacking the id or the changes
// alters nothing.
void HaojiyouUI::onLingquHaojiyouReward(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ShejiaoOperateReq::LINGQU_JIYOUREWARD);
    if (!reply.succeeded()) {
        floatText(ErrorStringUtil::getErrorString(reply.code()));
        return;
    }
    if (!reply.hasInt(1) || !reply.hasArray(2)) {
        engine::log("HaojiyouUI: a claim reply without the reward id or its changes, nothing applied");
        return;
    }
    removeRewardInList(reply.intAt(1));
    refreshSlotList();
    engine::Array* merged = engine::Array::create();
    for (const engine::Object* element : *reply.arrayAt(2)) {
        if (!engine::as<engine::Array>(element)) continue;
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(element);
        // The merged array is what the reward list displays, while giveReward credits the player
        // with one change at a time. Leaving out either call would make the display and the
        // player's holdings disagree.
        ArrayUtils::mergeUserResourceDataArray(merged, change->makeUserResourceData());
        if (GlobalData::user) GlobalData::user->giveReward(change);
    }
    // Must come after refreshSlotList, which may have created a new entry: posted earlier, the
    // event would hide the input of the entry about to be removed.
    WQEvent::dispatchEvent(WQEvent::create(HaojiyouEvent::SET_HAOJIYOUIDINPUTTEXT_VISIBLE,
                                           engine::Array::createWith({engine::Integer::create(0)})));
    // Registered per claim and before the list is shown, so its closing is noticed.
    // onRewardUIClose takes the registration away again.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&HaojiyouUI::onRewardUIClose),
                                                           "LianwuRewardUI.CLOSE");
    SocialLinks::showRewardList(merged, text("tqd_765"));
}

// Undoes what the claim set up: it stops observing, so closings unrelated to a claim here are
// ignored, then shows the input and hides the reward list. If a buddy is named there is no entry,
// and the visibility event has nothing to act on.
void HaojiyouUI::onRewardUIClose(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    engine::NotificationCenter::getInstance()->removeObserver(this, "LianwuRewardUI.CLOSE");
    WQEvent::dispatchEvent(WQEvent::create(HaojiyouEvent::SET_HAOJIYOUIDINPUTTEXT_VISIBLE,
                                           engine::Array::createWith({engine::Integer::create(1)})));
    SocialLinks::hideRewardList();
}

// --- graduation -----------------------------------------------------------------------------------

Chushi_jiangliUI* Chushi_jiangliUI::create() { return finishCreate(new Chushi_jiangliUI()); }

// Call this after create, which leaves the row without content. The tab is kept for
// chushiCallBack, which reopens the friends screen on it.
void Chushi_jiangliUI::initShow(int tab) {
    m_tab = tab;
    SetRealSize(engine::Size{640, 223});
    if (WQScale9Image* back = WQScale9Image::createScaleImage("scale_bg_6.png", 640, 223)) {
        back->setxas3(0);
        back->setyas3(0);
        addChild(back);
    }
    WQLabel* label = blackLine(640, 40, text("tqd_751"), 22);
    label->sethAlign(engine::TextHAlignment::Center);
    label->setxas3(0);
    // Centres the 40 high label in the 223 high row and lifts it by 30: 183 / 2 - 30 = 61.5. The
    // float divisor keeps the half.
    label->setyas3((223 - 40) / 2.0f - 30);
    addChild(label, 1);
    m_button = WQButton::create("btn_getreward_0.png");
    if (m_button) {
        m_button->setName("chushi");
        m_button->setOnlyWhereShown(true);
        m_button->setxas3(480);
        m_button->setyas3(150);
        m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&Chushi_jiangliUI::onClaim),
                                                      engine::ControlEvent::kTouchUpInside);
        addChild(m_button, 2);
    }
}

void Chushi_jiangliUI::onClaim(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    shejiao_rules::send(ShejiaoOperateReq::CHUSHI, engine::Array::createWith({engine::Integer::create(0)}), this,
                        engine::callfuncO(&Chushi_jiangliUI::chushiCallBack));
}

// Codes 0 and 42 both count as success. Every shape check that can stop the reply runs before the
// first change, so resources are not loaded from a reply whose card store is then rejected. Other
// codes just show their text.
void Chushi_jiangliUI::chushiCallBack(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, ShejiaoOperateReq::CHUSHI);
    const int code = reply.code();
    UserData* user = GlobalData::user;
    if (code == 0 || code == 42) {
        if (!reply.hasArray(1)) {
            engine::log("Chushi_jiangliUI: a graduation reply without resources, nothing applied");
            floatText(text("tqd_242"));
            return;
        }
        // Code 42 replaces the whole card store: only a store packet of the right shape may.
        if (code == 42 && !haojiyou_rules::wellFormedCardStore(reply.at(2))) {
            engine::log("Chushi_jiangliUI: graduation code 42 with a malformed card store, nothing applied");
            floatText(text("tqd_242"));
            return;
        }
        if (user && user->getUserResData()) user->getUserResData()->loadFromServerData(reply.at(1));
        UserCardData* cards = user ? user->getUserCardData() : nullptr;
        if (code == 42) {
            if (cards) cards->loadFromServerData(reply.at(2));
        } else if (engine::Array* packet = reply.arrayAt(2); packet && packet->count() > 0 && cards) {
            // With code 0, element 2 is a single new card and may be absent or empty, which is no
            // error. The existing cards stay, unlike with code 42.
            if (UserCardInfo* card = UserCardGenerator::generateUserCard(packet)) cards->putNewCard(card);
        }
    }
    floatText(shejiao_rules::chushiText(code));
    // Left until last because reopening the friends screen may remove this row from it; the guard
    // at the top keeps the object alive until the method returns.
    if (code == 0 || code == 42) SocialLinks::showShejiaoUI(m_tab);
}
