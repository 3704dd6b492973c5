/*
 * Runs one fight from opening to outcome and, for fight type 0, loops through the rounds of a
 * scene. setData takes the type and position, then chains row loading, sprite sheets and animation
 * exports before the bars and the fight view are set up. Line-ups are built here for normal rounds
 * and come from the server for every other fight. Events of the fight view trigger a report or the
 * result movie; reply handlers apply rewards, move the position and play the movie, after which
 * the loop enters setData again. The round rows must be held before any type 0 fight starts.
 */
#include "pve/JiangHuScene.h"

#include "core/ArrayFactory.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/NullObject.h"
#include "core/RootServices.h"
#include "core/SoundPlayer.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/WQEvent.h"
#include "core/events/ResChangeEvent.h"
#include "data/BattleUnitInfo.h"
#include "data/SysCardInfo.h"
#include "data/SysLocalInfo.h"
#include "data/SysRoundInfo.h"
#include "data/SysSceneInfo.h"
#include "data/UserBaseData.h"
#include "data/UserBookPartData.h"
#include "data/UserBookpartInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "data/UserPVEFarmData.h"
#include "data/UserPVEInfo.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserTiliData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/PveDataLoader.h"
#include "managers/SysDataConfig.h"
#include "net/CNetWorkManager.h"
#include "net/CSocketManager.h"
#include "net/ReplyReader.h"
#include "pve/FightArt.h"
#include "pve/FightCallback.h"
#include "pve/FightServices.h"
#include "pve/JianghuBackBarUI.h"
#include "pve/JianghuFightUI.h"
#include "pve/JianghuStateBarUI.h"
#include "ui/ResLoader.h"

namespace {

// One source shared by all hosts, created on first use. makeOwnSide draws from it for each unit,
// so replacing it through setRandomSource changes every later line-up.
pve_rules::RandomSource& randomSource() {
    static pve_rules::RandomSource source = &pve_rules::defaultRandom;
    return source;
}

// Two overloads keep numbers and flags apart: intIn reads only Integer, so a flag boxed as Bool
// would come back from it as 0.
engine::Object* box(int v) { return engine::Integer::create(v); }
engine::Object* box(bool v) { return engine::Bool::create(v); }

// Puts a marker in place of a null, so that the later entries of a positional array keep their
// indexes.
engine::Object* orNull(engine::Object* o) { return o ? o : NullObject::create(); }

void lock(bool on) { RootServices::lockJianghuScene(on); }

void floatText(const char* tid) { RootServices::floatingMsg(TextManager::getInstance()->getTextByTid(tid)); }

/// The element at `i` when it is an array and no null marker; null otherwise.
engine::Array* arrayIn(engine::Array* a, std::size_t i) {
    return a && i < a->count() ? engine::as<engine::Array>(a->objectAt(i)) : nullptr;
}

/// The int at `i`; 0 when missing or of another kind.
int intIn(engine::Array* a, std::size_t i) {
    auto* n = a && i < a->count() ? engine::as<engine::Integer>(a->objectAt(i)) : nullptr;
    // A caller cannot tell a missing entry from a real 0. Where 0 means success, as in the first
    // entry of a reward, the caller has to check the array or its count as well.
    return n ? n->getValue() : 0;
}

// Gives 0 without a user or hero. A test such as m_levelBefore < playerLevel() is then false, so
// no level-up is shown.
int playerLevel() {
    const UserZhuJiaoData* hero = GlobalData::user ? GlobalData::user->getUserZhuJiaoData() : nullptr;
    return hero ? hero->getLevel() : 0;
}

/// Units of a reply list (its null markers and foreign elements skipped).
engine::Array* unitsOf(engine::Array* list) {
    // Never null: a null list gives an empty array, so the callers can pass the result straight on
    // to a line-up.
    engine::Array* units = engine::Array::create();
    for (std::size_t i = 0; list && i < list->count(); ++i) {
        if (!engine::as<engine::Array>(list->objectAt(i))) continue;
        BattleUnitInfo* unit = BattleUnitInfo::create();
        unit->loadFromServer(list->objectAt(i));
        units->add(unit);
    }
    return units;
}

// The outcome handed to the fight view with each movie. The order is fixed: 0 card shown, 1
// fragment shown, 2 level-up, 3 result, 4 card, 5 fragment, 6 kind, 7 coins, 8 second gain, 9
// stamina, 10 sweep. An absent card or fragment is a null marker, so the entries after it do not
// shift.
engine::Array* resultArray(bool cardShown, bool fragmentShown, bool levelUp, int result, engine::Object* card,
                           engine::Object* fragment, int kind, int coins, int second, int stamina, bool sweep) {
    return engine::Array::createWith({box(cardShown), box(fragmentShown), box(levelUp), box(result), orNull(card),
                                      orNull(fragment), box(kind), box(coins), box(second), box(stamina), box(sweep)});
}

// May be null while there is no network manager. Callers test the pointer and then
// isServerConnected() before they send.
CSocketManager* dataConnection() {
    CNetWorkManager* network = Global::getNetworkManager();
    return network ? network->getDataManager() : nullptr;
}

}  // namespace

void JiangHuScene::setRandomSource(pve_rules::RandomSource source) {
    // An empty function restores the default source, because makeOwnSide calls the source without
    // testing it.
    randomSource() = source ? std::move(source) : pve_rules::RandomSource(&pve_rules::defaultRandom);
}

