/*
 * Lays out both sides of a fight as figures, brings them on stage and replays an outcome that is
 * handed in with the result. Lineups become own and enemy data, layout turns these into figures,
 * and from there each animation's end callback starts the next step. Normal rounds of fight type 0
 * play every strike against the group and then move one bar; all other fights settle damage strike
 * by strike. Both chains share m_atkCursor, while m_enemiesOnly tells whether the own figures
 * stay. layout must run before playFightMovie, because it creates the magic and total views.
 */
#include "pve/JianghuFightUI.h"

#include <cstdlib>

#include "core/ArrayFactory.h"
#include "core/GlobalData.h"
#include "core/NullObject.h"
#include "core/RootServices.h"
#include "core/SoundPlayer.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/WQEvent.h"
#include "data/BattleUnitInfo.h"
#include "data/EffDefine.h"
#include "data/SysCardInfo.h"
#include "data/SysHeroInfo.h"
#include "data/SysRoundInfo.h"
#include "data/UserBaseData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/fx/Armature.h"
#include "managers/SysDataConfig.h"
#include "pve/CharacterUI.h"
#include "pve/FightCallback.h"
#include "pve/FightReplay.h"
#include "pve/FightServices.h"
#include "pve/JianghuMagicSpUI.h"
#include "pve/JianghuMapUI.h"
#include "pve/JianghuNpcSpeakUI.h"
#include "pve/JianghuTotalShanghaiUI.h"
#include "pve/JianghuZimu.h"
#include "ui/MainDialog.h"
#include "ui/MainGuide.h"

namespace {

engine::Object* box(int v) { return engine::Integer::create(v); }
engine::Object* box(bool v) { return engine::Bool::create(v); }
// Text must arrive here as std::string: a bare literal passed to box would convert to bool first
// and pick the overload above.
engine::Object* box(const std::string& v) { return engine::String::create(v); }

// The order of these eleven entries is the contract with CharacterUI, so a new entry must not
// shift the existing ones. The kinds used here are 0 own side, 1 normal round group, 2 first
// enemy, 3 further enemies and 4 opponent; singleMoveInEndFunc branches on the same numbers.
engine::Array* figureData(bool placeholder, int kind, int index, bool alone, const std::string& name, int progress,
                          int need, int effect, int hp, int maxHp, const std::string& picture) {
    return engine::Array::createWith({box(placeholder), box(kind), box(index), box(alone), box(name), box(progress),
                                      box(need), box(effect), box(hp), box(maxHp), box(picture)});
}

// Accepts a Bool or an Integer, where nonzero counts as true. A null array, a short array or any
// other type gives false, so optional trailing flags can be left out.
bool boolAt(engine::Array* a, std::size_t i) {
    engine::Object* o = a && i < a->count() ? a->objectAt(i) : nullptr;
    if (auto* b = engine::as<engine::Bool>(o)) return b->getValue();
    if (auto* n = engine::as<engine::Integer>(o)) return n->getValue() != 0;
    return false;
}

int intAt(engine::Array* a, std::size_t i) {
    auto* n = a && i < a->count() ? engine::as<engine::Integer>(a->objectAt(i)) : nullptr;
    return n ? n->getValue() : 0;
}

// Turns a NullObject placeholder into a real null, so callers need one check for both an absent
// and an explicitly empty entry.
engine::Object* objectAt(engine::Array* a, std::size_t i) {
    engine::Object* o = a && i < a->count() ? a->objectAt(i) : nullptr;
    return engine::as<NullObject>(o) ? nullptr : o;
}

/// The card row of a unit: its name, picture and profession; "" and -1 when it has none.
struct CardLook {
    std::string name;
    std::string picture;
    int zhiye = -1;
};

// A missing row is logged and gives the default look, so a figure can still be built. The
// profession stays -1 unless the row is a SysHeroInfo.
CardLook cardLook(int cardId) {
    CardLook look;
    SysCardInfo* row = SysDataConfig::getSysCardInfo(cardId);
    if (!row) {
        engine::log("JianghuFightUI: no card row %d: no picture, no name", cardId);
        return look;
    }
    look.name = row->getName();
    look.picture = row->getImageid().empty() ? "" : "icon/hero/" + row->getImageid() + ".png";
    if (auto* hero = dynamic_cast<SysHeroInfo*>(row)) look.zhiye = hero->getZhiye();
    return look;
}

// Without base data the portrait id falls back to 0, giving "icon/hero/hero_a_0.png".
std::string portraitOf(const UserBaseData* base) {
    return "icon/hero/hero_a_" + std::to_string(base ? base->getPortraitId() : 0) + ".png";
}

void lock(bool on) { RootServices::lockJianghuScene(on); }

}  // namespace

// The round and the fight type are stored before finishCreate, so they are already set for
// whatever setup it runs.
JianghuFightUI* JianghuFightUI::create(SysRoundInfo* round, int fightType) {
    auto* view = new JianghuFightUI();
    view->m_round.reset(round);
    view->m_fightType = fightType;
    return finishCreate(view);
}

// Balances the retain taken in wqviewinit.
JianghuFightUI::~JianghuFightUI() { engine::safeRelease(m_resultCallback); }

void JianghuFightUI::wqviewinit() {
    m_ownFigures.reset(engine::Array::create());
    m_enemyFigures.reset(engine::Array::create());
    m_resultCallback = WQCallbackContainer::create();
    m_resultCallback->retain();
    // One shared layer takes the labels of all figures. Its order 2 puts it above the own figures
    // at 1 and the map at -1, and below the captions at 3.
    m_labels = WQLayer::create();
    addChild(m_labels, 2);
}

