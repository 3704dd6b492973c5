#pragma once

#include <array>
#include <string>

#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class UserCardInfo;
class WQImage;

namespace engine {
class Array;
}

/// One light ball of the enhancement animation: a glow and a flash centred on its position;
/// `play` hides it after 0.5 s.
class QiangHuaGuangQiu : public WQLayer {
public:
    static QiangHuaGuangQiu* create();
    void wqviewinit() override;
    void play();

private:
    QiangHuaGuangQiu() = default;
    void hideSelf(float dt);
};

/// The animation after a successful upgade or rebirth: 0.25 s after `play`, a light ball
/// flies from each consumed card's cell to the target card in 0.5 s. The screen removes it.
class QiangHuaEffectUI : public WQLayer {
public:
    static constexpr const char* QIANGHUA = "qianghua";
    static constexpr const char* ZHUANSHENG = "zhuansheng";
    /// Centres of the material cells, the target card, the copy slot and the pill slot (as3).
    static constexpr std::array<engine::Point, 8> kPoints = {
        {{105, 660}, {213, 660}, {320, 660}, {430, 660}, {537, 660}, {228, 528}, {130, 665}, {432, 665}}};
    static constexpr int kMaxBalls = 5;

    /// `consumed`: for "qianghua" the consumed materials' card rows, for "zhuansheng"
    /// [copy element, pill element] (retained; may be null). Autoreleased.
    static QiangHuaEffectUI* create(const std::string& mode, engine::Array* consumed, UserCardInfo* target);
    ~QiangHuaEffectUI() override;

    /// Starts the animation of the mode; any other mode plays nothing.
    void play();
    /// The balls that will fly (or flew) for the mode and the consumed cards.
    [[nodiscard]] static int ballCount(const std::string& mode, const engine::Array* consumed);
    [[nodiscard]] const std::string& getMode() const { return m_mode; }
    [[nodiscard]] int ballsLaunched() const { return m_launched; }

private:
    QiangHuaEffectUI() = default;
    void qianghuaHouXuDongHua(float dt);
    void zhuanshengHouXuDongHua(float dt);
    void launch(const engine::Point& from);

    std::string m_mode;
    engine::Array* m_consumed = nullptr;
    UserCardInfo* m_target = nullptr;
    int m_launched = 0;
};