JiangHuScene* JiangHuScene::create() {
    auto* host = new JiangHuScene();
    host->m_loader = std::make_unique<PveDataLoader>();
    host->m_resultCallback = WQCallbackContainer::create();
    // The host holds its own reference to the container for its whole life; the destructor gives
    // it back.
    host->m_resultCallback->retain();
    auto* centre = engine::NotificationCenter::getInstance();
    // These three observers drive the host after the set-up: a finished fight, a finished movie
    // and a sweep request. The destructor must remove them, or the centre would go on calling a
    // deleted host.
    centre->addObserver(host, engine::callfuncO(&JiangHuScene::onFightEvent), JianghuFightUI::FIGHTEVENT);
    centre->addObserver(host, engine::callfuncO(&JiangHuScene::onFightMoviePlayEnd), JianghuFightUI::FIGHTMOVIEPLAYEND);
    centre->addObserver(host, engine::callfuncO(&JiangHuScene::onYijibisha), JianghuStateBarUI::YijibishaFIGHTEVENT);
    return finishCreate(host);
}

JiangHuScene::~JiangHuScene() {
    SoundPlayer::stopMusic();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // The exports are removed only by a host that registered them; one that ended while still
    // loading leaves them alone.
    if (m_animationsRegistered) FightArt::removeExports();
    engine::safeRelease(m_resultCallback);
}

void JiangHuScene::wqviewinit() { m_sheetGroups = {"main", "jianghu"}; }

// --- set-up --------------------------------------------------------------------------------

void JiangHuScene::setData(int type, engine::Array* data, engine::Object* target, engine::SelCallFuncO selector,
                           engine::Object* extra, bool continueRound) {
    // Keeps the host alive to the end of the call, as the steps below can reach callbacks and
    // event listeners that drop it.
    engine::RetainGuard guard(this);
    m_resultCallback->setCallBackFunc(target, selector, extra);
    m_textureIndex = 0;
    m_fightType = type;
    m_continue = continueRound;
    if (continueRound && m_fightView) m_fightView->resNpcCharacter();
    // The position is taken from the argument only while m_takeNewPosition is on. rerunAfterFight
    // and changeSceneFunc switch it off first, since m_position already holds what they want and
    // they pass that same array in.
    if (m_takeNewPosition) m_position.reset(data ? data : engine::Array::create());
    engine::Array* position = m_position.get();
    if (type != 0) {
        // Outside type 0 the array carries just an id in its first entry: a boss for types 2 and
        // 4, an opponent otherwise. No rows are needed, so the loading goes straight to the
        // sheets.
        const int id = intIn(position, 0);
        if (type == 2 || type == 4)
            m_bossId = id;
        else
            m_opponentId = id;
        loadResources();
        return;
    }
    // Type 0 reads five entries: chapter, location, scene, round, kills. For example [2, 3, 1, 4,
    // 0] is round 4 of scene 1 in location 3 of chapter 2 with no kills yet. rebuildPosition
    // writes the same order.
    m_chapter = intIn(position, 0);
    m_location = intIn(position, 1);
    m_scene = intIn(position, 2);
    m_round = intIn(position, 3);
    m_killProgress = intIn(position, 4);
    const UserPVEInfo* progress = GlobalData::user ? GlobalData::user->getUserPVEInfo() : nullptr;
    // Read for the position just set and handed to pve_rules::advance after a win; 1 when there is
    // no progress record.
    m_rewardMultiple = progress ? progress->getRewardMultiple(m_chapter, m_location, m_scene, m_round) : 1.0f;
    // Off when the same round is fought again: the rows held still fit, so the reading and the
    // sheet step are skipped.
    if (m_reloadLocation)
        loadPveRows();
    else
        initJianghuSceneUI();
}

// First link of a chain: location rows, scene rows, round rows, then the sheets. Each callback
// starts the next read, so currentRound() can be trusted only after onRoundRows.
void JiangHuScene::loadPveRows() {
    m_loader->loadLocationData(this, m_chapter, PveDataLoader::rowsCallback(&JiangHuScene::onLocationRows));
}

void JiangHuScene::onLocationRows(HashMap* rows) {
    // A missing row is tolerated here; the back bar then shows an empty location name.
    m_locationRow.reset(rows ? engine::as<SysLocalInfo>(rows->get(m_location)) : nullptr);
    m_loader->loadSceneData(this, m_chapter, m_location, PveDataLoader::rowsCallback(&JiangHuScene::onSceneRows));
}

void JiangHuScene::onSceneRows(HashMap* rows) {
    m_sceneRows.reset(rows ? rows : HashMap::create());
    m_loader->loadRoundData(this, m_chapter, m_location, m_scene,
                            PveDataLoader::rowsCallback(&JiangHuScene::onRoundRows));
}

void JiangHuScene::onRoundRows(HashMap* rows) {
    // Null rows become an empty map. currentRound() then finds nothing and initJianghuSceneUI ends
    // the attempt with FIGHT_DATA_FAILED.
    m_roundRows.reset(rows ? rows : HashMap::create());
    loadResources();
}

void JiangHuScene::loadResources() {
    // The sheets are loaded once per host, so later rounds and reused hosts go straight on.
    if (m_sheetsLoaded) {
        registerAnimations();
        return;
    }
    // The same two groups as wqviewinit sets, in case that has not run; m_sheetGroups[0] below
    // needs at least one entry.
    if (m_sheetGroups.empty()) m_sheetGroups = {"main", "jianghu"};
    m_resLoader.reset(ResLoader::create());
    m_textureIndex = 0;
    m_resLoader->load(m_sheetGroups[0], this, engine::callfuncO(&JiangHuScene::onRes_LoadComplete));
}

