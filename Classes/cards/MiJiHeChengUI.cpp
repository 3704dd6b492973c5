/*
 * Runs the synthesis of one manual, the one in `m_slot`. `showSuiPian` takes the slot, then the
 * fragment cells and the owned copy are placed in turn as their pictures load, and the opening
 * state is applied or the server asked. `applyState` selects one of three faces: synthesis button,
 * running countdown or collect button. A countdown's end arrives as a notification and brings the
 * collect button. Collecting, or the paid one-click finish, stores the new card and fragments,
 * plays the animation and posts `REFRESH`.
 */
#include "cards/MiJiHeChengUI.h"

#include <cmath>

#include "cards/MiJiCommon.h"
#include "cards/MiJiDaoJiShiBtnUI.h"
#include "cards/MiJiSuiPianUI.h"
#include "cards/MiJiTopBarCardSlotUI.h"
#include "cards/MiJiYongYouUI.h"
#include "core/ErrorStringUtil.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/WQCallbackContainer.h"
#include "core/WQEvent.h"
#include "core/events/CardDetaiEvent.h"
#include "data/ResValueSetting.h"
#include "data/RetainPtr.h"
#include "data/SysBookInfo.h"
#include "data/UserData.h"
#include "data/UserHeChengInfo.h"
#include "data/UserResourceExchangeInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/Bone.h"
#include "engine/scene/Sprite.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "ui/MainDialog.h"
#include "ui/MainGuide.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {

constexpr float kButtonRowY = 700;
constexpr float kCountdownBottom = 780;
constexpr float kOwnedX = 273;
constexpr float kOwnedY = 330;
constexpr float kPlateWidth = 208;
constexpr float kPlateHeight = 49;
constexpr int kDesignHeight = 960;
constexpr const char* kTruceRunningTid = "tqd_551";
constexpr const char* kNoTruceTid = "tqd_552";

// A manual of another part count gets its cells on an ellipse round the owned copy, the top
// cells clear of the name plate.
constexpr float kRingCentreX = 320;
constexpr float kRingCentreY = 470;
constexpr float kRingRadiusX = 270;
constexpr float kRingRadiusY = 210;
// Turns a cell's centre into its top left corner, which takes a cell to be 110 across.
constexpr float kCellHalf = 55;

void setToolBarEnabled(bool enabled) {
    // The hook is null until a shell is installed.
    if (miji::shell().setToolBarEnabled) miji::shell().setToolBarEnabled(enabled);
}

}  // namespace

MiJiHeChengUI* MiJiHeChengUI::create(bool truceRunning, engine::Object* showTarget, engine::SelCallFuncO showSelector,
                                     engine::Object* hideTarget, engine::SelCallFuncO hideSelector,
                                     engine::Array* initialState) {
    auto* panel = new MiJiHeChengUI();
    // The fields are filled before `finishCreate`, because `wqviewinit` picks the truce button's
    // picture from `m_truceRunning`.
    panel->m_truceRunning = truceRunning;
    panel->m_showMask = WQCallbackContainer::create();
    // Both mask callbacks are held from here to the destructor, since each animation uses them
    // again.
    panel->m_showMask->retain();
    panel->m_showMask->setCallBackFunc(showTarget, showSelector, nullptr);
    panel->m_hideMask = WQCallbackContainer::create();
    panel->m_hideMask->retain();
    panel->m_hideMask->setCallBackFunc(hideTarget, hideSelector, nullptr);
    engine::assignRetained(panel->m_initialState, initialState);
    return finishCreate(panel);
}

MiJiHeChengUI::~MiJiHeChengUI() {
    // Unregistered first, so that a countdown's end cannot call into a panel that is being
    // destroyed.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (m_armature) {
        // Gone mid-animation (with the screen, which holds the armature): the tool bar comes back.
        m_armature->getAnimation()->setMovementEventCallFunc(nullptr, nullptr);
        m_armature->release();
        setToolBarEnabled(true);
    }
    engine::safeRelease(m_initialState);
    engine::safeRelease(m_slot);
    engine::safeRelease(m_showMask);
    engine::safeRelease(m_hideMask);
}

