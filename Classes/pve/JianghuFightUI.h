#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/base/Object.h"
#include "engine/scene/Geometry.h"
#include "ui/WQLayer.h"

class CharacterUI;
class JianghuMagicSpUI;
class JianghuMapUI;
class JianghuNpcSpeakUI;
class JianghuTotalShanghaiUI;
class JianghuZimu;
class SysRoundInfo;
class UserBaseData;
class UserZhuJiaoData;
class WQCallbackContainer;

namespace engine {
class Array;
}

/// The fight view: the battlefield, the own figures at the bottom and the enemies at the top,
/// their entrance, and the replay of a result the server has decided (a normal PvE round: all
/// heroes strike the one group; every other fight: each own figure strikes once and what is
/// left of a killing hit goes on to the next enemy). It ends in the reward float, a card
/// reward, the lost-fight popup, "fightMoviePlayEnd" or the opener's callback.
///
/// Line-ups: [enemy side, own side]. Own side: [the player's hero record, units...]; enemy
/// side: units (fight types 0, 2, 4) or [opponent hero, opponent base record, [opponent hero,
/// units...]] (types 1, 3). Result array: [card shown, fragment shown, level-up, result, card,
/// fragment, reward kind, coin gain, second gain, stamina gain, sweep].
class JianghuFightUI : public WQLayer {
public:
    static constexpr const char* JIANGHU_DATA_INITOK = "jianghudatainitOKEvent";
    static constexpr const char* FIGHTMOVIEPLAYEND = "fightMoviePlayEnd";
    static constexpr const char* FIGHTEVENT = "fightEvent";
    static constexpr float kRefillStep = 0.04f;
    static constexpr float kRefillReady = 0.2f;
    static constexpr float kRewardSeconds = 0.5f;
    /// The y of the point an attacker strikes at.
    static constexpr float kStrikeY = 805;

    static JianghuFightUI* create(SysRoundInfo* round, int fightType);
    ~JianghuFightUI() override;
    void wqviewinit() override;

    void startLoad(const std::string& picture, int killProgress, engine::Array* lineups);
    void startNextRound(SysRoundInfo* round, int killProgress, engine::Array* lineups);
    void startLianwuNextRound(engine::Array* lineups);
    void startAllMoveInStage();
    void playFightMovie(bool rewardShown, int killProgress, engine::Array* result, engine::Object* target,
                        engine::SelCallFuncO selector);
    void resetNpc();
    void resNpcCharacter();
    void setRoundId(int id) { m_roundId = id; }
    void setRoundCount(int count) { m_roundCount = count; }
    void setFightType(int type) { m_fightType = type; }

    /// The figure data of own entry `index` (the player's hero record or a unit).
    [[nodiscard]] static engine::Array* ownFigureData(int index, engine::Object* entry);
    /// The figure data of enemy entry `index` of `count` in a fight of `fightType`.
    [[nodiscard]] engine::Array* enemyFigureData(int index, engine::Object* entry, int count) const;
    [[nodiscard]] static engine::Array* fillerData(int fightType, int index);
    /// The value an own figure strikes with, and the maximum its grade is measured against.
    [[nodiscard]] int attackValue(int ownIndex) const;
    [[nodiscard]] int attackMaximum(int ownIndex) const;

    [[nodiscard]] int getFightType() const { return m_fightType; }
    [[nodiscard]] int getFightResult() const { return m_fightResult; }
    [[nodiscard]] int getAtkCursor() const { return m_atkCursor; }
    [[nodiscard]] int getDamageTotal() const { return m_damageTotal; }
    [[nodiscard]] int getBalanceStage() const { return m_balanceStage; }
    [[nodiscard]] engine::Array* getOwnFigures() const { return m_ownFigures.get(); }
    [[nodiscard]] engine::Array* getEnemyFigures() const { return m_enemyFigures.get(); }
    [[nodiscard]] engine::Array* getEnemyData() const { return m_enemyData.get(); }
    [[nodiscard]] JianghuMapUI* getMap() const { return m_map; }
    [[nodiscard]] JianghuZimu* getZimu() const { return m_zimu; }
    [[nodiscard]] JianghuNpcSpeakUI* getSpeak() const { return m_speak; }
    [[nodiscard]] JianghuMagicSpUI* getMagic() const { return m_magic; }
    [[nodiscard]] JianghuTotalShanghaiUI* getTotal() const { return m_total; }
    [[nodiscard]] CharacterUI* ownFigure(int index) const;
    [[nodiscard]] CharacterUI* enemyFigure(int index) const;
    [[nodiscard]] bool isReplaying() const { return m_replaying; }