void JiangHuScene::onRes_LoadComplete(engine::Object* /*data*/) {
    // Counts the groups that are done. With two groups the first call makes it 1 and loads entry
    // 1; the second makes it 2, which equals the size, so the loading ends.
    ++m_textureIndex;
    if (m_textureIndex < static_cast<int>(m_sheetGroups.size())) {
        m_resLoader->load(m_sheetGroups[static_cast<std::size_t>(m_textureIndex)], this,
                          engine::callfuncO(&JiangHuScene::onRes_LoadComplete));
        return;
    }
    // The loader is needed only while groups are left; m_sheetsLoaded keeps loadResources from
    // making another.
    m_resLoader.reset();
    m_textureIndex = 0;
    m_sheetsLoaded = true;
    registerAnimations();
}

void JiangHuScene::registerAnimations() {
    if (!m_animationsRegistered) {
        if (!FightArt::registerExports()) engine::log("JiangHuScene: a fight animation export is missing");
        // Set even when an export was missing: the fight goes on, registration is not tried again,
        // and the destructor still removes the exports.
        m_animationsRegistered = true;
    }
    initJianghuSceneUI();
}

// Null until the round rows are held, and also when they have no entry for m_round. Outside type 0
// no rows are loaded, so callers must expect null.
SysRoundInfo* JiangHuScene::currentRound() const {
    return m_roundRows ? engine::as<SysRoundInfo>(m_roundRows->get(m_round)) : nullptr;
}

bool JiangHuScene::isSpecialRound() const {
    const SysRoundInfo* round = currentRound();
    // Any type but 0 is special: its line-ups and its result are asked from the server, whereas a
    // normal round is built locally. A missing row counts as normal.
    return round && round->getType() != 0;
}

pve_rules::Position JiangHuScene::getPosition() const {
    return {m_chapter, m_location, m_scene, m_round, m_killProgress};
}

engine::Array* JiangHuScene::barData() const {
    // Only type 0 has a position and rows to show; the state bar of a type 4 fight gets null.
    if (m_fightType != 0) return nullptr;
    return engine::Array::createWith({orNull(m_position.get()), orNull(m_sceneRows.get()), orNull(m_roundRows.get()),
                                      engine::Float::create(m_rewardMultiple)});
}

void JiangHuScene::initJianghuSceneUI() {
    engine::RetainGuard guard(this);
    const bool bars = m_fightType == 0 || m_fightType == 4;
    if (m_fightType == 0 && !currentRound()) {
        // Without its row there is nothing to fight; the opener's watchdog or the player's
        // way back ends it.
        engine::log("JiangHuScene: no round %d in scene %d-%d-%d; no fight", m_round, m_chapter, m_location, m_scene);
        // No fight will follow that could release the scene lock, so it is released here before
        // the listeners are told.
        lock(false);
        WQEvent::dispatchEvent(WQEvent::create(FIGHT_DATA_FAILED, nullptr));
        return;
    }
    // 1. The bars are made once per host.
    if (bars && !m_stateBar) {
        m_stateBar.reset(JianghuStateBarUI::create(m_fightType));
        m_stateBar->setyas3(665);
    }
    if (m_fightType == 0 && !m_backBar) {
        m_backBar.reset(JianghuBackBarUI::create());
        m_backBar->setxas3(0);
        m_backBar->setyas3(0);
    }
    // 2. A level reached by the last reward is shown first.
    if (m_levelBefore > 0 && m_levelBefore < playerLevel()) {
        if (bars) attachStateBar(true);
        m_levelUp = false;
        FightServices::showLevelUp(m_levelBefore, playerLevel(),
                                   {this, engine::callfuncO(&JiangHuScene::upgradCallBackFunc), nullptr});
        // The set-up halts here and goes on in upgradCallBackFunc when the popup closes.
        return;
    }
    afterLevelUpStep();
}

void JiangHuScene::upgradCallBackFunc(engine::Object* /*data*/) {
    // Cleared first, so the same level-up is not shown again at the next round.
    m_levelBefore = 0;
    afterLevelUpStep();
}

// Index 0 is the enemy side, index 1 the player's, the order used for every line-up handed to the
// fight view. The enemy side is one unit packed from the round id; passing null makes makeOwnSide
// read the player's formation.
engine::Array* JiangHuScene::normalLineups() const {
    BattleUnitInfo* group = BattleUnitInfo::create();
    const SysRoundInfo* round = currentRound();
    group->loadFromServer(engine::Array::createWith({box(round ? round->getId() : 0), box(1), box(0)}));
    return engine::Array::createWith({engine::Array::createWith({group}), makeOwnSide(nullptr)});
}

