#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/RetainPtr.h"
#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

namespace engine {
class Armature;
class Array;
enum class MovementEventType;
}  // namespace engine
class WQImage;
class WQLabel;

/// The pieces of the catch-the-ingots screen: start screen, countdown, boat, waves, floating
/// numbers, the two catch effects, the info bar and the result popup. Every animation but the
/// waves and the numbers is a movement of the armature "laojin".
namespace jieyuanbao {

inline constexpr const char* ARMATURE = "laojin";
inline constexpr const char* EXPORT_JSON = "animate/jieyuanbao/laojin.ExportJson";
inline constexpr const char* SHEET = "jieyuanbao";

/// A one-shot callback (target, selector) that runs at most once.
class OnceCallback {
public:
    void set(engine::Object* target, engine::SelCallFuncO selector);
    void run();

private:
    engine::WeakRef<engine::Object> m_target;
    engine::SelCallFuncO m_selector = nullptr;
};

/// The armature "laojin" playing `movement` at the as3 origin of `parent`; null (logged) without it.
engine::Armature* playLaojin(WQLayer* parent, const std::string& movement, int loop);

class StartUI : public WQLayer {
public:
    static StartUI* create(engine::Object* target, engine::SelCallFuncO selector);
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onEnter() override;
    /// The logo's tap.
    void tapLogo();
    [[nodiscard]] WQImage* getLogo() const { return m_logo; }

private:
    StartUI() = default;
    OnceCallback m_done;
    WQImage* m_logo = nullptr;
};

class DaoJiShiUI : public WQLayer {
public:
    static DaoJiShiUI* create(engine::Object* target, engine::SelCallFuncO selector);
    void onMovement(engine::Armature* armature, engine::MovementEventType type, const std::string& name);
    /// What the end of the movement does.
    void finish() { m_done.run(); }
    void onNoArmature(float /*dt*/) { finish(); }

private:
    DaoJiShiUI() = default;
    OnceCallback m_done;
};

class ChuanUI : public WQLayer {
public:
    static ChuanUI* create();
    void heichuan() {}
};

class ChuDianUI : public WQLayer {
public:
    static ChuDianUI* create(ChuanUI* boat);
};

class LangHuaUI : public WQLayer {
public:
    struct Row {
        const char* name;
        float height, width;
        bool rightAligned;
        float bob, sway;
    };
    static LangHuaUI* create(const std::string& name);
    /// The table's row of `name`; a zero row for another name.
    [[nodiscard]] static Row rowOf(const std::string& name);
    [[nodiscard]] float getTrueHeight() const { return m_row.height; }
    [[nodiscard]] float getTrueWidth() const { return m_row.width; }
    [[nodiscard]] WQImage* getPicture() const { return m_picture; }
    /// The holder the picture sways with.
    [[nodiscard]] WQLayer* getSwayHolder() const { return m_sway; }
    [[nodiscard]] const Row& getRow() const { return m_row; }

private:
    LangHuaUI() = default;
    Row m_row{"", 0, 0, false, 0, 0};
    WQLayer* m_sway = nullptr;
    WQImage* m_picture = nullptr;
};

/// An effect that plays once at a point and removes its armature.
class EffectUI : public WQLayer {
public:
    void play(const char* movement, float x, float y);
    void onMovement(engine::Armature* armature, engine::MovementEventType type, const std::string& name);
};
class GoodUI : public EffectUI {
public:
    static GoodUI* create();
    void piao(float x, float y) { play("good", x, y); }
};
class BoomUI : public EffectUI {
public:
    static BoomUI* create();
    void bao(float x, float y) { play("zhadan", x, y); }
};

class PiaoZiUI : public WQLayer {
public:
    static PiaoZiUI* create(int number);
    /// Rises to as3 y 560 in 0.3 s, then leaves its parent.
    void piao();
    /// The frame names, sign first.
    [[nodiscard]] const std::vector<std::string>& getFrames() const { return m_frames; }

private:
    PiaoZiUI() = default;
    std::vector<std::string> m_frames;
};

class XinXiUI : public WQLayer {
public:
    static XinXiUI* create();
    void wqviewinit() override;
    void updateYuanBao(int n);
    void updateTongQian(int n);
    void updateJiFen(int n);
    void updateShengMing(int n);
    void updateShengYuShiJian(int n);
    [[nodiscard]] int getYuanBao() const { return m_ingots; }
    [[nodiscard]] int getTongQian() const { return m_coins; }
    [[nodiscard]] int getJiFen() const { return m_score; }
    [[nodiscard]] int getShengMing() const { return m_lives; }
    [[nodiscard]] int getShengYuShiJian() const { return m_secondsLeft; }
    [[nodiscard]] WQLabel* getValueLabel(int row) const { return m_values[static_cast<std::size_t>(row)]; }

private:
    XinXiUI() = default;
    void redraw();
    int m_ingots = 0, m_coins = 0, m_score = 0, m_secondsLeft = 50, m_lives = 3, m_maxLives = 3;
    std::array<WQLabel*, 5> m_values{};
};

class JiangLiTuBiaoUI : public WQLayer {
public:
    static JiangLiTuBiaoUI* create(const std::string& icon, const std::string& caption);
};

class JiangLiUI : public WQLayer {
public:
    static constexpr const char* TUICHU = "JiangLiUI_tuichu";
    /// [ingots, coins, score].
    static JiangLiUI* create(engine::Array* result);
    void onOk(engine::Object* sender, engine::ControlEvents event);
    [[nodiscard]] engine::Array* getResult() const { return m_result.get(); }

private:
    JiangLiUI() = default;
    RetainPtr<engine::Array> m_result;
};

}  // namespace jieyuanbao