void MiJiHeChengUI::wqviewinit() {
    // Registered before any countdown is made, because one with no time left posts its end from
    // inside its own `create`.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&MiJiHeChengUI::daoJiShiOk),
                                                           MiJiDaoJiShiBtnUI::SHIJIANDAO);
    m_hechengButton = WQButton::create("btn_hecheng_0.png");
    m_hechengButton->setName(HECHENG_BUTTON);
    m_hechengButton->setxas3(synthesisX());
    m_hechengButton->setyas3(kButtonRowY);
    m_hechengButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&MiJiHeChengUI::hechengHandler),
                                                         engine::ControlEvent::kTouchUpInside);
    addChild(m_hechengButton, 2);

    changeMianZhanState(miji::text(m_truceRunning ? kTruceRunningTid : kNoTruceTid));

    m_container = WQLayer::create();
    addChild(m_container);

    WQEvent::dispatchEvent(WQEvent::create(SHOW_TIEBUSHAN_UI, engine::Array::create()));

    m_yijianButton = WQButton::create("btn_likeshoushu_0.png");
    m_yijianButton->setName(YIJIAN_BUTTON);
    m_yijianButton->setxas3(0);
    m_yijianButton->setyas3(220);
    m_yijianButton->addTargetWithActionForControlEvents(
        this, engine::controlSelector(&MiJiHeChengUI::yijianshoubaoHandler), engine::ControlEvent::kTouchUpInside);
    addChild(m_yijianButton, 2);
    // Nothing runs until a state says so.
    setYijianEnabled(false);
}

// Keeps the synthesis button, the countdown and the collect button on one left edge, with the
// synthesis button ending 10 short of the 640 wide screen: a width of 200 gives x 430.
float MiJiHeChengUI::synthesisX() const {
    const float width = m_hechengButton ? m_hechengButton->getwidth() : 0;
    return 640 - width - 10;
}

// Null until `showSuiPian` has been given a slot, so callers check it and stop.
SysBookInfo* MiJiHeChengUI::book() const { return m_slot ? m_slot->getBook() : nullptr; }

// Gives one top left corner per part, in part order. Three, four, six and seven parts have fixed
// layouts; any other count is spread over the ring.
std::vector<engine::Point> MiJiHeChengUI::cellPositions(int parts) {
    switch (parts) {
        case 3:
            return {{12, 336}, {467, 336}, {238, 594}};
        case 4:
            return {{58, 284}, {423, 284}, {448, 462}, {26, 462}};
        case 6:
            return {{58, 284}, {423, 284}, {448, 462}, {144, 574}, {320, 574}, {26, 462}};
        case 7:
            return {{74, 251}, {391, 251}, {449, 402}, {362, 535}, {229, 617}, {102, 535}, {15, 402}};
        default:
            break;
    }
    std::vector<engine::Point> ring;
    // Leaves before the division below, so 0 parts gives an empty list.
    if (parts <= 0) return ring;
    // Five parts make steps of 72 degrees starting at 36. The first centre is 320 + 270 * sin 36 =
    // 478.7 across and 470 - 210 * cos 36 = 300.1 down, so its corner is about (423.7, 245.1).
    const double step = 2 * M_PI / parts;
    for (int i = 0; i < parts; ++i) {
        // Clockwise from the first cell right of the top, like the fixed layouts.
        const double angle = step / 2 + step * i;
        ring.push_back({static_cast<float>(kRingCentreX + kRingRadiusX * std::sin(angle) - kCellHalf),
                        static_cast<float>(kRingCentreY - kRingRadiusY * std::cos(angle) - kCellHalf)});
    }
    return ring;
}

void MiJiHeChengUI::showSuiPian(MiJiTopBarCardSlotUI* slot) {
    if (!slot) return;
    // The slot is retained because later replies and taps read the manual from it.
    engine::assignRetained(m_slot, slot);
    // A fresh container numbers the new cells from 0 again.
    if (m_container) m_container->removeFromParentAndCleanup(true);
    m_container = WQLayer::create();
    addChild(m_container);
    // These point to children of the container just removed. `refresh` and the synthesis tap walk
    // them, so none may be left over, and the same goes for the three pointers below.
    m_cells.clear();
    m_yongyou = nullptr;
    m_namePlate = nullptr;
    m_nameLabel = nullptr;
    ResLoader::create()->load("othericon", this, engine::callfuncO(&MiJiHeChengUI::placeFragments));
}