// --- data ----------------------------------------------------------------------------------

engine::Array* JianghuFightUI::ownFigureData(int index, engine::Object* entry) {
    // The first place is the player, whatever the entry holds: name and portrait come from the
    // global user data, not from the lineup.
    if (index == 0 || engine::as<UserZhuJiaoData>(entry)) {
        const UserBaseData* base = GlobalData::user ? GlobalData::user->getUserBaseData() : nullptr;
        return figureData(false, 0, index, false, base ? base->getName() : "", 0, 0, EffDefine::SOLDIER, 0, 0,
                          portraitOf(base));
    }
    auto* unit = engine::as<BattleUnitInfo>(entry);
    // A negative card id has no card row to look up; such a unit gets a fixed text and picture
    // instead.
    if (unit && unit->getCardId() < 0)
        return figureData(false, 0, index, false, TextManager::getInstance()->getTextByTid("tqd_515"), 0, 0,
                          EffDefine::BOWMAN, 0, 0, "icon/hero/hero_a_99999.png");
    const CardLook look = cardLook(unit ? unit->getCardId() : 0);
    // The profession serves as the strike effect, which later becomes the target's hit effect
    // through setDefType. Own figures carry no hit points, hence the zeros.
    return figureData(false, 0, index, false, look.name, 0, 0, look.zhiye, 0, 0, look.picture);
}

engine::Array* JianghuFightUI::enemyFigureData(int index, engine::Object* entry, int count) const {
    // A normal round shows one group: every entry gets the same round name and picture, and kill
    // progress out of the kills needed takes the place of hit points.
    if (m_fightType == 0 && isNormalRound()) {
        const SysRoundInfo* r = m_round.get();
        return figureData(false, 1, 0, false, r->getName(), m_killProgress, r->getKillneed(), -1, 0, 0,
                          "icon/hero/" + r->getHeroPic() + ".png");
    }
    if (m_fightType == 1 || m_fightType == 3) {
        if (index == 0) {
            auto* hero = engine::as<UserZhuJiaoData>(entry);
            // The opponent's hero takes the defence bonus as hit points. Current and maximum are
            // equal, so the bar starts full.
            const int hp = hero ? hero->getDefenceBonus() : 0;
            return figureData(false, 4, 0, false, m_opponentBase ? m_opponentBase->getName() : "", 0, 1, -1, hp, hp,
                              portraitOf(m_opponentBase.get()));
        }
        auto* unit = engine::as<BattleUnitInfo>(entry);
        const int hp = unit ? unit->getRealValue() : 0;
        if (unit && unit->getCardId() < 0)
            return figureData(false, 4, index, false, TextManager::getInstance()->getTextByTid("tqd_515"), 0, 1, -1, hp,
                              hp, "icon/hero/hero_a_99999.png");
        const CardLook look = cardLook(unit ? unit->getCardId() : 0);
        return figureData(false, 4, index, false, look.name, 0, 1, -1, hp, hp, look.picture);
    }
    auto* unit = engine::as<BattleUnitInfo>(entry);
    // The unit's real value is used as its hit points, both current and maximum.
    const int hp = unit ? unit->getRealValue() : 0;
    const CardLook look = cardLook(unit ? unit->getCardId() : 0);
    // Only a single enemy in fight types 2 and 4 is marked as standing alone; with two enemies
    // neither is.
    const bool alone = (m_fightType == 2 || m_fightType == 4) && index == 0 && count == 1;
    return figureData(false, index == 0 ? 2 : 3, index, alone, look.name, 0, 1, -1, hp, hp, look.picture);
}

// Placeholders fill the unused enemy places, so a later fight with more enemies finds figures to
// refill.
engine::Array* JianghuFightUI::fillerData(int fightType, int index) {
    const int kind = fightType == 1 || fightType == 3 ? 4 : 3;
    return figureData(true, kind, index, false, "none", 0, 1, -1, 0, 0, "none");
}

int JianghuFightUI::attackValue(int ownIndex) const {
    engine::Object* entry = objectAt(m_ownData.get(), static_cast<std::size_t>(ownIndex));
    if (auto* hero = engine::as<UserZhuJiaoData>(entry)) return hero->getAttackBonus();
    if (auto* unit = engine::as<BattleUnitInfo>(entry)) return unit->getRealValue();
    return 0;
}

// The upper bound that the strike is graded against in showTotalShanghai. The hero has no spread,
// so for him this equals attackValue.
int JianghuFightUI::attackMaximum(int ownIndex) const {
    engine::Object* entry = objectAt(m_ownData.get(), static_cast<std::size_t>(ownIndex));
    if (auto* hero = engine::as<UserZhuJiaoData>(entry)) return hero->getAttackBonus();
    if (auto* unit = engine::as<BattleUnitInfo>(entry)) return unit->getAttackUpper();
    return 0;
}

int JianghuFightUI::roundType() const { return m_round ? m_round->getType() : 0; }

std::string JianghuFightUI::roundName() const { return m_round ? m_round->getName() : ""; }

bool JianghuFightUI::isSpecialRound() const { return m_fightType == 0 && m_round && m_round->getType() != 0; }

bool JianghuFightUI::isNormalRound() const { return m_fightType == 0 && m_round && m_round->getType() == 0; }

int JianghuFightUI::ownCount() const { return m_ownData ? static_cast<int>(m_ownData->count()) : 0; }