// Decides whether the fight view is kept. Type 0 moves it to the next round, or leaves it as it is
// when the same round is repeated; type 4 keeps it and asks for new data; the other types drop it
// and get a new one below. For type 0 the round is not null here, as initJianghuSceneUI has
// checked it.
void JiangHuScene::afterLevelUpStep() {
    engine::RetainGuard guard(this);
    SysRoundInfo* round = currentRound();
    // 3. The fight view.
    if (m_fightView) {
        if (m_fightType == 0 && m_nextRound) {
            m_fightView->setFightType(0);
            m_fightView->setRoundId(m_round);
            m_fightView->setRoundCount(roundCount());
            if (!isSpecialRound()) {
                m_lineups.reset(normalLineups());
                m_fightView->startNextRound(round, m_killProgress, m_lineups.get());
            } else {
                // Tells onFightDataHandle that the view is already running and must go to its next
                // round instead of loading from the start. It has to be set before the request,
                // whose failure path clears it.
                m_specialPending = true;
                requestFightData(round->getBossid());
            }
        } else if (m_fightType == 4) {
            requestFightData(m_bossId);
        } else if (m_fightType != 0) {
            // A reused host starts the new fight on a new view.
            m_fightView->removeFromParentAndCleanup(true);
            // The null pointer makes the block below create the new view and request its data.
            m_fightView = nullptr;
        }
    }
    if (!m_fightView) {
        m_fightView = JianghuFightUI::create(m_fightType == 0 ? round : nullptr, m_fightType);
        m_fightView->setxas3(0);
        m_fightView->setyas3(0);
        addChild(m_fightView);
        if (m_fightType == 0) {
            m_fightView->setFightType(0);
            m_fightView->setRoundId(m_round);
            m_fightView->setRoundCount(roundCount());
            if (!isSpecialRound()) {
                m_lineups.reset(normalLineups());
                // A normal round needs no server data, so it starts loading at once; a special one
                // waits for onFightDataHandle.
                m_fightView->startLoad(round->getBgPic(), m_killProgress, m_lineups.get());
            } else {
                requestFightData(round->getBossid());
            }
        } else if (m_fightType == 1 || m_fightType == 3) {
            requestFightData(m_opponentId);
        } else {
            requestFightData(m_bossId);
        }
    }
    // 4. and 5. The bars follow the fight.
    if (m_fightType == 0 || m_fightType == 4) {
        // The popup step is over by now, so neither the bar nor a later result may still report
        // that level-up.
        m_levelUp = false;
        attachStateBar(false);
    }
    if (m_fightType == 0) attachBackBar();
}

void JiangHuScene::attachStateBar(bool levelUp) {
    if (!m_stateBar) return;
    // The bar is added to the host once, while its data is refreshed on every call.
    if (!m_stateBarAttached) {
        addChild(m_stateBar.get(), 5);
        m_stateBarAttached = true;
    }
    m_stateBar->initData(barData(), levelUp);
}

void JiangHuScene::attachBackBar() {
    if (!m_backBar) return;
    if (!m_backBarAttached) {
        addChild(m_backBar.get(), 5);
        m_backBarAttached = true;
    }
    // The bar's contents change only with the rows; a repeat of the same round leaves them as they
    // are.
    if (!m_reloadLocation) return;
    m_backBar->setBackBarData(engine::Array::createWith(
        {box(0), box(m_round), box(roundCount()), box(m_scene), orNull(m_sceneRows.get()),
         engine::String::create(m_locationRow ? m_locationRow->getName() : ""), box(m_chapter), box(m_location)}));
}

// --- line-ups ------------------------------------------------------------------------------

engine::Array* JiangHuScene::makeOwnSide(engine::Array* replyUnits) const {
    UserData* user = GlobalData::user;
    engine::Array* side = engine::Array::create();
    if (user && user->getUserZhuJiaoData()) side->add(user->getUserZhuJiaoData());
    engine::Array* units = replyUnits;
    if (!units) {
        units = engine::Array::create();
        engine::Array* slots =
            user && user->getUserFormationData() ? user->getUserFormationData()->getUserFormationData(1) : nullptr;
        for (std::size_t i = 0; slots && i < slots->count(); ++i) {
            auto* slot = engine::as<UserFormationUnit>(slots->objectAt(i));
            // Empty slots carry no card id above 0 and are left out, so the side may be shorter
            // than the formation.
            if (!slot || slot->getHeroUserCardId() <= 0) continue;
            engine::Array* values = slot->getFormatiionUnitFightValue();
            const UserCardInfo* card =
                user->getUserCardData() ? user->getUserCardData()->get_CardInfoByUserCardId(slot->getHeroUserCardId())
                                        : nullptr;
            // The owned card decides which card fights; the id kept in the slot serves only when
            // that card cannot be found.
            const int cardId = card ? card->getCardId() : slot->getHeroCardId();
            BattleUnitInfo* unit = BattleUnitInfo::create();
            // Passes the first two fight values with a fresh draw from the random source, so the
            // same formation can give different units from one round to the next.
            unit->fillFromRange(cardId, intIn(values, 0), intIn(values, 1), randomSource()());
            units->add(unit);
        }
    }
    // countRule sees just the other units. The hero is added before it and is not part of its
    // input.
    side->addAll(pve_rules::countRule(units));
    return side;
}

// --- fight data ----------------------------------------------------------------------------

void JiangHuScene::requestFightData(int id) {
    // Kept so that reportFight can ask for the same enemies again after their result has been
    // used.
    m_bossIdAsked = id;
    if (m_fightType == 1 || m_fightType == 3) m_opponentId = id;
    CSocketManager* connection = dataConnection();
    if (!connection || !connection->isServerConnected()) {
        engine::log("JiangHuScene: no game-data connection; the fight data cannot be asked for");
        // Fails within this call, so a caller may find the pending flags cleared and the lock
        // released when it returns.
        fightDataFailed();
        return;
    }
    connection->sendCmd(LOAD_FIGHT_DATA, engine::Array::createWith({box(id), box(m_fightType)}), this,
                        engine::callfuncO(&JiangHuScene::onFightDataHandle), kTimeout);
}