void MiJiHeChengUI::placeFragments(engine::Object* /*path*/) {
    SysBookInfo* row = book();
    if (!row) return;
    const int parts = row->getPartnumber();
    // The list is exactly `parts` long for each layout, which is what makes indexing it with `i`
    // valid.
    const std::vector<engine::Point> positions = cellPositions(parts);
    // Stays -1 when no cell that was made has a count of 0; the tutorial step below depends on it.
    int firstMissing = -1;
    for (int i = 0; i < parts; ++i) {
        MiJiSuiPianUI* cell = MiJiSuiPianUI::create(row, i);
        if (!cell) continue;
        cell->setxas3(positions[static_cast<std::size_t>(i)].x);
        cell->setyas3(positions[static_cast<std::size_t>(i)].y);
        m_container->addChild(cell);
        m_cells.push_back(cell);
        if (firstMissing < 0 && cell->getCount() == 0) firstMissing = i;
    }
    if (MainGuide* guide = RootServices::tutorial()) {
        if (firstMissing < 0)
            guide->addGuide(1501);
        else
            guide->SpecialDo(1511);
    }
    // The owned copy waits for its own picture set, so it and the first state come after the
    // cells.
    ResLoader::create()->load("main", this, engine::callfuncO(&MiJiHeChengUI::placeOwned));
}

void MiJiHeChengUI::placeOwned(engine::Object* /*path*/) {
    SysBookInfo* row = book();
    if (!row) return;
    m_yongyou = MiJiYongYouUI::create(row);
    if (m_yongyou) {
        m_yongyou->setxas3(kOwnedX);
        m_yongyou->setyas3(kOwnedY);
        m_container->addChild(m_yongyou);
    }
    m_namePlate = WQScale9Image::createScaleImage("scale_bg_7", kPlateWidth, kPlateHeight);
    // The plate is centred at (640 - 208) / 2 = 216 and starts at 330 - 10 - 49 = 271, which
    // leaves a gap of 10 above the owned copy.
    const float plateX = (640 - kPlateWidth) / 2;
    const float plateY = kOwnedY - 10 - kPlateHeight;
    if (m_namePlate) {
        m_namePlate->setxas3(plateX);
        m_namePlate->setyas3(plateY);
        m_container->addChild(m_namePlate);
    }
    m_nameLabel = TextFieldManager::createCommonText(
        kPlateWidth, kPlateHeight, row->getName(), TextFieldManager::DEFAULT_FONT, 22, engine::Color3B{243, 242, 148});
    m_nameLabel->setxas3(plateX);
    m_nameLabel->setyas3(plateY);
    m_container->addChild(m_nameLabel);

    if (m_initialState) {
        // Held locally too, because `applyState` releases `m_initialState` while that same array
        // is being applied.
        RetainPtr<engine::Array> state;
        state.reset(m_initialState);
        if (!applyState(state.get())) engine::log("MiJiHeChengUI: the opening synthesis state is not applied");
        return;
    }
    // With no opening state to use, the server is asked and the same `applyState` handles its
    // reply.
    askState();
}

void MiJiHeChengUI::askState() {
    SysBookInfo* row = book();
    if (!row) return;
    miji::send(CardOperateReq::GET_HECHENG_DATA,
               engine::Array::createWith(
                   {engine::Integer::create(row->getId()), engine::Integer::create(row->getPartnumber())}),
               this, engine::callfuncO(&MiJiHeChengUI::getHeChengDataCallbackFunc));
}

void MiJiHeChengUI::getHeChengDataCallbackFunc(engine::Object* data) {
    engine::RetainGuard guard(this);
    applyState(data);
}