// The smaller of the two counts leaves placeholders out and also never indexes past the figures.
// One enemy in a three-place fight gives min(1, 3) = 1.
int JianghuFightUI::enemyCount() const {
    const int data = m_enemyData ? static_cast<int>(m_enemyData->count()) : 0;
    const int figures = static_cast<int>(m_enemyFigures->count());
    return data < figures ? data : figures;
}

// The cursor counts down from ownCount while the attacker counts up: with three own units, cursors
// 3, 2, 1 give attackers 0, 1, 2. Cursor 0 gives 3, which equals ownCount and means that everyone
// has struck.
int JianghuFightUI::attacker() const { return std::abs(m_atkCursor - ownCount()); }

CharacterUI* JianghuFightUI::ownFigure(int index) const {
    return index >= 0 && index < static_cast<int>(m_ownFigures->count())
               ? static_cast<CharacterUI*>(m_ownFigures->objectAt(static_cast<std::size_t>(index)))
               : nullptr;
}

CharacterUI* JianghuFightUI::enemyFigure(int index) const {
    return index >= 0 && index < static_cast<int>(m_enemyFigures->count())
               ? static_cast<CharacterUI*>(m_enemyFigures->objectAt(static_cast<std::size_t>(index)))
               : nullptr;
}

// Enemies fall in index order, so this is also the current target. Null means that the whole side
// is dead or empty.
CharacterUI* JianghuFightUI::firstLivingEnemy() const {
    for (int i = 0; i < enemyCount(); ++i)
        if (CharacterUI* f = enemyFigure(i); f && !f->isDead()) return f;
    return nullptr;
}

// --- loading and layout ---------------------------------------------------------------------

void JianghuFightUI::startLoad(const std::string& picture, int killProgress, engine::Array* lineups) {
    // Loading again replaces the map, so the old one has to leave the layer first.
    if (m_map) m_map->removeFromParentAndCleanup(true);
    m_picture = picture;
    m_map = JianghuMapUI::create(false);
    m_map->initJianghuMapUI(m_fightType, picture);
    m_map->setxas3(0);
    m_map->setyas3(0);
    addChild(m_map, -1);
    m_killProgress = killProgress;
    // The lineups are kept as a whole, because a retry after a defeat reads both sides from them
    // again.
    m_lineups.reset(lineups);
    loadFightData();
}

// Unpacks [enemies, own side] and rewinds the attacker cursor. Missing sides become empty arrays,
// so layout can use both without null checks.
void JianghuFightUI::readLineups() {
    engine::Array* lineups = m_lineups.get();
    m_ownData.reset(engine::as<engine::Array>(objectAt(lineups, 1)));
    if (!m_ownData) m_ownData.reset(engine::Array::create());
    m_atkCursor = ownCount();
    auto* enemies = engine::as<engine::Array>(objectAt(lineups, 0));
    // Against another player the enemy entry is itself [hero, base data, units]; only the units
    // list becomes enemy data, while the base data supplies the name and portrait of place 0.
    if (m_fightType == 1 || m_fightType == 3) {
        m_opponentHero.reset(engine::as<UserZhuJiaoData>(objectAt(enemies, 0)));
        m_opponentBase.reset(engine::as<UserBaseData>(objectAt(enemies, 1)));
        enemies = engine::as<engine::Array>(objectAt(enemies, 2));
    }
    m_enemyData.reset(enemies ? enemies : engine::Array::create());
}

void JianghuFightUI::loadFightData() {
    readLineups();
    layout();
}

// Builds or refreshes the figures from the data read last. The own side is rebuilt unless
// m_enemiesOnly is set. Enemy figures are created once and refilled afterwards. The caption,
// speech, magic and total views are also made once and reused.
void JianghuFightUI::layout() {
    if (!m_enemiesOnly) {
        for (std::size_t i = 0; i < m_ownFigures->count(); ++i)
            static_cast<CharacterUI*>(m_ownFigures->objectAt(i))->removeFromParentAndCleanup(true);
        m_ownFigures->clear();
        for (int i = 0; i < ownCount(); ++i)
            m_ownFigures->add(CharacterUI::create(m_fightType, ownFigureData(i, m_ownData->objectAt(i))));
    }
    // Tested before any enemy is added, since the end of this method still needs to know whether
    // this was the first build.
    const bool refill = m_enemyFigures->count() > 0;
    if (refill) {
        changeNpcCharacterForNextFight();
    } else {
        const int count = static_cast<int>(m_enemyData->count());
        const int slots = m_fightType == 1 || m_fightType == 3 ? 4 : 3;
        for (int i = 0; i < count; ++i)
            m_enemyFigures->add(CharacterUI::create(m_fightType, enemyFigureData(i, m_enemyData->objectAt(i), count)));
        // Fight types 1 and 3 have four places, the others three. Two enemies in type 2 therefore
        // leave one placeholder, at index 2.
        for (int i = count; i < slots; ++i)
            m_enemyFigures->add(CharacterUI::create(m_fightType, fillerData(m_fightType, i)));
        // Added from the back, so that index 0 joins the layer last.
        for (std::size_t i = m_enemyFigures->count(); i-- > 0;) {
            auto* figure = static_cast<CharacterUI*>(m_enemyFigures->objectAt(i));
            addChild(figure);
            figure->liftLabels(m_labels);
        }
    }
    if (!m_enemiesOnly)
        for (std::size_t i = 0; i < m_ownFigures->count(); ++i) {
            auto* figure = static_cast<CharacterUI*>(m_ownFigures->objectAt(i));
            addChild(figure, 1);
            figure->liftLabels(m_labels);
        }
    if (m_fightType == 0 && !m_speak) {
        m_speak = JianghuNpcSpeakUI::create();
        addChild(m_speak, 2);
    }
    if (m_speak && m_round) m_speak->setSpeak(m_round->getSpeech());
    if (m_fightType == 0 && !m_zimu) {
        m_zimu = JianghuZimu::create(0, engine::Array::createWith({box(m_roundId), box(m_roundCount)}));
        addChild(m_zimu, 3);
    }
    if (!m_magic) {
        m_magic = JianghuMagicSpUI::create();
        addChild(m_magic, 3);
    }
    if (!m_total) {
        m_total = JianghuTotalShanghaiUI::create();
        addChild(m_total, 3);
    }
    if (refill) {
        // Refilled figures change with a stagger, so readiness is announced only after
        // kRefillReady. A pending step is dropped first; a second layout in that time then leaves
        // one announcement, not two.
        unschedule(&JianghuFightUI::readyStep);
        scheduleOnce(&JianghuFightUI::readyStep, kRefillReady);
    } else {
        ready();
    }
}