void JiangHuScene::fightDataFailed() {
    engine::RetainGuard guard(this);
    // Both flags describe the request that just failed. Left set, they would make a later reply
    // start a next round or send a report nobody asked for.
    m_specialPending = false;
    m_reportAfterData = false;
    floatText("tqd_242");
    lock(false);
    WQEvent::dispatchEvent(WQEvent::create(FIGHT_DATA_FAILED, nullptr));
}

// Reply entries: 1 fight type, 2 result, 3 own units, 4 enemy units, and for types 1 and 3 also 5
// the opponent's hero and 6 his base data. The result is known before the fight plays; it is
// stored here and used once the fight has ended.
void JiangHuScene::onFightDataHandle(engine::Object* reply) {
    engine::RetainGuard guard(this);
    const ReplyReader r(reply, LOAD_FIGHT_DATA);
    if (!r.succeeded() || !r.hasArray(3) || !r.hasArray(4)) {
        engine::log("JiangHuScene: fight data refused (code %d)", r.code());
        fightDataFailed();
        return;
    }
    m_ownUnits.reset(unitsOf(r.arrayAt(3)));
    m_enemyUnits.reset(unitsOf(r.arrayAt(4)));
    // Only 1 is a win; any other value counts as a loss.
    m_fightResult = r.intAt(2) == 1 ? 1 : 0;
    m_fightType = r.intAt(1);
    // Marks the result as fresh. This must come before reportFight below, which would otherwise
    // ask for new data again without end.
    m_fightDataSpent = false;
    if (m_reportAfterData) {
        // Attacking again: the same enemies stand; only the result is new.
        m_reportAfterData = false;
        reportFight();
        return;
    }
    // The units and the result are stored by now; without a view there is nothing to start.
    if (!m_fightView) return;
    if (m_fightType == 0 || m_fightType == 2 || m_fightType == 4) {
        m_lineups.reset(engine::Array::createWith({m_enemyUnits.get(), makeOwnSide(m_ownUnits.get())}));
        if (m_fightType == 0) {
            SysRoundInfo* round = currentRound();
            if (m_specialPending) {
                m_specialPending = false;
                m_fightView->startNextRound(round, m_killProgress, m_lineups.get());
            } else {
                m_fightView->startLoad(round ? round->getBgPic() : "", m_killProgress, m_lineups.get());
            }
        } else if (m_fightType == 2) {
            m_fightView->startLoad("cg_1", 0, m_lineups.get());
        } else if (m_continue) {
            // Type 4 on a kept view: the fight goes on with the new line-ups instead of loading
            // its background again.
            m_fightView->startLianwuNextRound(m_lineups.get());
        } else {
            m_fightView->startLoad("cg_1", 0, m_lineups.get());
        }
        return;
    }
    UserZhuJiaoData* hero = UserZhuJiaoData::create();
    hero->loadFromServerData(r.arrayAt(5));
    UserBaseData* base = UserBaseData::create();
    base->loadPacket(r.arrayAt(6));
    m_opponentHero.reset(hero);
    m_opponentBase.reset(base);
    // The opponent's defence is put together like the player's own side: hero first, then the
    // units passed through countRule.
    engine::Array* defence = engine::Array::createWith({hero});
    defence->addAll(pve_rules::countRule(m_enemyUnits.get()));
    m_lineups.reset(
        engine::Array::createWith({engine::Array::createWith({hero, base, defence}), makeOwnSide(m_ownUnits.get())}));
    m_fightView->startLoad(m_fightType == 1 ? "jj_1" : "bw_1", 0, m_lineups.get());
}

// --- fights --------------------------------------------------------------------------------

void JiangHuScene::onFightEvent(engine::Object* event) {
    engine::RetainGuard guard(this);
    // The handler gives up the reference that came with the event. Nothing is read from it, so
    // this can be done at once.
    if (event) event->release();
    if (!m_fightView) return;
    // Outside type 0 nothing is reported to the server from here; the stored result is played and
    // handed to the opener.
    if (m_fightType != 0) {
        onFightResultHandle();
        return;
    }
    reportFight();
}

void JiangHuScene::onYijibisha(engine::Object* event) {
    engine::RetainGuard guard(this);
    if (event) event->release();
    if (!m_fightView) return;
    if (m_fightType != 0) {
        onFightResultHandle();
        return;
    }
    // A special round is not swept; the request is treated as one ordinary fight with the server's
    // result.
    if (isSpecialRound()) {
        reportFight();
        return;
    }
    CSocketManager* connection = dataConnection();
    if (!connection || !connection->isServerConnected()) {
        floatText("tqd_325");
        lock(false);
        return;
    }
    connection->sendCmd(ATK_ENEMY_AUTO,
                        engine::Array::createWith({box(m_chapter), box(m_location), box(m_scene), box(m_round), box(1),
                                                   engine::Array::create()}),
                        this, engine::callfuncO(&JiangHuScene::onAuto_yijibishFightWinHandle), kTimeout);
}

// A normal round is reported with result 1. A special round reports the result received with its
// fight data, and each such result is used for one report.
void JiangHuScene::reportFight() {
    if (!isSpecialRound()) {
        sendReport(1);
        return;
    }
    if (m_fightDataSpent) {
        // The last result was reported: a new fight needs the server's new result.
        m_reportAfterData = true;
        // onFightDataHandle sees m_reportAfterData and calls reportFight again, this time with an
        // unspent result.
        requestFightData(m_bossIdAsked);
        return;
    }
    // Set before sending, so that a second fight event cannot report the same result twice.
    m_fightDataSpent = true;
    sendReport(m_fightResult == 1 ? 1 : 0);
}