bool MiJiHeChengUI::applyState(engine::Object* data) {
    // The reply is [record, server time]. A record that is not an array means no synthesis is
    // running; one that is must carry its start time at index 2.
    const ReplyReader reply(data, CardOperateReq::GET_HECHENG_DATA);
    const bool shaped = reply.valid() && reply.size() >= 2 && reply.hasInt(1);
    engine::Object* record = shaped ? reply.at(0) : nullptr;
    const bool running = engine::as<engine::Array>(record) != nullptr;
    const bool applied = shaped && (!running || ReplyReader(record, CardOperateReq::GET_HECHENG_DATA).hasInt(2));
    if (!applied) {
        engine::log("MiJiHeChengUI: a synthesis state without a server time or a start time is not applied");
    } else {
        // Done only once the state is known to be usable, so a broken reply leaves the countdown
        // and buttons as they were.
        removeCountdown();
        if (running) {
            UserHeChengInfo* info = UserHeChengInfo::create();
            info->loadFromPack(record);
            const int start = info->getValue(2);
            const int now = reply.intAt(1);
            // The subtraction is made wide so that extreme times cannot overflow. With start 1000,
            // a time of 4599 gives 3599 and a countdown with one second left, while 4600 gives
            // 3600 and the collect button.
            if (static_cast<long long>(now) - start < miji::kDurationSeconds) {
                showDaoJiShi(start, now);
            } else {
                // The hour is over but the manual has not been collected, so there is nothing left
                // to speed up.
                addShoubaoButton();
                setYijianEnabled(false);
            }
        } else {
            removeShoubaoButton();
            if (m_hechengButton) m_hechengButton->setVisible(true);
            setYijianEnabled(false);
        }
    }
    // The screen is shown after its first state, whatever it held.
    if (m_initialState) {
        engine::safeRelease(m_initialState);
        WQEvent::dispatchEvent(WQEvent::create(INIT_OK));
    }
    return applied;
}

void MiJiHeChengUI::showDaoJiShi(int start, int now) {
    // Cleared before `create`: a countdown already at its end posts from inside it, and
    // `daoJiShiOk` would ignore that post if it still found an older one running.
    removeCountdown();
    removeShoubaoButton();
    m_countdown = MiJiDaoJiShiBtnUI::create(start, now);
    if (m_countdown) {
        m_countdown->setxas3(synthesisX());
        // Places the plate by its lower edge: a height of 60 puts its top at 780 - 60 = 720.
        m_countdown->setyas3(kCountdownBottom - m_countdown->getRealSize().height);
        addChild(m_countdown, 2);
    }
    if (m_hechengButton) m_hechengButton->setVisible(false);
    // A countdown made with no time left has already ended (its end came inside create).
    setYijianEnabled(m_countdown && m_countdown->isRunning());
    if (m_countdown && !m_countdown->isRunning()) addShoubaoButton();
}

void MiJiHeChengUI::removeCountdown() {
    if (!m_countdown) return;
    MiJiDaoJiShiBtnUI* countdown = m_countdown;
    // The field is emptied before the removal, so nothing reached from there can find a countdown
    // that is on its way out.
    m_countdown = nullptr;
    countdown->removeFromParentAndCleanup(true);
}

void MiJiHeChengUI::addShoubaoButton() {
    // The synthesis button under it would take its taps (it registered first).
    if (m_hechengButton) m_hechengButton->setVisible(false);
    // May be called repeatedly, as when an ended countdown posts twice; the button is made once.
    if (m_shoubaoButton) return;
    m_shoubaoButton = WQButton::create("btn_shoubao_0.png");
    m_shoubaoButton->setName(SHOUBAO_BUTTON);
    m_shoubaoButton->setxas3(synthesisX());
    m_shoubaoButton->setyas3(kButtonRowY);
    m_shoubaoButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&MiJiHeChengUI::shoubaoHandler),
                                                         engine::ControlEvent::kTouchUpInside);
    addChild(m_shoubaoButton, 3);
}

void MiJiHeChengUI::removeShoubaoButton() {
    if (!m_shoubaoButton) return;
    WQButton* button = m_shoubaoButton;
    m_shoubaoButton = nullptr;
    button->removeFromParentAndCleanup(true);
}

void MiJiHeChengUI::setYijianEnabled(bool enabled) {
    if (m_yijianButton) m_yijianButton->setEnable(enabled);
}

