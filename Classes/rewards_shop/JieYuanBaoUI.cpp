/*
 * Runs a timed catching game: scheduled drops fall towards a boat that follows the touch, catches
 * change the counters, and the final counts go to the server for settlement. m_state leads from
 * Loading through Start, Countdown, Running and Settling to Result or Closed, and the loading,
 * button, timer and reply handlers leave at once when it is not the state they expect. The rows
 * are expanded into drops and their release ticks before play begins; three timers then release,
 * speed up and catch them. A host layer holds one game at a time, removes it on either of two exit
 * notifications and then runs the opener's callback.
 */
#include "rewards_shop/JieYuanBaoUI.h"

#include <algorithm>
#include <random>

#include "core/DesignSize.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/Render.h"
#include "core/SoundPlayer.h"
#include "core/WQEvent.h"
#include "core/events/ResChangeEvent.h"
#include "data/SysQiangyuanbaoInfo.h"
#include "data/UserData.h"
#include "data/UserJieYuanBaoDiaoLuoInfo.h"
#include "data/UserResData.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Touch.h"
#include "engine/fx/ArmatureDataManager.h"
#include "net/CDataServerManager.h"
#include "net/CNetWorkManager.h"
#include "net/CTimedRpcContainer.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/HuodongCommon.h"
#include "ui/MaskImage.h"
#include "ui/ResLoader.h"
#include "ui/WQImage.h"

using jieyuanbao::BoomUI;
using jieyuanbao::ChuanUI;
using jieyuanbao::ChuDianUI;
using jieyuanbao::DaoJiShiUI;
using jieyuanbao::GoodUI;
using jieyuanbao::JiangLiUI;
using jieyuanbao::LangHuaUI;
using jieyuanbao::PiaoZiUI;
using jieyuanbao::StartUI;
using jieyuanbao::XinXiUI;

namespace {
// Drop types that catchDrop tells apart; kBomb also decides in prepare which of the two schedules
// a drop joins.
constexpr int kCoin = 1, kIngot = 2, kBomb = 35;
constexpr float kBoatX = 320, kMarkerY = 880;
constexpr float kCatchWidth = 200, kCatchHeight = 80;
constexpr float kPastBoat = 200;
// Number of release times in the opening burst and again in the closing one.
constexpr int kBurst = 30;

// A function-local static is constructed on first use, so setRandom may be called at any point.
// While it is empty, random() uses its own generator.
JieYuanBaoUI::Random& randomSource() {
    static JieYuanBaoUI::Random source;
    return source;
}
}  // namespace

void JieYuanBaoUI::setRandom(Random random) { randomSource() = std::move(random); }