void JiangHuScene::sendReport(int result) {
    CSocketManager* connection = dataConnection();
    if (!connection || !connection->isServerConnected()) {
        // Code -1 stands for failures noticed on this side, such as no connection or an incomplete
        // reply; the reply's own code is passed when the server refused.
        refused(-1);
        return;
    }
    connection->sendCmd(
        ATK_ENEMY,
        engine::Array::createWith(
            {box(m_chapter), box(m_location), box(m_scene), box(m_round), box(result),
             m_position.get() ? static_cast<engine::Object*>(m_position.get()) : engine::Array::create()}),
        this,
        result == 1 ? engine::callfuncO(&JiangHuScene::onFightWinHandle)
                    : engine::callfuncO(&JiangHuScene::onFightLoseHandle),
        kTimeout);
}

void JiangHuScene::refused(int code) {
    engine::log("JiangHuScene: fight report refused (code %d)", code);
    floatText(pve_rules::attackFailureTid(code));
    // Position, rewards and view stay as they were; with the lock released the player can act
    // again.
    lock(false);
}

void JiangHuScene::onFightResultHandle() {
    // Plays the stored result without any rewards. The opener is told only when the movie ends,
    // through the callback given here.
    m_fightView->playFightMovie(false, m_killProgress,
                                resultArray(false, false, m_levelBefore > 0 && m_levelBefore < playerLevel(),
                                            m_fightResult, nullptr, nullptr, 0, 0, 0, 0, false),
                                this, engine::callfuncO(&JiangHuScene::onFightResultHandleCallBack));
}

void JiangHuScene::onFightResultHandleCallBack(engine::Object* /*data*/) {
    // The opener's callback may remove the host; the guard keeps it alive until this method
    // returns.
    engine::RetainGuard guard(this);
    engine::Array* answer = engine::Array::createWith({box(m_fightResult), orNull(m_resultCallback->callbackObject())});
    if (m_fightType == 4 && m_fightView) m_fightView->resetNpc();
    // Released before the opener is called, so that whatever it starts may set the lock again.
    lock(false);
    fireFightCallback(m_resultCallback, answer);
}

// --- results -------------------------------------------------------------------------------

void JiangHuScene::advance(int fights) {
    const SysRoundInfo* round = currentRound();
    const auto* scene = m_sceneRows ? engine::as<SysSceneInfo>(m_sceneRows->get(m_scene)) : nullptr;
    pve_rules::RoundFacts facts;
    facts.type = round ? round->getType() : 0;
    facts.killNeed = round ? round->getKillneed() : 1;
    facts.roundCount = roundCount();
    if (scene) {
        facts.nextChapter = scene->getNextChapterId();
        facts.nextLocation = scene->getNextLocalId();
        facts.nextScene = scene->getNextSceneId();
    }
    const pve_rules::Position at = pve_rules::advance(getPosition(), fights, facts, m_rewardMultiple);
    m_chapter = at.chapter;
    m_location = at.location;
    m_scene = at.scene;
    m_round = at.round;
    m_killProgress = at.killProgress;
}

// Must follow advance: the loop hands m_position to setData, which overwrites the separate fields
// from it.
void JiangHuScene::rebuildPosition() {
    m_position.reset(
        engine::Array::createWith({box(m_chapter), box(m_location), box(m_scene), box(m_round), box(m_killProgress)}));
}

// Applies one reward and returns its kind, or -1 when there is none. Entries: 0 code, 1 kind, 2
// coin change, 3 second gain, 5 the card or fragment; entry 4, the experience, is left to the
// callers. GlobalData::user must not be null.
int JiangHuScene::applyReward(engine::Array* reward, int& coinGain, int& secondGain, RetainPtr<engine::Object>& item) {
    // Zeroed before the test below, as the sweep reuses the same variables and a refused reward
    // would otherwise repeat the gains of the fight before it.
    coinGain = 0;
    secondGain = 0;
    // The count is needed because an empty array also reads as code 0.
    if (!reward || intIn(reward, 0) != 0 || reward->count() < 2) return -1;
    UserData* user = GlobalData::user;
    const int kind = intIn(reward, 1);
    if (engine::Array* change = arrayIn(reward, 2)) {
        UserResourceExchangeInfo* coins = UserResourceExchangeInfo::create();
        coins->loadFromPack(change);
        // The new balance is set, not added; the delta serves only for display. The event follows,
        // so that its listeners read the new balance.
        user->setValue(1, coins->getNewValue());
        coinGain = coins->getDelta();
        WQEvent::dispatchEvent(ResChangeEvent::create(ResChangeEvent::RES_CHANGED));
    }
    secondGain = intIn(reward, 3);
    if (kind == 3) {
        if (UserCardInfo* card = UserCardGenerator::generateUserCard(arrayIn(reward, 5))) {
            if (user->getUserCardData()) user->getUserCardData()->putNewCard(card);
            item.reset(card);
        }
    } else if (kind == 4) {
        if (engine::Array* packet = arrayIn(reward, 5)) {
            UserBookpartInfo* part = UserBookpartInfo::create();
            part->loadFromPacket(packet);
            if (user->getUserBookPartData()) user->getUserBookPartData()->putNewBookPart(part);
            item.reset(part);
        }
    }
    // The kind is returned even when no item could be built, so callers test the item before they
    // show it.
    return kind;
}