// Reuses the existing enemy figures for the next lineup, each one kRefillStep later than the one
// before. Places beyond the new data become placeholders, and data beyond the existing figures is
// not shown.
void JianghuFightUI::changeNpcCharacterForNextFight() {
    if (m_fightType == 0 && m_zimu) m_zimu->changeZimuImg(m_roundId);
    const int count = static_cast<int>(m_enemyData->count());
    for (int i = 0; i < static_cast<int>(m_enemyFigures->count()); ++i) {
        engine::Array* data = i < count ? enemyFigureData(i, m_enemyData->objectAt(static_cast<std::size_t>(i)), count)
                                        : fillerData(m_fightType, i);
        // changeData expects the fight type as an extra first entry, whereas create takes it as a
        // separate argument.
        engine::Array* withType = engine::Array::createWith({box(m_fightType)});
        withType->addAll(data);
        enemyFigure(i)->changeData(withType, static_cast<float>(i) * kRefillStep);
    }
}

void JianghuFightUI::readyStep(float /*dt*/) { ready(); }

// On the first load the opener is told by event and starts the move-in itself. For a following
// fight nobody has to attach anything, so the view goes straight on.
void JianghuFightUI::ready() {
    if (m_enemiesOnly) {
        startAllMoveInStage();
        return;
    }
    WQEvent::dispatchEvent(WQEvent::create(JIANGHU_DATA_INITOK, nullptr));
}

// Keeps the own figures and changes only the enemies. A null lineups argument reuses the stored
// ones.
void JianghuFightUI::startNextRound(SysRoundInfo* round, int killProgress, engine::Array* lineups) {
    m_killProgress = killProgress;
    if (lineups) {
        m_lineups.reset(lineups);
        readLineups();
    }
    // Compared before m_round is replaced and m_picture updated. A null round, as training fights
    // pass, keeps the map.
    const bool newPicture = round && round->getBgPic() != m_picture && m_map;
    m_round.reset(round);
    m_enemiesOnly = true;
    m_damageCarried = 0;
    if (newPicture) {
        m_picture = round->getBgPic();
        m_map->initChangeMap(m_fightType, m_picture, nullptr, nullptr);
        // The enemies are laid out only once the map has slid, in afterMapSlide; without the
        // return they would be refilled twice.
        m_map->changeMapScoll(this, engine::callfuncO(&JianghuFightUI::afterMapSlide));
        return;
    }
    readLineups();
    layout();
}

void JianghuFightUI::startLianwuNextRound(engine::Array* lineups) { startNextRound(nullptr, 0, lineups); }

void JianghuFightUI::resetNpc() {
    // Runs over all figures including placeholders, not just enemyCount, so that none stays behind
    // in its old place.
    for (int i = 0; i < static_cast<int>(m_enemyFigures->count()); ++i) {
        enemyFigure(i)->resetCharacterPostion(m_fightType == 4);
        enemyFigure(i)->hideCharacterXuetiaoAndName();
    }
}

void JianghuFightUI::resNpcCharacter() {
    for (int i = 0; i < static_cast<int>(m_enemyFigures->count()); ++i) {
        enemyFigure(i)->resetCharacterPostion(true);
        enemyFigure(i)->hideCharacterXuetiaoAndName();
    }
}

void JianghuFightUI::afterMapSlide(engine::Object* /*sender*/) {
    readLineups();
    layout();
}

// --- move-in ------------------------------------------------------------------------------

void JianghuFightUI::startAllMoveInStage() {
    // Set to the own count, this counter is read like m_atkCursor: its distance from the count is
    // the figure landing now.
    m_moveInCounter = ownCount();
    // A special round shows its warning and caption before the enemy enters. When the own side
    // still has to come in, singleMoveInEndFunc makes the same choice after the last landing.
    if (isSpecialRound() && m_enemiesOnly)
        warnAndBossCaption();
    else if (m_enemiesOnly)
        npcMoveIn();
    else
        heroMoveIn();
}

// Plain function handed to the figures as their callback; an owner that is not this view is
// ignored.
void JianghuFightUI::onFigureMoved(engine::Object* owner, bool last, int kind) {
    if (auto* view = dynamic_cast<JianghuFightUI*>(owner)) view->singleMoveInEndFunc(last, kind);
}

