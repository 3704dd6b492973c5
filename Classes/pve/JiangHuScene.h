#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/HashMap.h"
#include "data/RetainPtr.h"
#include "engine/base/Object.h"
#include "pve/PveRules.h"
#include "ui/WQLayer.h"

class JianghuBackBarUI;
class JianghuFightUI;
class JianghuStateBarUI;
class PveDataLoader;
class ResLoader;
class SysLocalInfo;
class SysRoundInfo;
class SysSceneInfo;
class UserBaseData;
class UserZhuJiaoData;
class WQCallbackContainer;

namespace engine {
class Array;
}

/// The layer every fight of the game is shown in. Fight types: 0 a PvE round of the
/// adventure map (the host reports each fight, applies the server's answer and goes on by
/// itself), 1 arena, 2 tower boss, 3 duel, snatching and courtship, 4 training-ground boss
/// (the outcome comes with the fight data and goes back to the opener's callback as
/// [result, extra]).
///
/// `setData` gathers what the fight needs (the adventure's rows, the sprite sheets and the
/// fight's skeletal animations, the fight data) and builds the fight view, which posts
/// "jianghudatainitOKEvent" when its figures are in; the opener attaches the host then. A
/// fight data request that fails, or cannot be sent, posts FIGHT_DATA_FAILED after its
/// floating text and frees the fight controls, so that no opener waits under its mask.
class JiangHuScene : public WQLayer {
public:
    static constexpr const char* FIGHT_DATA_FAILED = "JiangHuScene.fightDataFailed";
    static constexpr const char* LOAD_FIGHT_DATA = "JH.LOAD_FIGHT_DATA";
    static constexpr const char* ATK_ENEMY = "PVE.ATK_ENEMY";
    static constexpr const char* ATK_ENEMY_AUTO = "PVE.ATK_ENEMY_AUTO";
    static constexpr int kTimeout = 20;

    static JiangHuScene* create();
    ~JiangHuScene() override;
    void wqviewinit() override;

    /// Starts a fight (see the class comment); `extra` comes back in the callback.
    void setData(int type, engine::Array* data, engine::Object* target = nullptr,
                 engine::SelCallFuncO selector = nullptr, engine::Object* extra = nullptr, bool continueRound = false);
    /// Jumps to another scene of the current location, at its first round.
    void changeSceneFunc(int sceneId);

    /// The source of the real values of units made locally (tests fix it); null restores
    /// lrand48() x 2^-31.
    static void setRandomSource(pve_rules::RandomSource source);

    // Reply handlers and callbacks.
    void onFightDataHandle(engine::Object* reply);
    void onFightWinHandle(engine::Object* reply);
    void onFightLoseHandle(engine::Object* reply);
    void onAuto_yijibishFightWinHandle(engine::Object* reply);
    void yijibishaCallBack(engine::Object* data);
    void closeYijibishaCallBack(engine::Object* data);
    void onFightResultHandleCallBack(engine::Object* data);
    void upgradCallBackFunc(engine::Object* data);
    void onRes_LoadComplete(engine::Object* data);
    void onLocationRows(HashMap* rows);
    void onSceneRows(HashMap* rows);
    void onRoundRows(HashMap* rows);

    /// The own side as the fight view takes it: [the player's hero, units...].
    [[nodiscard]] engine::Array* makeOwnSide(engine::Array* replyUnits) const;
    /// The current round row, or null.
    [[nodiscard]] SysRoundInfo* currentRound() const;
    /// [chapter, location, scene, round, kill progress] of the host.
    [[nodiscard]] pve_rules::Position getPosition() const;