void JiangHuScene::onFightWinHandle(engine::Object* reply) {
    engine::RetainGuard guard(this);
    const ReplyReader r(reply, ATK_ENEMY);
    UserData* user = GlobalData::user;
    // Everything is checked before anything is changed, so a refused reply leaves position and
    // user data alone.
    if (!r.succeeded() || !r.hasArray(1) || !r.hasArray(4) || !user) {
        refused(r.succeeded() ? -1 : r.code());
        return;
    }
    m_fightResult = 1;
    m_staminaPacket.reset(r.arrayAt(1));
    // The rewards and the farm record may be null markers: none.
    m_rewardPacket.reset(engine::as<engine::Array>(r.at(2)));
    m_extraPacket.reset(engine::as<engine::Array>(r.at(3)));
    if (auto* farm = engine::as<engine::Array>(r.at(6)))
        if (user->getUserPVEFarmData()) user->getUserPVEFarmData()->updateFarmInfo(farm);
    advance(1);
    // Has to be read before the experience is loaded below. The comparison after it, and the one
    // in initJianghuSceneUI, rely on the old level.
    m_levelBefore = playerLevel();
    if (user->getUserPVEInfo()) user->getUserPVEInfo()->loadFromServerData(r.arrayAt(4));
    engine::Array* reward = m_rewardPacket.get();
    m_expPacket.reset(arrayIn(reward, 4));
    // The experience counts only with a reward whose code is 0.
    if (reward && intIn(reward, 0) == 0 && m_expPacket) user->loadZhujiaoExpInfo(m_expPacket.get());
    if (user->getUserTiliData()) user->getUserTiliData()->loadFromServerData(m_staminaPacket.get());
    m_levelUp = m_levelBefore < playerLevel();

    int coinGain = 0, secondGain = 0;
    RetainPtr<engine::Object> item;
    const int kind = applyReward(reward, coinGain, secondGain, item);
    RetainPtr<engine::Object> card;
    RetainPtr<engine::Object> fragment;
    // The item goes into one of two slots by kind, 3 a card and 4 a fragment, because the movie
    // shows them differently.
    if (kind == 3) card.reset(item.get());
    if (kind == 4) fragment.reset(item.get());
    int staminaGain = 0;
    engine::Array* extra = m_extraPacket.get();
    // A second, independent reward. The count guards against an empty array, whose missing code
    // would read as 0.
    if (extra && extra->count() > 1 && intIn(extra, 0) == 0) {
        const int extraKind = intIn(extra, 1);
        if (extraKind == 5 || extraKind == 30) {
            if (UserCardInfo* won = UserCardGenerator::generateUserCard(arrayIn(extra, 2))) {
                if (user->getUserCardData()) user->getUserCardData()->putNewCard(won);
                // This card takes the place of the first reward's card in the movie; both have
                // been put among the user's cards.
                card.reset(won);
            }
        } else if (extraKind == 11) {
            staminaGain = intIn(extra, 2);
            card.reset();
        }
    }
    rebuildPosition();
    const bool cardShown = card.get() != nullptr;
    // No callback is given: the loop goes on when FIGHTMOVIEPLAYEND reaches onFightMoviePlayEnd.
    m_fightView->playFightMovie(cardShown || fragment, m_killProgress,
                                resultArray(cardShown, fragment.get() != nullptr, m_levelUp, 1, card.get(),
                                            fragment.get(), kind, coinGain, secondGain, staminaGain, false),
                                nullptr, nullptr);
}

void JiangHuScene::onFightLoseHandle(engine::Object* reply) {
    engine::RetainGuard guard(this);
    const ReplyReader r(reply, ATK_ENEMY);
    UserData* user = GlobalData::user;
    if (!r.succeeded() || !r.hasArray(1) || !r.hasArray(4) || !user) {
        // The refused loss was not applied, so the next attempt may report the held result without
        // asking for a new one.
        m_fightDataSpent = false;
        refused(r.succeeded() ? -1 : r.code());
        return;
    }
    m_fightResult = 0;
    if (user->getUserTiliData()) user->getUserTiliData()->loadFromServerData(r.arrayAt(1));
    if (user->getUserPVEInfo()) user->getUserPVEInfo()->loadFromServerData(r.arrayAt(4));
    // advance is not called after a loss, so this writes the same round and kill progress again.
    rebuildPosition();
    m_fightView->playFightMovie(false, m_killProgress,
                                resultArray(false, false, m_levelUp, 0, nullptr, nullptr, -1, 0, 0, 0, false), nullptr,
                                nullptr);
}