void JianghuFightUI::heroMoveIn() {
    const int n = static_cast<int>(m_ownFigures->count());
    // With no own figures no landing would ever report back, so the end of the own move-in is
    // reported by hand.
    if (n == 0) {
        singleMoveInEndFunc(true, 0);
        return;
    }
    for (int i = 0; i < n; ++i) {
        ownFigure(i)->setIsLast(i == n - 1);
        ownFigure(i)->moveIn(this, &JianghuFightUI::onFigureMoved);
    }
}

void JianghuFightUI::npcMoveIn() {
    const int n = enemyCount();
    for (int i = 0; i < n; ++i) {
        enemyFigure(i)->setIsLast(i == n - 1);
        enemyFigure(i)->moveIn(this, &JianghuFightUI::onFigureMoved);
    }
}

void JianghuFightUI::warnAndBossCaption() {
    // The map passes its callback on to the caption. Without a map the caption starts at once with
    // kind 1, the boss caption, rather than 0.
    if (m_map)
        m_map->showWarning(this, engine::callfuncO(&JianghuFightUI::playRoundTextMovie));
    else
        playRoundTextMovie(ArrayFactory::objectMake(1));
}

// Receives the end of each figure's entrance and picks the next step by figure kind: the next own
// figure, the enemies, the caption, the speech, or the start of the fight.
void JianghuFightUI::singleMoveInEndFunc(bool last, int kind) {
    MainGuide* guide = RootServices::tutorial();
    if (kind == 0) {
        if (m_map) m_map->mapzhendong();
        const int n = ownCount();
        // Starts the own figures one after another. With three, the first landing sees 0 < 2 and
        // drops figure 1, the second sees 1 < 2 and drops figure 2, and the third sees 2 < 2 fail
        // and lets the enemy side begin.
        if (std::abs(m_moveInCounter - n) < n - 1) {
            --m_moveInCounter;
            if (CharacterUI* next = ownFigure(std::abs(m_moveInCounter - n)))
                next->xialuo(this, &JianghuFightUI::onFigureMoved);
            return;
        }
        if (isSpecialRound())
            warnAndBossCaption();
        else
            npcMoveIn();
        return;
    }
    if (kind == 1) {
        if (m_fightType == 0) {
            if (guide) guide->addGuide(1004);
            playRoundTextMovie(ArrayFactory::objectMake(0));
        } else if (m_fightType == 2) {
            WQEvent::dispatchEvent(WQEvent::create(FIGHTEVENT, nullptr));
        }
        return;
    }
    if (kind == 2 || kind == 3) {
        if (m_fightType == 0) {
            if (guide) guide->addTalkGuide(1007);
            // A special round has shown its caption already, so the speech follows the last enemy
            // and the scene lock is released when it ends.
            if (isSpecialRound() && last && m_speak)
                m_speak->showSpeakUI(this, engine::callfuncO(&JianghuFightUI::releaseLock));
        } else if (m_fightType == 2) {
            if (last) WQEvent::dispatchEvent(WQEvent::create(FIGHTEVENT, nullptr));
        } else if (m_fightType == 4) {
            // Training fights do not start by themselves: the lock is released here and no
            // FIGHTEVENT is sent.
            lock(false);
        }
        return;
    }
    // An opponent's side has several figures, and waiting for the last one makes the fight start
    // once.
    if (kind == 4 && last) WQEvent::dispatchEvent(WQEvent::create(FIGHTEVENT, nullptr));
}

void JianghuFightUI::playRoundTextMovie(engine::Object* which) {
    auto* n = engine::as<engine::Integer>(which);
    const int kind = n ? n->getValue() : 0;
    // Without a caption view the chain must still go on, or the scene would stay locked.
    if (!m_zimu) {
        onTiaozhanBossMoveEnd(nullptr);
        return;
    }
    m_zimu->playzimu(this, engine::callfuncO(&JianghuFightUI::onTiaozhanBossMoveEnd), kind);
}

// Runs when the caption ends. In a special round the enemy has yet to enter; in a normal round it
// is already on stage, so the speech comes next and then the lock is released.
void JianghuFightUI::onTiaozhanBossMoveEnd(engine::Object* /*sender*/) {
    if (isSpecialRound()) {
        npcMoveIn();
        return;
    }
    if (m_speak)
        m_speak->showSpeakUI(this, engine::callfuncO(&JianghuFightUI::releaseLock));
    else
        lock(false);
}

void JianghuFightUI::releaseLock(engine::Object* /*sender*/) { lock(false); }

// --- the replay ---------------------------------------------------------------------------

void JianghuFightUI::playFightMovie(bool rewardShown, int killProgress, engine::Array* result, engine::Object* target,
                                    engine::SelCallFuncO selector) {
    m_resultCallback->setCallBackFunc(target, selector, ArrayFactory::objectMake(m_fightResult));
    m_rewardShown = rewardShown;
    m_killProgress = killProgress;
    // The result is read by position: [card shown, fragment shown, level up, result, card,
    // fragment, reward kind, coins, second gain, stamina, sweep]. Missing entries read as false, 0
    // or null.
    m_cardShown = boolAt(result, 0);
    m_fragmentShown = boolAt(result, 1);
    m_levelUp = boolAt(result, 2);
    m_fightResult = intAt(result, 3);
    // Cleared when the flag is off, so that a card from an earlier fight is not shown again.
    m_card.reset(m_cardShown ? objectAt(result, 4) : nullptr);
    m_fragment.reset(m_fragmentShown ? objectAt(result, 5) : nullptr);
    m_rewardKind = intAt(result, 6);
    m_coinGain = intAt(result, 7);
    m_secondGain = intAt(result, 8);
    m_staminaGain = intAt(result, 9);
    m_sweep = boolAt(result, 10);
    if (m_sweep) m_rewardShown = true;
    m_damageTotal = 0;
    m_damageCarried = 0;
    m_balanceStage = -1;
    m_decided = false;
    m_replaying = true;
    if (m_speak) m_speak->setVisible(false);
    // With no own figure there is no last one to carry the callback below, so an empty side skips
    // the animations and goes straight to the matching end.
    if (ownCount() == 0 || enemyCount() == 0) {
        engine::log("JianghuFightUI: nothing to replay (%d own, %d enemies)", ownCount(), enemyCount());
        m_replaying = false;
        if (isNormalRound())
            atkPlayMovieEndFunc();
        else
            endBossReplay();
        return;
    }
    if (isNormalRound()) {
        const int n = static_cast<int>(m_ownFigures->count());
        // All own figures get ready together, but only the last carries the callback, so the first
        // strike starts once.
        for (int i = 0; i < n; ++i)
            ownFigure(i)->readyAtk(i == n - 1 ? this : nullptr,
                                   i == n - 1 ? engine::callfuncO(&JianghuFightUI::playHeroAtkMovie) : nullptr);
        return;
    }
    playHero_BossAtkMovie();
}

