/*
 * Plays a sample fight in the real fight view so that a script can follow its stages in the log.
 * Starting one clears the screen and hangs a preview layer over the main scene. That layer picks
 * the round and the enemies from its kind, hands both sides to the view as nested arrays, and then
 * moves through numbered stages in a scheduled tick. The helpers ahead of it build those arrays by
 * position, so the order of their entries matters. A weak reference lets the next start find and
 * remove a preview that is still there.
 */
#include "host/FightPreview.h"

#include "core/CJSONUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/Render.h"
#include "core/RootServices.h"
#include "data/BattleUnitInfo.h"
#include "data/SysRoundInfo.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "pve/FightArt.h"
#include "pve/JianghuFightUI.h"
#include "pve/JianghuNpcSpeakUI.h"
#include "shell/MainScene.h"
#include "shell/MainUI.h"
#include "ui/WQLayer.h"

namespace fight_preview {

namespace {

// The overload follows the argument's type: boxed(0) makes an Integer and boxed(false) a Bool, so
// literals in the packets below must be written in the type their position needs.
engine::Object* boxed(int v) { return engine::Integer::create(v); }
engine::Object* boxed(bool v) { return engine::Bool::create(v); }

// Packs one fighter in the positional layout of loadFromServer. The second entry is fixed at 1 and
// the fourth is an empty list; callers choose only the card and the three numbers.
BattleUnitInfo* unit(int cardId, int real, int lower, int upper) {
    BattleUnitInfo* u = BattleUnitInfo::create();
    u->loadFromServer(engine::Array::createWith(
        {boxed(cardId), boxed(1), boxed(real), engine::Array::create(), boxed(lower), boxed(upper)}));
    return u;
}

/// [the player's hero, a unit per hero of formation 1 (three at most)].
engine::Array* ownSide() {
    UserData* user = GlobalData::user;
    engine::Array* side = engine::Array::createWith({user->getUserZhuJiaoData()});
    engine::Array* slots =
        user->getUserFormationData() ? user->getUserFormationData()->getUserFormationData(1) : nullptr;
    // The hero already takes the first place, so a count below 4 leaves room for three units. A
    // missing formation skips the loop and gives a side of the hero alone.
    for (std::size_t i = 0; slots && i < slots->count() && side->count() < 4; ++i) {
        auto* slot = engine::as<UserFormationUnit>(slots->objectAt(i));
        // Empty slots are passed over without leaving a gap, so later units move up.
        if (!slot || slot->getHeroUserCardId() <= 0) continue;
        const int lower = slot->getAttackLower(), upper = slot->getAttackUpper();
        // The unit's value is the whole-number middle of its attack range: 101 and 200 give 150.
        side->add(unit(slot->getHeroCardId(), (lower + upper) / 2, lower, upper));
    }
    return side;
}

// Type 0 gives the ordinary round with id 1; any other value gives the round with id 3, whose own
// type is 2.
SysRoundInfo* sampleRound(int type) {
    SysRoundInfo* row = SysRoundInfo::create();
    const std::string text = type == 0 ? R"({"id": 1, "type": 0, "name": "Ferry Landing I", "speech": "Who goes there?",
        "killneed": 3, "bgPic": "fight_bg_1", "heroPic": "hero_10001"})"
                                       : R"({"id": 3, "type": 2, "name": "Ferry Landing III",
        "speech": "So you are the one they talk about.", "killneed": 1, "bgPic": "fight_bg_2", "heroPic": "hero_10003"})";
    row->loadFromJson(*CJSONUtil::FromJSONString(text));
    return row;
}

// Eleven entries read by position. A win sets the fourth to 1 and the eighth to tenth to 150, 25
// and 5; a loss leaves those four at 0.
engine::Array* result(bool won) {
    return engine::Array::createWith({boxed(false), boxed(false), boxed(false), boxed(won ? 1 : 0), boxed(0), boxed(0),
                                      boxed(-1), boxed(won ? 150 : 0), boxed(won ? 25 : 0), boxed(won ? 5 : 0),
                                      boxed(false)});
}

/// Drives one preview: waits for the figures, plays, reports the end.
class Preview : public WQLayer {
public:
    static Preview* create(const std::string& kind) {
        auto* p = new Preview();
        // The kind has to be set before the layer is initialised, because wqviewinit chooses the
        // round and the enemies by it.
        p->m_kind = kind;
        return finishCreate(p);
    }
    // The notification centre must not keep calling a layer that is gone.
    ~Preview() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