void MiJiHeChengUI::daoJiShiOk(engine::Object* event) {
    engine::RetainGuard guard(this);
    if (event) event->release();
    // A countdown that ends at its making posts twice: the second finds the work done.
    if (m_countdown && m_countdown->isRunning()) return;
    removeCountdown();
    // Without a slot there is no manual to collect, so no collect button is offered.
    if (!m_slot) return;
    addShoubaoButton();
    setYijianEnabled(false);
}

void MiJiHeChengUI::refresh() {
    // Each cell counts its own fragments again; the layout and the buttons stay as they are.
    for (MiJiSuiPianUI* cell : m_cells) cell->recount();
    if (m_yongyou) m_yongyou->refresh();
}

// `index` is the part number the cell was made with, not its place in `m_cells`, which can differ
// when a cell could not be made.
void MiJiHeChengUI::refreshOne(int index, int n) {
    for (MiJiSuiPianUI* cell : m_cells)
        if (cell->getindex() == index) cell->refreshOne(n);
}

// --- taps ------------------------------------------------------------------------------------

void MiJiHeChengUI::hechengHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    SysBookInfo* row = book();
    if (!row) return;
    // Each part needs at least one fragment: with six parts and one cell at 0, `held` is 5 and the
    // tap ends in a text.
    int held = 0;
    for (MiJiSuiPianUI* cell : m_cells)
        if (cell->getCount() > 0) ++held;
    if (held < row->getPartnumber() || static_cast<int>(m_cells.size()) < row->getPartnumber()) {
        miji::floatText("tqd_352");
        return;
    }
    // Only the manual's id is announced; no request is sent and no button changes here.
    WQEvent::dispatchEvent(
        WQEvent::create(CLICK_HECHENG, engine::Array::createWith({engine::Integer::create(row->getId())})));
}

void MiJiHeChengUI::shoubaoHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard guard(this);
    SysBookInfo* row = book();
    if (!row) return;
    // Taken away before the request leaves, so a second tap cannot ask for the same manual again.
    removeShoubaoButton();
    if (m_hechengButton) m_hechengButton->setVisible(true);
    miji::send(CardOperateReq::HECHENG_SHOUBAO,
               engine::Array::createWith(
                   {engine::Integer::create(row->getId()), engine::Integer::create(row->getPartnumber())}),
               this, engine::callfuncO(&MiJiHeChengUI::shoubaoCallBack));
    if (MainGuide* guide = RootServices::tutorial()) guide->todoTrigger();
}

void MiJiHeChengUI::shoubaoCallBack(engine::Object* data) {
    engine::RetainGuard guard(this);
    const ReplyReader reply(data, CardOperateReq::HECHENG_SHOUBAO);
    // The reply is [card packet, fragment list]; when either is unusable the player's data stays
    // unchanged and the state is asked for anew.
    if (!miji::applyMadeManual(reply.at(0), reply.at(1), CardOperateReq::HECHENG_SHOUBAO)) {
        miji::floatText("tqd_556");
        // The collect button went with the tap: the server says again whether it is due.
        askState();
        return;
    }
    setYijianEnabled(false);
    showEffect();
    WQEvent::dispatchEvent(WQEvent::create(REFRESH, engine::Array::create()));
}

void MiJiHeChengUI::yijianshoubaoHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The handler checks the button's state itself, so a tap that arrives while it is disabled
    // opens no dialog.
    if (!m_yijianButton || !m_yijianButton->getEnable()) return;
    MainDialog* dialogs = RootServices::dialogHub();
    if (!dialogs) return;
    const std::string message =
        miji::text("tqd_553") + std::to_string(ResValueSetting::YIJIAN_HECHENG_COST) + miji::text("tqd_554");
    dialogs->showWarningDialog(this, message, miji::text("tqd_555"), 1,
                               engine::callfuncO(&MiJiHeChengUI::onYijianShoubaoQueren), nullptr, true);
}

