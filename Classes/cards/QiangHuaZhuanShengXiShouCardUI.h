#pragma once

#include <string>

#include "ui/WQLayer.h"

class BaseCardSlot;
class UserCardInfo;
class WQImage;
class WQLabel;

namespace engine {
class Array;
}

/// The rebirth tab's copy slot: the copies of the target chosen so far against the copies the
/// rebirth takes; a tap asks for copies ("QiangHuaZhuanShengXiShouCardUI_XUANZE_ZHUANSHENGCARD"
/// [target card, chosen copies]).
class QiangHuaZhuanShengXiShouCardUI : public WQLayer {
public:
    static inline const std::string XUANZE_ZHUANSHENGCARD = "QiangHuaZhuanShengXiShouCardUI_XUANZE_ZHUANSHENGCARD";
    static constexpr float kWidth = 175;
    static constexpr float kHeight = 95;

    /// For the owned card `targetId` and the chosen copies (boxed user card ids; null or the
    /// null marker: none). Autoreleased.
    static QiangHuaZhuanShengXiShouCardUI* create(int targetId, engine::Object* chosen);
    ~QiangHuaZhuanShengXiShouCardUI() override;
    void wqviewinit() override;

    [[nodiscard]] int getChosenCount() const { return m_chosenCount; }
    [[nodiscard]] int getNeeded() const { return m_needed; }
    [[nodiscard]] engine::Array* getChosen() const { return m_chosen; }
    [[nodiscard]] UserCardInfo* getTarget() const { return m_target; }
    [[nodiscard]] WQLabel* getCountLabel() const { return m_countLabel; }
    void tapped(engine::Object* sender);

private:
    QiangHuaZhuanShengXiShouCardUI() = default;

    int m_chosenCount = 0;
    int m_needed = 0;
    engine::Array* m_chosen = nullptr;
    UserCardInfo* m_target = nullptr;
    BaseCardSlot* m_icon = nullptr;
    int m_targetId = 0;
    WQLabel* m_nameLabel = nullptr;
    WQLabel* m_countLabel = nullptr;
    WQImage* m_sameCard = nullptr;
};
