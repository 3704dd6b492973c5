#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"

namespace engine {
class Dictionary;
}
class SysBiWuJieGuo;
class UserRankInfo;
class WQButton;
class WQLabel;

/// The preview before a duel or a snatch: both names, what a victory and a defeat would
/// bring, and the attack and close buttons. It sends nothing: its buttons post events from
/// itself, and the screen that opened it acts on them.
class BiWuJieGuoYuLanUI : public PopUI {
public:
    /// [opponent record, estimate].
    static inline const std::string JINGONG = "BiWuJieGuoYuLanUI_jingong";
    /// Nothing (the close button) or [] (the frame's close button).
    static inline const std::string CLOSE = "BiWuJieGuoYuLanUI_close";

    /// `mode` "biwu" or "duojing"; `extra` may hold "suipianname" (the fragment's name).
    static BiWuJieGuoYuLanUI* create(UserRankInfo* opponent, const std::string& mode, engine::Dictionary* extra);
    ~BiWuJieGuoYuLanUI() override;
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;

    void onAttack(engine::Object* sender, engine::ControlEvents event);
    void onClose(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] UserRankInfo* getOpponent() const { return m_opponent.get(); }
    [[nodiscard]] const std::string& getMode() const { return m_mode; }
    /// The estimate shown (made when the view is built).
    [[nodiscard]] SysBiWuJieGuo* getEstimate() const { return m_estimate.get(); }
    [[nodiscard]] WQButton* getAttackButton() const { return m_attack; }
    [[nodiscard]] WQLabel* getModeLine() const { return m_modeLine; }
    [[nodiscard]] WQLabel* getWinCoinsLabel() const { return m_winCoins; }
    [[nodiscard]] WQLabel* getLoseCoinsLabel() const { return m_loseCoins; }

private:
    BiWuJieGuoYuLanUI() = default;
    /// An icon at (x, y) with `text` right of it; returns the label.
    WQLabel* addAmount(const char* icon, float x, float y, const std::string& text);
    void addHeader(const char* tid, float y);

    RetainPtr<UserRankInfo> m_opponent;
    RetainPtr<engine::Dictionary> m_extra;
    RetainPtr<SysBiWuJieGuo> m_estimate;
    std::string m_mode;
    WQButton* m_attack = nullptr;
    WQButton* m_close = nullptr;
    WQLabel* m_modeLine = nullptr;
    WQLabel* m_winCoins = nullptr;
    WQLabel* m_loseCoins = nullptr;
};