double JieYuanBaoUI::random() {
    // Holds a replaced source to the generator's range of 0 up to but not including 1: a source
    // returning 1.0 yields the largest double below it.
    if (randomSource()) return std::clamp(randomSource()(), 0.0, std::nextafter(1.0, 0.0));
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

// --- one drop ------------------------------------------------------------------------------------

DiaoLuoUI* DiaoLuoUI::create(UserJieYuanBaoDiaoLuoInfo* drop, float endY) {
    auto* layer = finishCreate(new DiaoLuoUI());
    if (!layer) return nullptr;
    layer->m_drop.reset(drop);
    layer->m_endY = endY;
    if (drop) layer->m_picture = WQImage::create(drop->getPicture());
    if (layer->m_picture) {
        // Centres the picture on the layer's origin, so the layer's position is the middle of the
        // drop; getHitTestBounds relies on this.
        layer->m_picture->setxas3(-layer->m_picture->getwidth() / 2);
        layer->m_picture->setyas3(-layer->m_picture->getheight() / 2);
        layer->addChild(layer->m_picture);
    }
    return layer;
}

void DiaoLuoUI::diaoluo(float seconds) {
    m_fallSeconds = seconds;
    // Measured from the current position, so the drop must be placed before this is called.
    const float distance = m_endY - getyas3();
    // The second move covers kPastBoat at the speed of the first: a fall of 800 in 4 seconds is
    // followed by 200 in 1 second. The max avoids dividing by zero or a negative distance. Hide
    // marks a missed drop, which stays in m_falling but is skipped by checkCatch.
    runAction(engine::Sequence::create(
        {engine::MoveBy::create(seconds, {0, -distance}),
         engine::MoveBy::create(seconds * kPastBoat / std::max(distance, 1.0f), {0, -kPastBoat}),
         engine::Hide::create()}));
}

// The position is the centre, hence the half sizes; a drop without a picture gets a rectangle of
// size 0.
engine::Rect DiaoLuoUI::getHitTestBounds() const {
    const float w = m_picture ? m_picture->getwidth() : 0, h = m_picture ? m_picture->getheight() : 0;
    return {getxas3() - w / 2, getyas3() - h / 2, w, h};
}

// --- steering ------------------------------------------------------------------------------------

TouchBgUI* TouchBgUI::create() {
    auto* layer = finishCreate(new TouchBgUI());
    if (layer) huodong::addPicture(layer, "bg.png", 0, 0);
    return layer;
}

void TouchBgUI::setSteered(engine::Node* boat, engine::Node* marker) {
    m_boat = boat;
    m_marker = marker;
}

void TouchBgUI::onEnter() {
    WQLayer::onEnter();
    registerTouch(getTouchPriority(), true);
}

bool TouchBgUI::onTouchBegan(engine::Touch* touch) {
    // There is no bounds test, so a touch anywhere steers, and the boat jumps to it at once
    // without waiting for a drag.
    if (!touch || !isRunning() || !isVisible()) return false;
    steerTo(touch->getLocation().x);
    return true;
}

void TouchBgUI::onTouchMoved(engine::Touch* touch) {
    if (touch) steerTo(touch->getLocation().x);
}

void TouchBgUI::onTouchEnded(engine::Touch* /*touch*/) {}

// Changes x alone, so boat and marker keep their own heights; either may be null.
void TouchBgUI::steerTo(float x) {
    for (engine::Node* node : {m_boat, m_marker})
        if (node) node->setPositionX(x);
}

// --- the game ------------------------------------------------------------------------------------

JieYuanBaoUI* JieYuanBaoUI::create(engine::Array* rows) {
    auto* game = new JieYuanBaoUI();
    // The arrays must exist before the sheet is loaded: the load can report inside the call, and
    // onSheet then runs prepare and buildView before create returns.
    game->m_rows.reset(engine::Array::create());
    game->m_falling.reset(engine::Array::create());
    game->m_bombs.reset(engine::Array::create());
    game->m_drops.reset(engine::Array::create());
    if (rows)
        for (engine::Object* packet : *rows) {
            SysQiangyuanbaoInfo* row = SysQiangyuanbaoInfo::create();
            row->loadFromPacket(packet);
            game->m_rows->add(row);
        }
    game = finishCreate(game);
    if (game) ResLoader::create()->load(jieyuanbao::SHEET, game, engine::callfuncO(&JieYuanBaoUI::onSheet));
    return game;
}

JieYuanBaoUI::~JieYuanBaoUI() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(jieyuanbao::EXPORT_JSON);
}

void JieYuanBaoUI::onSheet(engine::Object* /*path*/) {
    // Lets just the first report through; a second one would double the drops and the view.
    if (m_state != State::Loading) return;
    auto* armatures = engine::ArmatureDataManager::getInstance();
    // Both texture pages are registered under one JSON name, the one the destructor removes.
    for (int page = 0; page < 2; ++page) {
        const std::string base = std::string("animate/jieyuanbao/laojin") + std::to_string(page);
        armatures->addArmatureFileInfo(base + ".png", base + ".plist", jieyuanbao::EXPORT_JSON);
    }
    prepare();
    buildView();
    m_state = State::Start;
}

// Moves one element per pass from a random position until `from` is empty, so each drop is handed
// over exactly once.
void JieYuanBaoUI::shuffleInto(engine::Array* from, engine::Array* to) {
    if (!from || !to) return;
    for (std::size_t k = from->count(); k-- > 0;) {
        const auto index = std::min(static_cast<std::size_t>(random() * static_cast<double>(k)), from->count() - 1);
        engine::Object* picked = from->objectAt(index);
        engine::RetainGuard keep(picked);
        to->add(picked);
        from->removeAt(index);
    }
}