// One strike of a normal round. It repeats through singleAtkEndFunc and singleDefEndFunc until
// each own figure has struck.
void JianghuFightUI::playHeroAtkMovie(engine::Object* /*sender*/) {
    if (m_map) m_map->showMapZhezhao();
    CharacterUI* hero = ownFigure(attacker());
    CharacterUI* target = firstLivingEnemy();
    if (!hero || !target) {
        fightBalance();
        return;
    }
    // The target's hit effect follows the attacker, so it has to be set before the strike plays.
    target->setDefType(hero->getEfftype());
    target->readyAtk(nullptr, nullptr);
    hero->playAtkMc(this, engine::callfuncO(&JianghuFightUI::singleAtkEndFunc), m_fightType, 0,
                    engine::Point{target->getArmature() ? target->getArmature()->getPositionX() : 0, kStrikeY});
}

void JianghuFightUI::singleAtkEndFunc(engine::Object* /*sender*/) {
    // A boss fight plays the magic movie before the hit; its end leads to checkAlive, which picks
    // who takes the damage.
    if (!isNormalRound()) {
        CharacterUI* hero = ownFigure(attacker());
        m_magic->playMagicMovie(hero ? hero->getEfftype() : EffDefine::SOLDIER, this,
                                engine::callfuncO(&JianghuFightUI::checkAlive));
        return;
    }
    const int n = enemyCount();
    // Every enemy shows the hit, but only figure 0 reports back. More than one callback would
    // advance the cursor several times for a single strike.
    for (int i = 0; i < n; ++i)
        enemyFigure(i)->playDefMc(m_fightType, 0, i == 0 ? this : nullptr,
                                  i == 0 ? engine::callfuncO(&JianghuFightUI::singleDefEndFunc) : nullptr);
}

void JianghuFightUI::singleDefEndFunc(engine::Object* /*sender*/) {
    if (!isNormalRound()) {
        bossNpcDef();
        return;
    }
    // The cursor moves first, so attacker() now names the next figure. After the last one it
    // equals ownCount and the bar is settled.
    --m_atkCursor;
    if (attacker() < ownCount())
        playHeroAtkMovie(nullptr);
    else
        fightBalance();
}

// One attacker's turn in a boss fight. The turn may cover several defenders when damage carries
// over, and it ends with the total and the walk back.
void JianghuFightUI::playHero_BossAtkMovie() {
    const int idx = attacker();
    CharacterUI* hero = ownFigure(idx);
    CharacterUI* target = firstLivingEnemy();
    if (!hero || !target) {
        endBossReplay();
        return;
    }
    hero->hideCharacterXuetiaoAndName();
    if (m_map) m_map->showMapZhezhao();
    target->setDefType(hero->getEfftype());
    // The other own figures are hidden for the turn; both walk-back handlers show them again.
    for (int i = 0; i < static_cast<int>(m_ownFigures->count()); ++i)
        if (i != idx) ownFigure(i)->tweenHideCharacter();
    hero->playAtkMc(this, engine::callfuncO(&JianghuFightUI::singleAtkEndFunc), m_fightType, 1,
                    engine::Point{target->getArmature() ? target->getArmature()->getPositionX() : 0, kStrikeY});
}

// Also the re-entry point for carried damage: the same attacker stays on turn while the next
// living enemy takes the hit.
void JianghuFightUI::checkAlive(engine::Object* /*sender*/) {
    CharacterUI* defender = firstLivingEnemy();
    if (!defender) {
        bossFightBalanceCallBack(fight_replay::kDecided);
        return;
    }
    // Remembered because bossNpcDef runs only after the hit animation and must settle this same
    // defender.
    m_defenderIndex = defender->getIdx();
    if (m_map) m_map->showBossAtkDoudong();
    defender->playDefMc(m_fightType, 1, this, engine::callfuncO(&JianghuFightUI::singleDefEndFunc));
}