void JiangHuScene::onAuto_yijibishFightWinHandle(engine::Object* reply) {
    engine::RetainGuard guard(this);
    const ReplyReader r(reply, ATK_ENEMY_AUTO);
    UserData* user = GlobalData::user;
    auto* fights = engine::as<engine::Array>(r.at(2));
    if (!r.succeeded() || !r.hasArray(1) || !r.hasArray(4) || !user || !fights || fights->count() == 0) {
        // Nothing swept is nothing applied.
        engine::log("JiangHuScene: sweep refused or empty (code %d)", r.code());
        floatText("tqd_325");
        lock(false);
        return;
    }
    m_fightResult = 1;
    if (auto* farm = engine::as<engine::Array>(r.at(6)))
        if (user->getUserPVEFarmData()) user->getUserPVEFarmData()->updateFarmInfo(farm);
    // Each entry stands for one won fight: three entries move the position by three wins in one
    // step.
    advance(static_cast<int>(fights->count()));
    // Read before the loop adds the experience of each fight, so that initJianghuSceneUI can show
    // the whole rise at once, for example from 9 to 11.
    m_levelBefore = playerLevel();
    if (user->getUserPVEInfo()) user->getUserPVEInfo()->loadFromServerData(r.arrayAt(4));
    if (user->getUserTiliData()) user->getUserTiliData()->loadFromServerData(r.arrayAt(1));
    m_levelUp = m_levelBefore < playerLevel();
    m_sweepLines.reset(engine::Array::create());
    TextManager* texts = TextManager::getInstance();
    // Declared outside the loop: after it they hold the values of the last fight, and those go to
    // the movie. The sums of all fights are not kept.
    int kind = -1, coinGain = 0, secondGain = 0;
    for (std::size_t i = 0; i < fights->count(); ++i) {
        engine::Array* reward = arrayIn(fights, i);
        if (engine::Array* exp = arrayIn(reward, 4); exp && intIn(reward, 0) == 0) user->loadZhujiaoExpInfo(exp);
        RetainPtr<engine::Object> item;
        kind = applyReward(reward, coinGain, secondGain, item);
        std::string line;
        // A fight without a reward still adds its empty line, so the list has one line per fight.
        if (kind != -1) {
            // The gains read as one list, so no separator dangles after the last.
            line = texts->getTextByTid("tqd_326") + std::to_string(coinGain) + "," + texts->getTextByTid("tqd_327") +
                   std::to_string(secondGain);
            if (auto* card = engine::as<UserCardInfo>(item.get()); card && kind == 3) {
                const SysCardInfo* row = SysDataConfig::getSysCardInfo(card->getCardId());
                line += ", " + (row ? row->getName() : "") + "(" + std::to_string(row ? row->getRarelevel() : 0) +
                        texts->getTextByTid("tqd_328");
            } else if (auto* part = engine::as<UserBookpartInfo>(item.get()); part && kind == 4) {
                const SysCardInfo* book = SysDataConfig::getSysCardInfo(part->getBookId());
                line += ", " + (book ? book->getName() : "") + texts->getTextByTid("tqd_207") +
                        std::to_string(part->getPart()) + " x 1";
            }
        }
        m_sweepLines->add(engine::String::create(line));
    }
    rebuildPosition();
    m_fightView->playFightMovie(
        false, m_killProgress,
        resultArray(false, false, m_levelUp, 1, nullptr, nullptr, kind, coinGain, secondGain, 0, true), this,
        engine::callfuncO(&JiangHuScene::yijibishaCallBack));
}

// Runs after the sweep's movie. The results panel comes first and its OK button leads to the next
// round; without lines that step is taken directly.
void JiangHuScene::yijibishaCallBack(engine::Object* /*data*/) {
    if (m_sweepLines && m_sweepLines->count() > 0)
        FightServices::showSweepResults(m_sweepLines.get(),
                                        {this, engine::callfuncO(&JiangHuScene::closeYijibishaCallBack), nullptr});
    else
        closeYijibishaCallBack(nullptr);
}

void JiangHuScene::closeYijibishaCallBack(engine::Object* /*data*/) {
    engine::RetainGuard guard(this);
    FightServices::removeSweepResults();
    // The next round as after a won round, its rows read again: a sweep may end the scene,
    // and the top bar's round counter follows.
    rerunAfterFight(true, false);
}

// --- the loop ------------------------------------------------------------------------------

void JiangHuScene::rerunAfterFight(bool nextRound, bool releaseLock) {
    m_takeNewPosition = false;
    m_nextRound = nextRound;
    m_reloadLocation = nextRound;
    setData(m_fightType, m_position.get(), nullptr, nullptr, nullptr, false);
    if (releaseLock) lock(false);
}

void JiangHuScene::onFightMoviePlayEnd(engine::Object* event) {
    engine::RetainGuard guard(this);
    auto* played = dynamic_cast<WQEvent*>(event);
    engine::Array* data = played ? played->getData() : nullptr;
    // Taken before the release below: `data` belongs to the event and is still read afterwards.
    engine::RetainGuard keepEvent(event);
    if (event) event->release();
    // Without data the outcome is unknown, so the same round is offered again.
    if (!data) {
        rerunAfterFight(false, true);
        return;
    }
    // A value other than 0 here leaves the loop alone; no new round is started and the lock stays
    // as it is.
    if (intIn(data, 2) != 0) return;
    if (intIn(data, 0) == 1) {
        // After a win, a kill progress of 0 is taken as a finished round and the next one starts.
        // If two of three kills are done it is 2, so the same round stays and the lock is
        // released.
        if (m_killProgress == 0)
            rerunAfterFight(true, false);
        else
            rerunAfterFight(false, true);
        return;
    }
    rerunAfterFight(false, true);
}

void JiangHuScene::changeSceneFunc(int sceneId) {
    engine::RetainGuard guard(this);
    // Starts the chosen scene of the current location at round 1 with no kills. The fields
    // themselves are filled by setData from this array.
    m_position.reset(engine::Array::createWith({box(m_chapter), box(m_location), box(sceneId), box(1), box(0)}));
    m_takeNewPosition = false;
    m_nextRound = true;
    m_reloadLocation = true;
    // The last argument makes setData reset the characters of an existing view before the rows of
    // the new scene are read.
    setData(m_fightType, m_position.get(), nullptr, nullptr, nullptr, true);
}