std::vector<int> JieYuanBaoUI::bombTimes(int n) {
    std::vector<int> times;
    // Also keeps n = 0 away from the divisions below.
    if (n < 1) return times;
    // Each bomb gets a slot of `step` and is shifted from its middle by less than three fifths of
    // half a slot, so neighbours keep their order and a distance. For a game of 50000 ms and n =
    // 5, step is 10000, base 5000 and range 3000: the first bomb comes within 3000 of 5000, the
    // second within 3000 of 15000.
    const int step = kGameMs / n, base = kGameMs / (2 * n), range = (base / 5) * 3;
    for (int i = 0; i < n; ++i) {
        const int jitter = static_cast<int>(random() * range);
        // A second random number picks the direction of the shift.
        times.push_back(base + i * step + (random() <= 0.5 ? -jitter : jitter));
    }
    return times;
}

// Thirty drops 333 ms apart, the rest spread over 30 seconds, then thirty more. With n = 90 the
// bursts leave 30 for the middle, at 10000, 11000 and so on to 39000, and the closing burst runs
// from 39100 to 48757. The result has at least 60 entries even for a smaller n.
std::vector<int> JieYuanBaoUI::dropTimes(int n) {
    std::vector<int> times;
    for (int i = 0; i < kBurst; ++i) times.push_back(i * 333);
    const int middle = n - 2 * kBurst;
    if (middle > 0)
        for (int i = 0; i < middle; ++i) times.push_back(10000 + i * (30000 / middle));
    // Either the last middle time or, without a middle part, the end of the opening burst at 9657.
    const int last = times.back();
    for (int i = 0; i < kBurst; ++i) times.push_back(last + 100 + i * 333);
    return times;
}

void JieYuanBaoUI::prepare() {
    engine::Array* others = engine::Array::create();
    for (engine::Object* object : *m_rows) {
        auto* row = engine::as<SysQiangyuanbaoInfo>(object);
        if (!row) continue;
        // Each copy is its own object, because speedUp later changes the fall time stored in it.
        for (int i = 0; i < row->getCountPerGame(); ++i) {
            UserJieYuanBaoDiaoLuoInfo* drop = UserJieYuanBaoDiaoLuoInfo::create();
            drop->setInt0(row->getType());
            drop->setInt1(row->getAmount());
            drop->setText(row->getPicture());
            drop->setScoreChange(row->getScoreChange());
            // The row holds hundredths of a second: 250 becomes 2.5.
            drop->setFallTime(static_cast<float>(row->getFallTime()) / 100.0f);
            drop->setFallTimeDecrease(static_cast<float>(row->getFallTimeDecrease()) / 100.0f);
            (row->getType() == kBomb ? m_bombs.get() : others)->add(drop);
        }
    }
    shuffleInto(others, m_drops.get());
    // Both lists must be complete here, since their counts shape the schedules. Integer division
    // turns milliseconds into tick numbers, so several entries can fall on the same tick; entry i
    // belongs to element i of its list.
    for (int ms : bombTimes(static_cast<int>(m_bombs->count()))) m_bombTicks.push_back(ms / kTickMs);
    for (int ms : dropTimes(static_cast<int>(m_drops->count()))) m_dropTicks.push_back(ms / kTickMs);
}

void JieYuanBaoUI::buildView() {
    if (MaskImage* mask = MaskImage::create("cardmask.png", design_size::kWidth, design_size::kHeight, 0.6f, false)) {
        mask->setxas3(0);
        mask->setyas3(0);
        // The steering layer above it takes every touch, so nothing below gets one.
        mask->enableLock(false);
        addChild(mask);
    }
    m_bg = TouchBgUI::create();
    addChild(m_bg);
    if (LangHuaUI* back = LangHuaUI::create("langhua3")) {
        // Puts the picture's lower edge on the bottom of the screen whatever its height; the other
        // two strips are placed the same way.
        back->setyas3(design_size::kHeight - back->getTrueHeight());
        addChild(back);
    }
    m_boat = ChuanUI::create();
    m_boat->setxas3(kBoatX);
    m_boat->setyas3(kBoatLine);
    addChild(m_boat);
    if (LangHuaUI* middle = LangHuaUI::create("langhua2")) {
        middle->setyas3(design_size::kHeight - middle->getTrueHeight());
        addChild(middle);
    }
    // The drops get a layer of their own, added between the middle and front strips, which also
    // lets endGame clear them with one call.
    m_dropLayer = WQLayer::create();
    addChild(m_dropLayer);
    if (LangHuaUI* front = LangHuaUI::create("langhua1")) {
        front->setyas3(design_size::kHeight - front->getTrueHeight());
        addChild(front);
    }
    m_marker = ChuDianUI::create(m_boat);
    m_marker->setxas3(kBoatX);
    m_marker->setyas3(kMarkerY);
    addChild(m_marker);
    // Possible only now that both nodes exist; until this call a touch moves nothing.
    m_bg->setSteered(m_boat, m_marker);
    m_info = XinXiUI::create();
    addChild(m_info);
    m_good = GoodUI::create();
    m_boom = BoomUI::create();
    addChild(m_good);
    addChild(m_boom);
    m_start = StartUI::create(this, engine::callfuncO(&JieYuanBaoUI::onStart));
    addChild(m_start);
}

