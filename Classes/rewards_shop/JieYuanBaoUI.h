#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/RetainPtr.h"
#include "engine/base/Array.h"
#include "rewards_shop/JieYuanBaoViews.h"
#include "ui/WQLayer.h"

class UserJieYuanBaoDiaoLuoInfo;
class WQImage;

/// One falling drop.
class DiaoLuoUI : public WQLayer {
public:
    static DiaoLuoUI* create(UserJieYuanBaoDiaoLuoInfo* drop, float endY);
    /// Falls to the end line in `seconds`, then 200 further and hides.
    void diaoluo(float seconds);
    /// The picture's box around the drop's as3 position.
    [[nodiscard]] engine::Rect getHitTestBounds() const;
    [[nodiscard]] UserJieYuanBaoDiaoLuoInfo* getDrop() const { return m_drop.get(); }
    [[nodiscard]] float getFallSeconds() const { return m_fallSeconds; }

private:
    DiaoLuoUI() = default;
    RetainPtr<UserJieYuanBaoDiaoLuoInfo> m_drop;
    WQImage* m_picture = nullptr;
    float m_endY = 0;
    float m_fallSeconds = 0;
};

/// The background, steering the boat and its marker along x.
class TouchBgUI : public WQLayer {
public:
    static TouchBgUI* create();
    void setSteered(engine::Node* boat, engine::Node* marker);
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void steerTo(float x);

private:
    TouchBgUI() = default;
    engine::Node* m_boat = nullptr;
    engine::Node* m_marker = nullptr;
};

/// The 50-second catch-the-ingots game.
class JieYuanBaoUI : public WQLayer {
public:
    static constexpr const char* YICHANGGUANBI = "JieYuanBaoUI_yichangguanbi";
    static constexpr int kTickMs = 100;
    static constexpr int kGameMs = 50000;
    static constexpr int kTicks = kGameMs / kTickMs;
    static constexpr float kBoatLine = 820;
    static constexpr float kMinFall = 0.1f;
    static constexpr int kSettledCode = 200001;
    enum class State { Loading, Start, Countdown, Running, Settling, Result, Closed };

    /// Uniform in [0, 1); tests give their own seeded source.
    using Random = std::function<double()>;
    static void setRandom(Random random);
    static double random();

    static JieYuanBaoUI* create(engine::Array* rows);
    ~JieYuanBaoUI() override;

    // The preparation steps, pure over their inputs.
    static void shuffleInto(engine::Array* from, engine::Array* to);
    /// Bomb due times in ms for n bombs (none for n < 1).
    static std::vector<int> bombTimes(int n);
    /// Coin-and-ingot due times in ms for n drops.
    static std::vector<int> dropTimes(int n);

    void onSheet(engine::Object* path);
    void onStart(engine::Object* unused);
    void onCountdownEnd(engine::Object* unused);
    void tick(float dt);
    void speedUp(float dt);
    void checkCatch(float dt);
    void endGame();
    void onBalance(engine::Object* data);
    void onTimeout(engine::Object* command);

    [[nodiscard]] State getState() const { return m_state; }
    [[nodiscard]] int getTickCount() const { return m_tick; }
    [[nodiscard]] const std::vector<int>& getBombSchedule() const { return m_bombTicks; }
    [[nodiscard]] const std::vector<int>& getDropSchedule() const { return m_dropTicks; }
    /// The bomb drops and the coin-and-ingot drops (UserJieYuanBaoDiaoLuoInfo), in schedule order.
    [[nodiscard]] engine::Array* getBombs() const { return m_bombs.get(); }
    [[nodiscard]] engine::Array* getDrops() const { return m_drops.get(); }
    [[nodiscard]] engine::Array* getFalling() const { return m_falling.get(); }
    [[nodiscard]] jieyuanbao::XinXiUI* getInfo() const { return m_info; }
    [[nodiscard]] engine::Node* getBoat() const { return m_boat; }
    [[nodiscard]] TouchBgUI* getTouchBg() const { return m_bg; }
    [[nodiscard]] jieyuanbao::StartUI* getStartScreen() const { return m_start; }
    [[nodiscard]] jieyuanbao::DaoJiShiUI* getCountdown() const { return m_countdown; }
    [[nodiscard]] jieyuanbao::JiangLiUI* getResult() const { return m_result; }
    [[nodiscard]] int getSettlements() const { return m_settlements; }
    [[nodiscard]] engine::Rect getCatchRect() const;
    /// Releases one drop at as3 x (tests place it).
    DiaoLuoUI* releaseDrop(UserJieYuanBaoDiaoLuoInfo* drop, float x);

private:
    JieYuanBaoUI() = default;
    void prepare();
    void buildView();
    void catchDrop(UserJieYuanBaoDiaoLuoInfo* drop);
    void endAbnormally();

    RetainPtr<engine::Array> m_rows;
    RetainPtr<engine::Array> m_bombs, m_drops;
    std::vector<int> m_bombTicks, m_dropTicks;
    int m_tick = 0;
    int m_untilSecond = 10;
    int m_settlements = 0;
    State m_state = State::Loading;
    RetainPtr<engine::Array> m_falling;
    WQLayer* m_dropLayer = nullptr;
    TouchBgUI* m_bg = nullptr;
    jieyuanbao::ChuanUI* m_boat = nullptr;
    jieyuanbao::ChuDianUI* m_marker = nullptr;
    jieyuanbao::XinXiUI* m_info = nullptr;
    jieyuanbao::StartUI* m_start = nullptr;
    jieyuanbao::DaoJiShiUI* m_countdown = nullptr;
    jieyuanbao::JiangLiUI* m_result = nullptr;
    jieyuanbao::GoodUI* m_good = nullptr;
    jieyuanbao::BoomUI* m_boom = nullptr;
};

/// The mini-game layer of the root scene: hosts the running game and calls its opener back
/// once when the game closes.
class MainLiteApp : public WQLayer {
public:
    static MainLiteApp* create();
    ~MainLiteApp() override;
    void wqviewinit() override;
    void showJieYuanBao(engine::Array* rows, engine::Object* target, engine::SelCallFuncO callback);
    void hideJieYuanBao();
    void tuichuJieYuanBao(engine::Object* result);
    void yichangguanbiJieYuanBao(engine::Object* unused);
    [[nodiscard]] JieYuanBaoUI* getGame() const { return m_game; }

private:
    MainLiteApp() = default;
    void close();
    JieYuanBaoUI* m_game = nullptr;
    jieyuanbao::OnceCallback m_callback;
};