    void wqviewinit() override {
        const bool arena = m_kind == "arena";
        const int type = arena ? 1 : 0;
        // The arena has no round row, so row is null there, and each later use of it is kept to
        // the other kinds.
        SysRoundInfo* row = arena ? nullptr : sampleRound(m_kind == "normal" ? 0 : 2);
        m_view = JianghuFightUI::create(row, type);
        m_view->setRoundId(row ? row->getId() : 0);
        m_view->setRoundCount(3);
        addChild(m_view);
        engine::Array* enemies = nullptr;
        // The shape of this list depends on the kind: one unit carrying the round's id for a
        // normal fight, two card units for a boss, and for the arena a hero, base data and a
        // nested list that starts with the same hero.
        if (m_kind == "normal") {
            enemies = engine::Array::createWith({unit(row->getId(), 0, 0, 0)});
        } else if (!arena) {
            enemies = engine::Array::createWith({unit(10902, 900, 0, 0), unit(10003, 300, 0, 0)});
        } else {
            UserZhuJiaoData* hero = UserZhuJiaoData::create();
            hero->loadFromServerData(
                engine::Array::createWith({boxed(0), boxed(18), boxed(0), boxed(0), boxed(0), boxed(210), boxed(600)}));
            UserBaseData* base = UserBaseData::create();
            base->loadPacket(
                engine::Array::createWith({boxed(20002), engine::String::create("Zhao Yun"), boxed(10004), boxed(1)}));
            enemies =
                engine::Array::createWith({hero, base,
                                           engine::Array::createWith({hero, unit(10005, 400, 0, 0),
                                                                      unit(10006, 350, 0, 0), unit(-1, 500, 0, 0)})});
        }
        // Observing starts before the load, so an event sent while the view is loading is not
        // missed.
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&Preview::onFightEvent),
                                                               JianghuFightUI::FIGHTEVENT);
        // The scene is locked ahead of the load; within this class only onOpenerEnd unlocks it.
        RootServices::lockJianghuScene(true);
        m_view->startLoad(arena ? "jj_1" : row->getBgPic(), m_kind == "normal" ? 1 : 0,
                          engine::Array::createWith({enemies, ownSide()}));
        m_view->startAllMoveInStage();
        // An interval of 0 runs tick on each frame.
        schedule(&Preview::tick, 0);
    }

    void onFightEvent(engine::Object* event) {
        m_fightEvent = true;
        if (event) event->release();
    }

    void onOpenerEnd(engine::Object* /*result*/) { RootServices::lockJianghuScene(false); }

    // Stage 0 waits for the figures, 1 pauses, 2 waits for the replay to finish and 3 is the end.
    // Each change logs one line, so a script waiting on the log sees every stage once per round.
    void tick(float dt) {
        // The figures count as ready when the fight event has come, a flag not cleared again here,
        // or when the speech box is visible.
        const bool standing = m_fightEvent || (m_view->getSpeak() && m_view->getSpeak()->isVisible());
        switch (m_stage) {
            case 0:
                if (!standing) return;
                engine::log("fight preview: %s ready", m_kind.c_str());
                m_stage = 1;
                // A short pause before the strike, about eighteen ticks at thirty frames a second.
                m_wait = 0.6f;
                return;
            case 1:
                if ((m_wait -= dt) > 0) return;
                engine::log("fight preview: %s striking", m_kind.c_str());
                RootServices::lockJianghuScene(true);
                // The third argument is a loss only for boss-lost; the other three kinds replay a
                // win. The scene is locked again first, and the callback unlocks it.
                m_view->playFightMovie(false, m_kind == "normal" ? 1 : 0, result(m_kind != "boss-lost"), this,
                                       engine::callfuncO(&Preview::onOpenerEnd));
                m_stage = 2;
                return;
            case 2:
                if (m_view->isReplaying()) return;
                engine::log("fight preview: %s ended", m_kind.c_str());
                m_stage = 3;
                return;
            default:
                // Attacking again after a loss brings the enemies back.
                if (m_kind == "boss-lost" && !standing) m_stage = 0;
                return;
        }
    }

private:
    Preview() = default;
    std::string m_kind;
    JianghuFightUI* m_view = nullptr;
    bool m_fightEvent = false;
    int m_stage = 0;
    float m_wait = 0;
};

// Does not own the preview: the scene layer does, and the reference reads as null once the preview
// is destroyed.
engine::WeakRef<Preview> g_running;

}  // namespace

bool isKind(const std::string& kind) {
    return kind == "normal" || kind == "boss-won" || kind == "boss-lost" || kind == "arena";
}

// Both the main scene layer and the user data must exist, since the own side is read from the
// user. Otherwise nothing on screen is touched.
bool start(const std::string& kind) {
    WQLayer* scenes = Global::render ? Global::render->getMainScene() : nullptr;
    if (!scenes || !GlobalData::user) {
        engine::log("fight preview: no game layers yet");
        return false;
    }
    if (Preview* old = g_running.get()) old->removeFromParentAndCleanup(true);
    // As when the fight host shows: the panels and the other pages go.
    if (MainUI* hub = MainUI::current()) hub->cleanAllUI();
    if (auto* layer = dynamic_cast<MainScene*>(scenes)) layer->cleanAllScene(nullptr);
    // The exports are registered until it succeeds once; after a failure the next start tries
    // again.
    static bool registered = false;
    if (!registered) registered = FightArt::registerExports();
    Preview* preview = Preview::create(kind);
    scenes->addChild(preview, 100);
    g_running.reset(preview);
    return true;
}

}  // namespace fight_preview