void JieYuanBaoUI::onStart(engine::Object* /*unused*/) {
    // A second press finds the state already moved on and does not start another countdown.
    if (m_state != State::Start) return;
    engine::RetainGuard keep(this);
    m_state = State::Countdown;
    if (m_start) m_start->removeFromParentAndCleanup(true);
    m_start = nullptr;
    m_countdown = DaoJiShiUI::create(this, engine::callfuncO(&JieYuanBaoUI::onCountdownEnd));
    m_countdown->setxas3(320);
    m_countdown->setyas3(300);
    addChild(m_countdown);
}

void JieYuanBaoUI::onCountdownEnd(engine::Object* /*unused*/) {
    if (m_state != State::Countdown) return;
    if (m_countdown) m_countdown->removeFromParentAndCleanup(true);
    m_countdown = nullptr;
    // Set before the timers are scheduled, since all three callbacks return in any other state.
    m_state = State::Running;
    schedule(&JieYuanBaoUI::tick, 0.1f);
    schedule(&JieYuanBaoUI::speedUp, 10.0f);
    schedule(&JieYuanBaoUI::checkCatch, 0.0f);
}

DiaoLuoUI* JieYuanBaoUI::releaseDrop(UserJieYuanBaoDiaoLuoInfo* drop, float x) {
    if (!drop || !m_dropLayer) return nullptr;
    DiaoLuoUI* falling = DiaoLuoUI::create(drop, kBoatLine);
    // Position first: diaoluo works out the fall distance from it.
    falling->setxas3(x);
    falling->setyas3(0);
    m_dropLayer->addChild(falling);
    m_falling->add(falling);
    // The fall time is read at release, so a later speedUp does not affect a drop already on its
    // way.
    falling->diaoluo(drop->getFallTime());
    return falling;
}

void JieYuanBaoUI::tick(float /*dt*/) {
    if (m_state != State::Running) return;
    engine::RetainGuard keep(this);
    // Ten ticks of 0.1 seconds make one second for the information panel.
    if (--m_untilSecond <= 0) {
        m_untilSecond = 10;
        if (m_info) m_info->updateShengYuShiJian(1);
    }
    // A schedule entry past the end of its list has no drop and releases nothing.
    for (engine::Array* list : {m_bombs.get(), m_drops.get()}) {
        const std::vector<int>& ticks = list == m_bombs.get() ? m_bombTicks : m_dropTicks;
        for (std::size_t i = 0; i < ticks.size() && i < list->count(); ++i)
            if (ticks[i] == m_tick)
                releaseDrop(engine::as<UserJieYuanBaoDiaoLuoInfo>(list->objectAt(i)),
                            std::floor(static_cast<float>(random()) * design_size::kWidth));
        if (m_state != State::Running) return;
    }
    // The number advances after the releases, so both lists are matched against the same tick.
    // Reaching kTicks is the normal end of the game.
    if (++m_tick >= kTicks) endGame();
}

void JieYuanBaoUI::speedUp(float /*dt*/) {
    if (m_state != State::Running) return;
    for (engine::Array* list : {m_bombs.get(), m_drops.get()})
        for (engine::Object* object : *list)
            if (auto* drop = engine::as<UserJieYuanBaoDiaoLuoInfo>(object))
                drop->setFallTime(std::max(kMinFall, drop->getFallTime() - drop->getFallTimeDecrease()));
}

engine::Rect JieYuanBaoUI::getCatchRect() const {
    const float x = m_boat ? m_boat->getPositionX() : kBoatX;
    // Centred on the boat and ending at the boat line: with the boat at 320 it spans x from 220 to
    // 420.
    return {x - kCatchWidth / 2, kBoatLine - kCatchHeight, kCatchWidth, kCatchHeight};
}