    // Steps of the chain, called back by the figures and overlays.
    void playHeroAtkMovie(engine::Object* sender);
    void singleAtkEndFunc(engine::Object* sender);
    void singleDefEndFunc(engine::Object* sender);
    void checkAlive(engine::Object* sender);
    void fightBalanceCallBack(engine::Object* sender);
    void showTotalShanghaiEnd(engine::Object* kind);
    void afterWalkBackNext(engine::Object* sender);
    void afterWalkBackEnd(engine::Object* sender);
    void getExtrewardsPlayEnd(engine::Object* sender);
    void popDialogEndFunc(engine::Object* sender);
    void onLoseCallback(engine::Object* data);
    void showPVEZhanbaoWhenLose(engine::Object* data);
    void showPVEZhanbao(engine::Object* data);
    void getRenwuEnd(engine::Object* data);
    void playRoundTextMovie(engine::Object* which);
    void onTiaozhanBossMoveEnd(engine::Object* sender);
    void releaseLock(engine::Object* sender);
    void afterMapSlide(engine::Object* sender);

private:
    JianghuFightUI() = default;
    static void onFigureMoved(engine::Object* owner, bool last, int kind);
    void loadFightData();
    void readLineups();
    void layout();
    void changeNpcCharacterForNextFight();
    void readyStep(float dt);
    void ready();
    void heroMoveIn();
    void npcMoveIn();
    void singleMoveInEndFunc(bool last, int kind);
    void warnAndBossCaption();
    void playHero_BossAtkMovie();
    void bossNpcDef();
    void fightBalance();
    void bossFightBalanceCallBack(int stage);
    void showTotalShanghai(int kind);
    void atkPlayMovieEndFunc();
    void endBossReplay();
    void resetFiguresAfterFight();
    void callResultCallback();
    void postPlayEnd();
    [[nodiscard]] bool isSpecialRound() const;
    [[nodiscard]] bool isNormalRound() const;
    [[nodiscard]] int ownCount() const;
    [[nodiscard]] int enemyCount() const;
    [[nodiscard]] int attacker() const;
    [[nodiscard]] CharacterUI* firstLivingEnemy() const;
    [[nodiscard]] int roundType() const;
    [[nodiscard]] std::string roundName() const;

    JianghuMapUI* m_map = nullptr;
    RetainPtr<engine::Array> m_ownData;
    RetainPtr<engine::Array> m_enemyData;
    RetainPtr<engine::Array> m_ownFigures;
    RetainPtr<engine::Array> m_enemyFigures;
    int m_atkCursor = 0;
    int m_moveInCounter = 0;
    JianghuZimu* m_zimu = nullptr;
    bool m_sweep = false;
    bool m_rewardShown = false;
    int m_killProgress = 0;
    bool m_levelUp = false;
    int m_fightResult = -1;
    RetainPtr<engine::Object> m_card;
    RetainPtr<engine::Object> m_fragment;
    int m_rewardKind = 0;
    int m_coinGain = 0;
    int m_secondGain = 0;
    int m_staminaGain = 0;
    int m_defenderIndex = 0;
    int m_damageCarried = 0;
    int m_damageTotal = 0;
    int m_balanceStage = -1;
    bool m_decided = false;
    JianghuMagicSpUI* m_magic = nullptr;
    JianghuTotalShanghaiUI* m_total = nullptr;
    RetainPtr<UserZhuJiaoData> m_opponentHero;
    RetainPtr<UserBaseData> m_opponentBase;
    JianghuNpcSpeakUI* m_speak = nullptr;
    bool m_cardShown = false;
    bool m_fragmentShown = false;
    RetainPtr<SysRoundInfo> m_round;
    int m_fightType = 0;
    int m_roundId = 0;
    int m_roundCount = 0;
    bool m_enemiesOnly = false;
    RetainPtr<engine::Array> m_lineups;
    std::string m_picture;
    WQCallbackContainer* m_resultCallback = nullptr;
    engine::WeakRef<WQLayer> m_popup;  // the lost-fight popup or the card reward
    bool m_replaying = false;
    WQLayer* m_labels = nullptr;  // the figures' names and bars, over every figure
};