void MiJiHeChengUI::onYijianShoubaoQueren(engine::Object* data) {
    const ReplyReader answer(data, "one-click confirmation");
    // Only an answer of 0 goes on to the payment; any other ends here with nothing sent.
    if (answer.intAt(0, 1) != 0) return;
    SysBookInfo* row = book();
    if (!row) return;
    // The balance is checked before the request goes out; a player with too few ingots gets the
    // charge panel instead.
    if (GlobalData::user && GlobalData::user->checkValueEnough(miji::kIngots, ResValueSetting::YIJIAN_HECHENG_COST)) {
        miji::send(CardOperateReq::YIJIAN_HECHENG, engine::Array::createWith({engine::Integer::create(row->getId())}),
                   this, engine::callfuncO(&MiJiHeChengUI::onYijianShoubao));
        return;
    }
    if (MainDialog* dialogs = RootServices::dialogHub()) dialogs->showChargeTipsUI(nullptr, nullptr);
}

void MiJiHeChengUI::onYijianShoubao(engine::Object* data) {
    engine::RetainGuard guard(this);
    const ReplyReader reply(data, CardOperateReq::YIJIAN_HECHENG);
    // The reply is [code, resource change, card packet, fragment list]. Any code but 0 is a
    // refusal, shown with its own text or, when it has none, the general one.
    if (reply.hasInt(0) && reply.code() != 0) {
        const std::string text = ErrorStringUtil::getErrorString(reply.code());
        RootServices::floatingMsg(text.empty() ? miji::text("tqd_556") : text);
        return;
    }
    const ReplyReader change = reply.recordAt(1);
    // `applyMadeManual` changes the player's data, so it stands last: it runs only when the code
    // and the resource change can be read, and the card is not added without its cost.
    if (!reply.hasInt(0) || !change.hasInt(0) || !change.hasInt(2) ||
        !miji::applyMadeManual(reply.at(2), reply.at(3), CardOperateReq::YIJIAN_HECHENG)) {
        miji::floatText("tqd_556");
        return;
    }
    UserResourceExchangeInfo* exchange = UserResourceExchangeInfo::create();
    exchange->loadFromPack(change.array());
    // The new balance is stored before `postResChanged`, so bars that redraw on the event read the
    // right amount.
    if (GlobalData::user) GlobalData::user->exchangeResource(exchange);
    miji::postResChanged();
    showEffect();
    // The synthesis ended early, so the panel goes back to its idle face: no countdown, no collect
    // button, synthesis button visible.
    removeCountdown();
    removeShoubaoButton();
    setYijianEnabled(false);
    if (m_hechengButton) m_hechengButton->setVisible(true);
    WQEvent::dispatchEvent(WQEvent::create(REFRESH, engine::Array::create()));
}

// --- the animation ---------------------------------------------------------------------------

void MiJiHeChengUI::showEffect() {
    // One animation at a time: an earlier one is ended first, which gives back its retain and its
    // mask.
    if (m_armature) hideEffect();
    SysBookInfo* row = book();
    engine::Node* screen = getParent();
    if (!row || !screen) return;
    engine::Armature* armature = engine::Armature::create(ARMATURE);
    if (!armature) {
        // No animation to watch: the made manual is shown at once.
        engine::log("MiJiHeChengUI: no armature %s; the manual is shown without it", ARMATURE);
        WQEvent::dispatchEvent(
            CardDetaiEvent::create(CardDetaiEvent::SHOW_CARDDETAILUI, engine::Array::createWith({row, screen})));
        return;
    }
    m_armature = armature;
    // Retained in addition to the screen's own hold, so the pointer stays valid until `hideEffect`
    // or the destructor releases it.
    m_armature->retain();
    m_armature->setAnchorPoint({0.5f, 0.5f});
    const float cellWidth = m_yongyou ? m_yongyou->getRealSize().width : 95;
    const float cellHeight = m_yongyou ? m_yongyou->getRealSize().height : 95;
    // With the fallback size of 95, x is 273 + 47.5 + 20 = 340.5 and y is 330 - 95 + 233 = 468.
    // The engine counts y upwards, so the position becomes 960 - 468 = 492.
    const float x = kOwnedX + cellWidth / 2 + 20;
    const float y = kOwnedY - cellHeight + 233;
    m_armature->setPosition(x, static_cast<float>(kDesignHeight) - y);
    screen->addChild(m_armature, 10);

    // The mask, the disabled tool bar and the hidden owned copy are all undone in `hideEffect`, so
    // each way out of the animation has to restore them.
    m_showMask->useCallback(nullptr);
    setToolBarEnabled(false);
    if (m_yongyou) m_yongyou->setVisible(false);

    // Puts the manual's own icon on the bone. When the bone or the icon's frame is missing, the
    // animation still plays, without the swap.
    if (engine::Bone* bone = m_armature->getBone(BONE)) {
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(row->getIconid() + ".png")) {
            bone->addDisplay(icon, 0);
            bone->changeDisplayWithIndex(0, true);
        }
    }
    // Set before `play`, so the end of the movement cannot be missed; without it the tool bar
    // would stay disabled.
    m_armature->getAnimation()->setMovementEventCallFunc(this,
                                                         engine::movementEventSelector(&MiJiHeChengUI::onMovement));
    m_armature->getAnimation()->play(MOVEMENT, 0);
}