void JieYuanBaoUI::checkCatch(float /*dt*/) {
    if (m_state != State::Running) return;
    engine::RetainGuard keep(this);
    const engine::Rect area = getCatchRect();
    // Walk a snapshot: a catch removes from the array, and the third bomb empties it.
    engine::Array* snapshot = engine::Array::createCopy(m_falling.get());
    for (engine::Object* object : *snapshot) {
        // A bomb caught earlier in this walk may have ended the game; the remaining drops must
        // then not count.
        if (m_state != State::Running) break;
        auto* falling = engine::as<DiaoLuoUI>(object);
        if (!falling || !falling->isVisible() || !falling->getHitTestBounds().intersects(area)) continue;
        UserJieYuanBaoDiaoLuoInfo* drop = falling->getDrop();
        // catchDrop still reads the drop after its layer has left both the array and the stage, so
        // the two are held until the end of this pass.
        engine::RetainGuard keepDrop(drop);
        engine::RetainGuard keepFalling(falling);
        m_falling->remove(falling);
        falling->removeFromParentAndCleanup(true);
        catchDrop(drop);
    }
}

// Books the catch in m_info, whose counters endGame later sends; a type other than these three
// changes nothing.
void JieYuanBaoUI::catchDrop(UserJieYuanBaoDiaoLuoInfo* drop) {
    if (!drop || !m_info) return;
    const float x = m_boat ? m_boat->getPositionX() : kBoatX;
    switch (drop->getType()) {
        case kCoin:
            m_info->updateJiFen(drop->getScoreChange());
            m_info->updateTongQian(drop->getAmount());
            if (PiaoZiUI* number = PiaoZiUI::create(drop->getAmount())) {
                number->setxas3(x - 90);
                number->setyas3(kBoatLine);
                addChild(number);
                number->piao();
            }
            SoundPlayer::playYinXiao("sound/yinxiao/jieyuanbao.mp3");
            break;
        case kIngot:
            m_info->updateJiFen(drop->getScoreChange());
            m_info->updateYuanBao(drop->getAmount());
            if (m_good) m_good->piao(x, kBoatLine);
            SoundPlayer::playYinXiao("sound/yinxiao/jieyuanbao.mp3");
            break;
        case kBomb:
            if (m_boom) m_boom->bao(x, kBoatLine);
            m_info->updateJiFen(drop->getScoreChange());
            m_info->updateShengMing(1);
            SoundPlayer::playYinXiao("sound/yinxiao/jieyuanbao_boom.mp3");
            // Read after the hit is booked. Ending here happens inside checkCatch's walk, which
            // stops on the changed state.
            if (m_info->getShengMing() < 1) endGame();
            break;
        default:
            break;
    }
}

void JieYuanBaoUI::endGame() {
    // Time running out and the last bomb both lead here; the first to arrive settles and the other
    // does nothing.
    if (m_state != State::Running) return;
    m_state = State::Settling;
    unschedule(&JieYuanBaoUI::tick);
    unschedule(&JieYuanBaoUI::speedUp);
    unschedule(&JieYuanBaoUI::checkCatch);
    if (m_dropLayer) m_dropLayer->removeAllChildrenWithCleanup(true);
    m_falling->clear();
    ++m_settlements;
    // The order is part of the command: getTongQian, getYuanBao, getJiFen. The result panel in
    // onBalance takes the first two the other way round.
    engine::Array* params = engine::Array::createWith({engine::Integer::create(m_info->getTongQian()),
                                                       engine::Integer::create(m_info->getYuanBao()),
                                                       engine::Integer::create(m_info->getJiFen())});
    CNetWorkManager* net = Global::getNetworkManager();
    // Without a connection neither a reply nor a time-out would follow, so the game closes right
    // away.
    if (!net) {
        engine::log("JieYuanBaoUI: no connection for the settlement");
        return endAbnormally();
    }
    // Registered before the command is sent, so its time-out has a listener from the start.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&JieYuanBaoUI::onTimeout),
                                                           CTimedRpcContainer::TIMEOUT);
    net->getDataManager()->sendCmd(QiangyuanbaoReq::QIANGYUANBAOBALANCE, params, this,
                                   engine::callfuncO(&JieYuanBaoUI::onBalance), huodong::kTimeout);
}