    [[nodiscard]] int getFightType() const { return m_fightType; }
    [[nodiscard]] int getFightResult() const { return m_fightResult; }
    [[nodiscard]] float getRewardMultiple() const { return m_rewardMultiple; }
    [[nodiscard]] engine::Array* getPositionArray() const { return m_position.get(); }
    [[nodiscard]] engine::Array* getLineups() const { return m_lineups.get(); }
    [[nodiscard]] engine::Array* getSweepLines() const { return m_sweepLines.get(); }
    [[nodiscard]] JianghuFightUI* getFightView() const { return m_fightView; }
    [[nodiscard]] JianghuStateBarUI* getStateBar() const { return m_stateBar.get(); }
    [[nodiscard]] JianghuBackBarUI* getBackBar() const { return m_backBar.get(); }
    [[nodiscard]] HashMap* getSceneRows() const { return m_sceneRows.get(); }
    [[nodiscard]] HashMap* getRoundRows() const { return m_roundRows.get(); }
    [[nodiscard]] bool isLevelUp() const { return m_levelUp; }
    [[nodiscard]] int getLevelBefore() const { return m_levelBefore; }

private:
    JiangHuScene() = default;
    void loadPveRows();
    void loadResources();
    void registerAnimations();
    void initJianghuSceneUI();
    void afterLevelUpStep();
    void attachStateBar(bool levelUp);
    void attachBackBar();
    void requestFightData(int id);
    void fightDataFailed();
    void onFightEvent(engine::Object* event);
    void onYijibisha(engine::Object* event);
    void onFightMoviePlayEnd(engine::Object* event);
    void reportFight();
    void sendReport(int result);
    void onFightResultHandle();
    void rerunAfterFight(bool nextRound, bool releaseLock);
    void rebuildPosition();
    void advance(int fights);
    /// Applies one reward [flag, kind, coin change, second gain, exp, item]; the kind, or -1
    /// when it brings nothing.
    int applyReward(engine::Array* reward, int& coinGain, int& secondGain, RetainPtr<engine::Object>& item);
    void refused(int code);
    [[nodiscard]] engine::Array* normalLineups() const;
    [[nodiscard]] engine::Array* barData() const;
    [[nodiscard]] int roundCount() const { return m_roundRows ? m_roundRows->size() : 0; }
    [[nodiscard]] bool isSpecialRound() const;

    WQCallbackContainer* m_resultCallback = nullptr;
    int m_textureIndex = 0;
    int m_fightType = 0;
    RetainPtr<engine::Array> m_position;
    int m_chapter = 0;
    int m_location = 0;
    int m_scene = 0;
    int m_round = 0;
    int m_killProgress = 0;
    float m_rewardMultiple = 1;
    RetainPtr<SysLocalInfo> m_locationRow;
    RetainPtr<HashMap> m_sceneRows;
    RetainPtr<HashMap> m_roundRows;
    int m_fightResult = 0;
    JianghuFightUI* m_fightView = nullptr;
    RetainPtr<engine::Array> m_lineups;
    RetainPtr<engine::Array> m_staminaPacket;
    RetainPtr<engine::Array> m_rewardPacket;
    RetainPtr<engine::Array> m_extraPacket;
    int m_levelBefore = 0;
    RetainPtr<engine::Array> m_expPacket;
    bool m_levelUp = false;
    bool m_sheetsLoaded = false;
    bool m_animationsRegistered = false;
    int m_bossIdAsked = 0;
    bool m_nextRound = false;
    bool m_reloadLocation = true;
    bool m_specialPending = false;
    RetainPtr<engine::Array> m_ownUnits;
    RetainPtr<engine::Array> m_enemyUnits;
    std::unique_ptr<PveDataLoader> m_loader;
    bool m_takeNewPosition = true;
    int m_bossId = 0;
    int m_opponentId = 0;
    RetainPtr<UserZhuJiaoData> m_opponentHero;
    RetainPtr<UserBaseData> m_opponentBase;
    RetainPtr<engine::Array> m_sweepLines;
    bool m_continue = false;
    RetainPtr<ResLoader> m_resLoader;
    std::vector<std::string> m_sheetGroups;
    // The bars of PvE rounds and training-ground fights.
    RetainPtr<JianghuBackBarUI> m_backBar;
    RetainPtr<JianghuStateBarUI> m_stateBar;
    bool m_backBarAttached = false;
    bool m_stateBarAttached = false;
    // A special round's result goes to the server once; attacking again asks anew.
    bool m_fightDataSpent = false;
    bool m_reportAfterData = false;
};