void MiJiHeChengUI::onMovement(engine::Armature* /*armature*/, engine::MovementEventType type,
                               const std::string& movement) {
    // Start events and other movements are ignored; only the completed one leads on to the card
    // detail.
    if (type != engine::MovementEventType::Complete || movement != MOVEMENT) return;
    // The event and the mask callback run outside code that may remove this panel, and
    // `hideEffect` still needs it.
    engine::RetainGuard guard(this);
    SysBookInfo* row = book();
    engine::Node* screen = getParent();
    if (row && screen) {
        engine::log("MiJiHeChengUI: the made manual %d is shown", row->getId());
        WQEvent::dispatchEvent(
            CardDetaiEvent::create(CardDetaiEvent::SHOW_CARDDETAILUI, engine::Array::createWith({row, screen})));
    }
    // Runs even when the manual or the screen is gone, because the tool bar must come back in any
    // case.
    hideEffect();
}

void MiJiHeChengUI::hideEffect() {
    engine::RetainGuard guard(this);
    m_hideMask->useCallback(nullptr);
    setToolBarEnabled(true);
    if (m_yongyou) m_yongyou->setVisible(true);
    // The mask, tool bar and owned copy are restored above even when no armature is left to
    // remove.
    if (!m_armature) return;
    engine::Armature* armature = m_armature;
    // The local pointer carries the armature through its removal while the field already reads
    // empty; the release comes last because it may destroy it.
    m_armature = nullptr;
    armature->getAnimation()->setMovementEventCallFunc(nullptr, nullptr);
    armature->removeFromParentAndCleanup(true);
    armature->release();
}

// --- the truce button ------------------------------------------------------------------------

void MiJiHeChengUI::changeMianZhanState(const std::string& stateText) {
    // The button is rebuilt rather than changed, since each state has its own picture; on the
    // first call there is none to remove.
    if (m_mianzhanButton) m_mianzhanButton->removeFromParentAndCleanup(true);
    // The state is the displayed text itself. Callers must pass one of the two truce texts
    // exactly, because the picture is chosen by comparing with one and the tap's event by
    // comparing with the other.
    const bool running = stateText == miji::text(kTruceRunningTid);
    m_mianzhanButton = WQButton::create(running ? "btn_mianzhanzhong.png" : "btn_mianzhan_0.png");
    m_mianzhanButton->setName(MIANZHAN_BUTTON);
    m_mianzhanState = stateText;
    m_mianzhanButton->setxas3(10);
    m_mianzhanButton->setyas3(kButtonRowY);
    m_mianzhanButton->addTargetWithActionForControlEvents(
        this, engine::controlSelector(&MiJiHeChengUI::mianzhanHandler), engine::ControlEvent::kTouchUpInside);
    addChild(m_mianzhanButton, 2);
}

void MiJiHeChengUI::mianzhanHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The tap only announces which state it met; the truce itself is left to the event's
    // listeners.
    const std::string& name = m_mianzhanState == miji::text(kNoTruceTid) ? CLICK_MIANZHAN : CLICK_MIANZHANZHONG;
    WQEvent::dispatchEvent(WQEvent::create(name, engine::Array::create()));
}