void JianghuFightUI::bossNpcDef() {
    CharacterUI* defender = enemyFigure(m_defenderIndex);
    const int idx = attacker();
    bool defenderIsLast = true;
    // Looks for living enemies behind the defender, since whether damage can pass on depends on
    // someone being left to take it.
    for (int i = m_defenderIndex + 1; i < enemyCount(); ++i)
        if (!enemyFigure(i)->isDead()) defenderIsLast = false;
    const fight_replay::BossStep step =
        fight_replay::bossStep(m_damageCarried, attackValue(idx), defender ? defender->getCurBossTili() : 0,
                               defenderIsLast, idx >= ownCount() - 1, m_fightResult);
    m_damageCarried = step.carried;
    m_decided = step.decided;
    m_damageTotal += step.dealt;
    m_balanceStage = step.stage;
    if (!defender) {
        bossFightBalanceCallBack(m_balanceStage);
        return;
    }
    defender->refreshTiliBar(step.bar, defender->getMaxBossTili(), this,
                             engine::callfuncO(&JianghuFightUI::fightBalanceCallBack), false, false);
}

void JianghuFightUI::fightBalance() {
    CharacterUI* group = enemyFigure(0);
    if (!group) {
        atkPlayMovieEndFunc();
        return;
    }
    // The bar runs on a scale of 1000 instead of raw kills, which is why 1000 is passed as its
    // maximum.
    const int value = fight_replay::normalBarValue(m_killProgress, m_round ? m_round->getKillneed() : 1);
    group->refreshTiliBar(value, 1000, this, engine::callfuncO(&JianghuFightUI::fightBalanceCallBack), m_rewardShown,
                          !m_rewardShown);
}

void JianghuFightUI::fightBalanceCallBack(engine::Object* /*sender*/) {
    if (isNormalRound())
        atkPlayMovieEndFunc();
    else
        bossFightBalanceCallBack(m_balanceStage);
}

// Picks what follows a settled hit. A side with no living enemy ends the fight whatever the stage
// says; otherwise the damage carries on, the next attacker comes, or the replay ends.
void JianghuFightUI::bossFightBalanceCallBack(int stage) {
    if (!firstLivingEnemy()) {
        m_damageCarried = 0;
        showTotalShanghai(4);
    } else if (stage == fight_replay::kCarry) {
        checkAlive(nullptr);
    } else if (stage == fight_replay::kNextAttacker) {
        // Damage left over belongs to one attacker's turn and must not reach the next one.
        m_damageCarried = 0;
        showTotalShanghai(2);
    } else {
        m_damageCarried = 0;
        showTotalShanghai(3);
    }
}

void JianghuFightUI::showTotalShanghai(int kind) {
    const int idx = attacker();
    // The kind travels through the animation and comes back boxed in showTotalShanghaiEnd: 2 leads
    // to the next attacker, while 3 and 4 end the replay.
    m_total->playTotalShanghai(fight_replay::grade(attackValue(idx), attackMaximum(idx)), attackValue(idx), this,
                               engine::callfuncO(&JianghuFightUI::showTotalShanghaiEnd), kind);
}

void JianghuFightUI::showTotalShanghaiEnd(engine::Object* kindObject) {
    auto* boxed = engine::as<engine::Integer>(kindObject);
    const int kind = boxed ? boxed->getValue() : 3;
    // Fetched before the cursor moves, so that the figure walking back is the one that has just
    // struck.
    CharacterUI* hero = ownFigure(attacker());
    if (kind == 2) {
        --m_atkCursor;
        if (hero)
            hero->resetBossHeroWeizhi(this, engine::callfuncO(&JianghuFightUI::afterWalkBackNext));
        else
            afterWalkBackNext(nullptr);
        return;
    }
    if (hero)
        hero->resetBossHeroWeizhi(this, engine::callfuncO(&JianghuFightUI::afterWalkBackEnd));
    else
        afterWalkBackEnd(nullptr);
}

void JianghuFightUI::afterWalkBackNext(engine::Object* /*sender*/) {
    for (int i = 0; i < static_cast<int>(m_ownFigures->count()); ++i) ownFigure(i)->tweenShowCharacter();
    // The cursor has moved already. With two own units it is 0 after the second strike, attacker()
    // gives 2, and the replay ends instead of starting another turn.
    if (attacker() >= ownCount()) {
        endBossReplay();
        return;
    }
    playHero_BossAtkMovie();
}

void JianghuFightUI::afterWalkBackEnd(engine::Object* /*sender*/) {
    if (m_map) m_map->hideMapZhezhao();
    for (int i = 0; i < static_cast<int>(m_ownFigures->count()); ++i) ownFigure(i)->tweenShowCharacter();
    endBossReplay();
}

// --- the ends -----------------------------------------------------------------------------

void JianghuFightUI::atkPlayMovieEndFunc() {
    // Rewinds the cursor so that the next fight starts with figure 0 again, even if the lineups
    // are not read anew.
    m_atkCursor = ownCount();
    SoundPlayer::playYinXiaoWithSimpleName("shengli");
    // A sweep skips the reward dialogs, which would wait for the player between fights.
    if (m_sweep) {
        getExtrewardsPlayEnd(nullptr);
        return;
    }
    FightServices::Action ok{this, engine::callfuncO(&JianghuFightUI::getExtrewardsPlayEnd), nullptr};
    // At most one detail view opens, and a card takes precedence over a fragment. Either way the
    // chain continues in getExtrewardsPlayEnd.
    if (m_cardShown && m_card)
        FightServices::showCardDetail(m_card.get(), ok);
    else if (m_fragmentShown && m_fragment)
        FightServices::showCardDetail(m_fragment.get(), ok);
    else
        getExtrewardsPlayEnd(nullptr);
}

