/*
 * Runs a guard mini-game page driven by the server: a state (ready, guarding, collect or done) and
 * one record, m_info, decide what is drawn. create() asks for the data, and a good answer sets
 * both and has initData() rebuild the page. The button sends the command that fits the state; its
 * reply updates state, record, card and resources but does not redraw. The page then asks for its
 * data again, at once or from the card panel's button, and that answer redraws it. While guarding,
 * a one-second tick counts the record's time down and asks again at the end.
 */
#include "rewards_shop/ShouHuUI.h"

#include "core/CStringUtil.h"
#include "core/GlobalData.h"
#include "data/ButtonHandlerObj.h"
#include "data/UserCardData.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserResData.h"
#include "data/UserShouhuInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/HuodongCommon.h"
#include "rewards_shop/HuodongLinks.h"
#include "ui/ResLoader.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr engine::Color3B kWhite{255, 255, 255};
// Width and height given to the item icons and their frames; the plus sign and the safe label keep
// their own size.
constexpr float kIcon = 92;
// Positions in the m_info record: 4 is the number put into the description, 6 the coin amount, 7
// the seconds left, which the page itself counts down between replies.
constexpr std::size_t kG4 = 4, kCoins = 6, kCoolDown = 7;
}  // namespace

ShouHuUI* ShouHuUI::create() {
    auto* page = finishCreate(new ShouHuUI());
    if (!page) return nullptr;
    // Its size is known before the reply builds it: the hub sizes its list by it.
    page->SetRealSize({kWidth, kHeight});
    // The record has to exist before the request goes out, because the reply is loaded into it.
    page->m_info.reset(UserShouhuInfo::create());
    // Its pictures: the page's own sheet and the item icons.
    for (const char* sheet : {"minigame", "othericon", "main"}) ResLoader::create()->load(sheet, nullptr, nullptr);
    page->getShouhuDataFromServer();
    return page;
}

// Takes the page out of the scheduler and off the button, so neither can call into it once it is
// gone.
ShouHuUI::~ShouHuUI() {
    unschedule(&ShouHuUI::shouhuCoolDown);
    if (m_button) m_button->removeTargetWithActionForControlEvents(this, nullptr, engine::ControlEvent::kTouchUpInside);
}

void ShouHuUI::getShouhuDataFromServer() {
    huodong::send(this, UserShouHuOperateReq::GET_USER_SHOUHU_DATA, engine::Array::create(),
                  engine::callfuncO(&ShouHuUI::getShouHuDataCallBack));
}

void ShouHuUI::getShouHuDataCallBack(engine::Object* data) {
    // Holds a reference to the page until the callback returns, so it outlives whatever the calls
    // below release.
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, UserShouHuOperateReq::GET_USER_SHOUHU_DATA);
    // Stays -1 for a status outside the four known ones, which the check below treats as a
    // refusal.
    int state = -1;
    switch (reply.code()) {
        case kReady:
            state = READY;
            break;
        case kCollect:
            state = COLLECT;
            break;
        case kGuarding:
            state = GUARDING;
            break;
        case kDone:
            state = DONE;
            break;
        default:
            break;
    }
    // Nothing is stored until both the status and the record are accepted, so a refused reply
    // leaves the page drawn as it was.
    if (state < 0 || !reply.hasArray(1)) {
        engine::log("ShouHuUI: guarding data refused (status %d)", reply.code());
        return huodong::floatText(huodong::text("tqd_242"));
    }
    m_state = state;
    m_info->loadFromPacket(reply.at(1));
    initData();
}

// The position setters are reached through two separate types, hence the two casts. A node of
// another type is shown but not moved, and null is ignored.
void ShouHuUI::place(engine::Node* node, float x, float y) {
    if (auto* image = dynamic_cast<WQImage*>(node)) {
        image->setxas3(x);
        image->setyas3(y);
    } else if (auto* layer = dynamic_cast<WQLayer*>(node)) {
        layer->setxas3(x);
        layer->setyas3(y);
    }
    if (node) node->setVisible(true);
}

// Builds a picture that lives as long as the page: initData() calls this on its first run, and
// later rebuilds just hide, move and show the result.
WQImage* ShouHuUI::makeOnce(const char* frame, bool sized) {
    WQImage* image = WQImage::create(frame);
    if (!image) return nullptr;
    if (sized) {
        image->setwidth(kIcon);
        image->setheight(kIcon);
    }
    addChild(image, 1);
    return image;
}