void JieYuanBaoUI::onTimeout(engine::Object* command) {
    // The time-out hands each observer one reference.
    engine::RetainGuard held(command);
    if (command) command->release();
    const auto* name = engine::as<engine::String>(command);
    // The notification carries the name of the command that timed out, and other commands must not
    // close this game.
    if (m_state != State::Settling || !name || name->getCString() != std::string(QiangyuanbaoReq::QIANGYUANBAOBALANCE))
        return;
    engine::log("JieYuanBaoUI: the settlement timed out");
    endAbnormally();
}

void JieYuanBaoUI::onBalance(engine::Object* data) {
    // A reply that comes after the time-out finds the game Closed and is dropped.
    if (m_state != State::Settling) return;
    engine::RetainGuard keep(this);
    engine::NotificationCenter::getInstance()->removeObserver(this, CTimedRpcContainer::TIMEOUT);
    const ReplyReader reply(data, QiangyuanbaoReq::QIANGYUANBAOBALANCE);
    const int code = reply.code();
    // Expected as a code followed by an array: [0, [1200, 50]] sets resource 1 to 1200 and
    // resource 2 to 50.
    engine::Array* res = reply.arrayAt(1);
    // Success needs its code and the two totals it sets; anything else closes the game.
    if ((code != 0 && code != kSettledCode) || !res || res->count() < 2 || !reply.hasInt(0)) {
        engine::log("JieYuanBaoUI: the settlement was refused (code %d, %zu elements)", code, reply.size());
        return endAbnormally();
    }
    if (UserData* user = GlobalData::user)
        if (UserResData* resources = user->getUserResData()) {
            const ReplyReader totals(res, "settlement totals");
            // These are new totals that replace the stored values, not winnings to add.
            resources->setResValue(1, totals.intAt(0));
            resources->setResValue(2, totals.intAt(1));
        }
    // Sent after both values are stored, so listeners read the new ones.
    WQEvent::dispatchEvent(ResChangeEvent::create(ResChangeEvent::RES_CHANGED));
    m_state = State::Result;
    m_result = JiangLiUI::create(engine::Array::createWith({engine::Integer::create(m_info->getYuanBao()),
                                                            engine::Integer::create(m_info->getTongQian()),
                                                            engine::Integer::create(m_info->getJiFen())}));
    m_result->setxas3(46);
    m_result->setyas3(120);
    addChild(m_result);
}

void JieYuanBaoUI::endAbnormally() {
    // Set before the notification, whose observer may remove this game while it is being posted;
    // the guard below keeps the object alive until the post returns.
    m_state = State::Closed;
    engine::NotificationCenter::getInstance()->removeObserver(this, CTimedRpcContainer::TIMEOUT);
    if (Global::render) Global::render->floatingMsg(huodong::text("tqd_269"));
    engine::RetainGuard keep(this);
    engine::NotificationCenter::getInstance()->postNotification(YICHANGGUANBI);
}

// --- the host layer --------------------------------------------------------------------------------

MainLiteApp* MainLiteApp::create() { return finishCreate(new MainLiteApp()); }

MainLiteApp::~MainLiteApp() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

// Listens for the result panel's exit and for the game's abnormal end; both lead to close.
void MainLiteApp::wqviewinit() {
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&MainLiteApp::tuichuJieYuanBao), JiangLiUI::TUICHU);
    centre->addObserver(this, engine::callfuncO(&MainLiteApp::yichangguanbiJieYuanBao), JieYuanBaoUI::YICHANGGUANBI);
}

void MainLiteApp::showJieYuanBao(engine::Array* rows, engine::Object* target, engine::SelCallFuncO callback) {
    // At most one game is shown. An earlier one is removed without running its callback, which the
    // next line replaces.
    hideJieYuanBao();
    m_callback.set(target, callback);
    m_game = JieYuanBaoUI::create(rows);
    if (m_game) addChild(m_game);
}

void MainLiteApp::hideJieYuanBao() {
    if (m_game) m_game->removeFromParentAndCleanup(true);
    m_game = nullptr;
}

void MainLiteApp::tuichuJieYuanBao(engine::Object* /*result*/) { close(); }

void MainLiteApp::yichangguanbiJieYuanBao(engine::Object* /*unused*/) { close(); }

void MainLiteApp::close() {
    // Once the game is gone a further exit notification does nothing, so the callback runs once
    // per game.
    if (!m_game) return;
    engine::RetainGuard keep(this);
    // Done before the callback, so the opener finds the game already removed; the guard covers a
    // callback that releases this layer.
    hideJieYuanBao();
    m_callback.run();
}