// Returns the survivors to their resting look and leaves dead enemies alone. The speech, hidden at
// the start of the replay, comes back only in fight type 0 with an enemy still living.
void JianghuFightUI::resetFiguresAfterFight() {
    if (CharacterUI* enemy = firstLivingEnemy(); enemy && m_speak && m_fightType == 0) m_speak->setVisible(true);
    for (int i = 0; i < static_cast<int>(m_ownFigures->count()); ++i) ownFigure(i)->playAtkEndRestBianxiao();
    for (int i = 0; i < enemyCount(); ++i)
        if (!enemyFigure(i)->isDead()) enemyFigure(i)->playAtkEndRestBianxiao();
}

void JianghuFightUI::getExtrewardsPlayEnd(engine::Object* /*sender*/) {
    // The callback below may release this view, so it is held until the method returns.
    engine::RetainGuard keep(this);
    if (m_sweep) {
        resetFiguresAfterFight();
        if (m_map) m_map->hideMapZhezhao();
        m_replaying = false;
        // A sweep reports through the opener's callback; an ordinary normal round ends with the
        // play-end event after its floating text.
        callResultCallback();
        return;
    }
    TextManager* texts = TextManager::getInstance();
    const std::string message = fight_replay::rewardMessage(
        m_rewardKind, m_coinGain, m_secondGain, texts->getTextByTid("tqd_522"), texts->getTextByTid("tqd_523"));
    if (MainDialog* dialogs = RootServices::dialogHub())
        dialogs->startFloatingDialog(message, this, engine::callfuncO(&JianghuFightUI::popDialogEndFunc),
                                     kRewardSeconds);
    else
        popDialogEndFunc(nullptr);
}

void JianghuFightUI::popDialogEndFunc(engine::Object* /*sender*/) {
    engine::RetainGuard keep(this);
    resetFiguresAfterFight();
    if (m_map) m_map->hideMapZhezhao();
    postPlayEnd();
}

// Announces the end as [result, round type, fight type]. The replay flag is cleared first, so a
// listener that starts the next fight does not have it reset afterwards.
void JianghuFightUI::postPlayEnd() {
    m_replaying = false;
    WQEvent::dispatchEvent(WQEvent::create(
        FIGHTMOVIEPLAYEND, engine::Array::createWith({box(m_fightResult), box(roundType()), box(m_fightType)})));
}

void JianghuFightUI::callResultCallback() { fireFightCallback(m_resultCallback, m_resultCallback->callbackObject()); }

// Ends every fight that is not a normal round. Types other than 0 hand the result to the opener
// and show no popup; a special round opens the defeat or the reward popup, and the chain continues
// from its buttons.
void JianghuFightUI::endBossReplay() {
    engine::RetainGuard keep(this);
    if (m_fightType != 0) {
        m_replaying = false;
        callResultCallback();
        return;
    }
    m_atkCursor = ownCount();
    if (m_fightResult != 1) {
        m_replaying = false;
        // The popup is the player's to answer: the bars are free again.
        lock(false);
        m_popup.reset(FightServices::showLoseDialog(
            roundName(), {this, engine::callfuncO(&JianghuFightUI::onLoseCallback), nullptr},
            {this, engine::callfuncO(&JianghuFightUI::showPVEZhanbaoWhenLose), nullptr}));
        return;
    }
    TextManager* texts = TextManager::getInstance();
    auto* card = engine::as<UserCardInfo>(m_card.get());
    std::string text = texts->getTextByTid("tqd_516") + roundName();
    if (m_cardShown && card) {
        SysCardInfo* row = SysDataConfig::getSysCardInfo(card->getCardId());
        text += texts->getTextByTid("tqd_519") + (row ? row->getName() : "") + texts->getTextByTid("tqd_520");
    } else {
        text += texts->getTextByTid("tqd_517") + std::to_string(m_staminaGain) + texts->getTextByTid("tqd_518");
    }
    if (MainGuide* guide = RootServices::tutorial()) {
        guide->addTalkGuide(1009);
        // The card guide is held back when the fight also brought a level-up.
        if (m_cardShown && card && card->getCardId() > 30000 && !m_levelUp) guide->addGuide(1401);
    }
    // Both the flag and a real UserCardInfo are needed. Otherwise the popup takes its form without
    // a card, matching the stamina text chosen above.
    const bool withCard = m_cardShown && card;
    m_replaying = false;
    m_popup.reset(FightServices::showBossCardReward(
        withCard ? 1 : 4, withCard ? card->getUserCardId() : 0, m_coinGain, m_secondGain, text,
        {this, engine::callfuncO(&JianghuFightUI::showPVEZhanbao), nullptr},
        {this, engine::callfuncO(&JianghuFightUI::getRenwuEnd), nullptr}, dynamic_cast<WQLayer*>(getParent())));
}

// Sets up the same fight again after a defeat. The lock goes back on, the stored lineups are read
// afresh and the enemies are refilled; after kRefillReady they move in again while the own figures
// stay.
void JianghuFightUI::onLoseCallback(engine::Object* /*data*/) {
    lock(true);
    m_enemiesOnly = true;
    m_damageCarried = 0;
    readLineups();
    layout();
}

void JianghuFightUI::showPVEZhanbaoWhenLose(engine::Object* /*data*/) {
    FightServices::showZhanbao(0, 1, m_enemyData.get(), m_popup.get());
}

void JianghuFightUI::showPVEZhanbao(engine::Object* /*data*/) {
    FightServices::showZhanbao(0, 1, m_enemyData.get(), m_popup.get());
}

// The reward popup is closed before the end is announced, so it is gone when listeners move on to
// the next round.
void JianghuFightUI::getRenwuEnd(engine::Object* /*data*/) {
    engine::RetainGuard keep(this);
    FightServices::hideBossCardReward();
    postPlayEnd();
}