// Clears the previous state's layout in two ways: lasting pictures and the countdown are hidden,
// while the button and texts are removed because each rebuild makes new ones. Their pointers must
// be nulled here, since the destructor and the next call test them.
void ShouHuUI::hideAll() {
    for (WQImage* image : {m_coinIcon, m_barrelIcon, m_plus, m_coinFrame, m_barrelFrame, m_safe})
        if (image) image->setVisible(false);
    for (engine::Node* made : std::initializer_list<engine::Node*>{m_button, m_coinText, m_secondText, m_desc})
        if (made) made->removeFromParentAndCleanup(true);
    m_button = nullptr;
    m_coinText = m_secondText = m_desc = nullptr;
    if (m_countdown) m_countdown->setVisible(false);
}

// Must run before initData() creates the labels that take these strings. The done state sets none
// of them, and collect leaves m_coinStr alone; neither layout reads what was left over.
void ShouHuUI::getBottomDescStr() {
    if (m_state == READY || m_state == GUARDING) {
        m_descStr = huodong::text("tqd_385") + std::to_string(m_info->getInt(kG4)) + huodong::text("tqd_386") +
                    huodong::text("tqd_387");
        m_coinStr = huodong::text("tqd_30") + std::to_string(m_info->getInt(kCoins));
        m_secondStr = huodong::text("tqd_388");
    } else if (m_state == COLLECT) {
        m_descStr = huodong::text("tqd_389");
        m_secondStr = huodong::text("tqd_390");
    }
}

void ShouHuUI::initData() {
    // Stops a tick left from an earlier guarding state; it is scheduled again below only if the
    // new state is guarding.
    unschedule(&ShouHuUI::shouhuCoolDown);
    if (!m_background) {
        m_background = huodong::addPicture(this, "shouhu_bg.png", 0, -125);
        m_coinFrame = makeOnce("hero_icon_bg_3.png", true);
        m_coinIcon = makeOnce("item_tongqian.png", true);
        m_barrelFrame = makeOnce("hero_icon_bg_6.png", true);
        m_barrelIcon = makeOnce("item_mutong.png", true);
        m_plus = makeOnce("green_jiahao.png", false);
        m_safe = makeOnce("label_zanshianquan.png", false);
    }
    hideAll();
    getBottomDescStr();
    static constexpr const char* kDialogues[] = {"lb_shouhu_1", "lb_shouhu_5", "lb_shouhu_3", "lb_shouhu_4"};
    if (m_dialogue) m_dialogue->removeFromParentAndCleanup(true);
    // The state doubles as the index into kDialogues, so state values must stay within 0 to 3 and
    // match the order of the table.
    m_dialogue = huodong::addPicture(this, std::string(kDialogues[m_state]) + ".png", 200, 400, 1);
    const auto left = engine::TextHAlignment::Left;
    auto text = [&](float w, const std::string& s, float x, float y) {
        WQLabel* label = huodong::addLabel(this, w, 35, s, 18, kWhite, left, x, y);
        label->setZOrder(1);
        return label;
    };
    if (m_state == READY || m_state == GUARDING) {
        place(m_coinFrame, 200, 500);
        place(m_coinIcon, 200, 500);
        m_coinText = text(150, m_coinStr, 205, 570);
        place(m_plus, 305, 525);
        place(m_barrelFrame, 350, 500);
        place(m_barrelIcon, 350, 500);
        m_secondText = text(150, m_secondStr, 355, 570);
        m_desc = text(400, m_descStr, 200, 615);
    } else if (m_state == COLLECT) {
        // With no coin reward in this state, the barrel moves from x 350 to the coin's place at x
        // 200.
        place(m_barrelFrame, 200, 500);
        place(m_barrelIcon, 200, 500);
        m_secondText = text(150, m_secondStr, 205, 570);
        m_desc = text(400, m_descStr, 200, 615);
    } else {
        m_desc = text(400, huodong::text("tqd_381"), 250, 500);
    }
    // Guarding and done get no button, so onButton() has just two states to tell apart.
    if (m_state == READY || m_state == COLLECT) {
        m_button = WQButton::create(m_state == READY ? "btn_shoucheng_0.png" : "btn_choujiang_0.png");
        m_button->setName(m_state == READY ? "shoucheng" : "choujiang");
        m_button->setxas3(455);
        m_button->setyas3(515);
        m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ShouHuUI::onButton),
                                                      engine::ControlEvent::kTouchUpInside);
        addChild(m_button, 1);
    }
    if (m_state == GUARDING) {
        place(m_safe, 455, 515);
        if (!m_countdown) {
            m_countdown = huodong::addLabel(this, 400, 35, "", 18, kWhite, left, 200, 590);
            m_countdown->setZOrder(1);
        }
        m_countdownPrefix = huodong::text("tqd_384");
        // Written at once rather than left to the first tick; a negative time is shown as 0.
        m_countdown->setString(m_countdownPrefix +
                               CStringUtil::makeTimeLeftString(std::max(0, m_info->getInt(kCoolDown))));
        m_countdown->setVisible(true);
        schedule(&ShouHuUI::shouhuCoolDown, 1.0f);
    }
}

void ShouHuUI::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    const char* command = m_state == READY ? UserShouHuOperateReq::SHOUHU : UserShouHuOperateReq::SHOUHU_LINGJIANG;
    huodong::send(this, command, engine::Array::create(), engine::callfuncO(&ShouHuUI::btnControlClickCallBack));
}

// Handles the reply to both button commands. Array 1 is the new record and is required; array 2 (a
// card) and array 3 (resources) are optional.
void ShouHuUI::btnControlClickCallBack(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, UserShouHuOperateReq::SHOUHU);
    const int status = reply.code();
    // Busy and not-yet replies just show a message: state, record and button stay, so the player
    // can press again.
    if (status == kBusy) return huodong::floatText(huodong::text("tqd_382"));
    if (status == kNotYet) return huodong::floatText(huodong::text("tqd_383"));
    if (status != kAgain && status != kGuarding && status != kDone) {
        engine::log("ShouHuUI: guard reply with status %d ignored", status);
        return;
    }
    if (!reply.hasArray(1)) {
        engine::log("ShouHuUI: guard reply without its record");
        return huodong::floatText(huodong::text("tqd_242"));
    }
    m_state = status == kAgain ? READY : status == kGuarding ? GUARDING : DONE;
    m_info->loadFromPacket(reply.at(1));
    // Each reply brings its own card or none: an earlier card is never shown again.
    m_card.reset();
    engine::Array* packet = reply.arrayAt(2);
    // A missing or empty card array leaves m_card null, which getRewords() takes as no card to
    // show.
    if (packet && packet->count() > 0)
        if (UserCardInfo* card = UserCardGenerator::generateUserCard(packet)) {
            m_card.reset(card);
            if (GlobalData::user && GlobalData::user->getUserCardData())
                GlobalData::user->getUserCardData()->putNewCard(card);
        }
    if (GlobalData::user && GlobalData::user->getUserResData() && reply.hasArray(3))
        GlobalData::user->getUserResData()->loadFromServerData(reply.at(3));
    // Comes last because it reads the state, record and card set above.
    getRewords();
}

void ShouHuUI::getRewords() {
    // The coin amount comes from the record that arrived with this reply. When the guard is ready
    // again, no coin message appears.
    if (m_state == GUARDING || m_state == DONE)
        huodong::floatText(huodong::text("tqd_392") + std::to_string(m_info->getInt(kCoins)));
    if (!m_card) {
        // Nothing to show: ask for the page's data at once.
        getShouhuDataFromServer();
        return;
    }
    ++m_cardPanels;
    // The data request waits for the panel's button, which calls getExtrewardsPlayEnd(), so the
    // page is not redrawn until then.
    HuodongLinks::showCardDetail(m_card.get(),
                                 engine::Array::createWith({ButtonHandlerObj::create(
                                     "queding", this, engine::callfuncO(&ShouHuUI::getExtrewardsPlayEnd), nullptr)}));
}

void ShouHuUI::getExtrewardsPlayEnd(engine::Object* /*unused*/) { getShouhuDataFromServer(); }

// Shows the time left, then stores one second less. With 2 stored, the ticks show 2, then 1, and
// the third finds 0 and asks the server for the new state.
void ShouHuUI::shouhuCoolDown(float /*dt*/) {
    if (m_countdown) m_countdown->setVisible(true);
    const int left = m_info->getInt(kCoolDown);
    if (left < 1) {
        // Stopping the tick before asking keeps it from sending a further request each second
        // while the answer is on its way.
        unschedule(&ShouHuUI::shouhuCoolDown);
        return getShouhuDataFromServer();
    }
    if (m_countdown) m_countdown->setString(m_countdownPrefix + CStringUtil::makeTimeLeftString(left));
    m_info->setInt(kCoolDown, left - 1);
}
