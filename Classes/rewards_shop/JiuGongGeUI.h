#pragma once

#include <array>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "rewards_shop/JiuGongGeRules.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
}
class JiuGongGeItemUI;
class MaskImage;
class WQButton;
class WQLabel;

/// The nine-grid lottery page: nine cards face up for a limited time; a paid draw runs a light
/// over the grid to the card the server picked ("JIUGONGGE.CHOUKA"), a tap stops it on the
/// cell it is on, and the drawn card is confirmed ("JIUGONGGE.CHOUKA_QUEDING"); a paid flip
/// deals new cards ("JIUGONGGE.FANPAI").
class JiuGongGeUI : public WQLayer {
public:
    static constexpr const char* EXPORT = "animate/chouka/chouka.ExportJson";
    static constexpr int kTimeout = 20;
    static constexpr float kStepSeconds = 0.5f;
    static constexpr int kStepsBeforeNearSearch = 3;
    static constexpr int kMaskPriority = -128;

    static JiuGongGeUI* create();
    ~JiuGongGeUI() override;
    void wqviewinit() override;
    void onExit() override;

    /// The random source of the light's choices (tests seed it); lrand48 by default.
    static void setRandom(jiugongge_rules::Random random);

    void onButton(engine::Object* sender, engine::ControlEvents event);
    void onData(engine::Object* data);
    void onFlip(engine::Object* data);
    void onDraw(engine::Object* data);
    void onConfirm(engine::Object* data);
    void onCountdown(float dt);
    void onStep(float dt);
    void onNearFound(float dt);
    void onSelected(engine::Object* event);
    void onMaskTouched(engine::Object* event);

    [[nodiscard]] const std::array<JiuGongGeItemUI*, jiugongge_rules::kCells>& getItems() const { return m_items; }
    /// The item of cell number `cell`, or null.
    [[nodiscard]] JiuGongGeItemUI* itemOfCell(int cell) const;
    [[nodiscard]] int getCurrentCell() const { return m_current; }
    [[nodiscard]] int getTarget() const { return m_target; }
    [[nodiscard]] int getSeconds() const { return m_seconds; }
    [[nodiscard]] int getStepCount() const { return m_steps; }
    [[nodiscard]] bool isStepping() const { return m_stepping; }
    [[nodiscard]] MaskImage* getMask() const { return m_mask; }
    [[nodiscard]] WQButton* getDrawButton() const { return m_draw; }
    [[nodiscard]] WQButton* getFlipButton() const { return m_flip; }
    [[nodiscard]] WQLabel* getCountdown() const { return m_countdown; }

private:
    JiuGongGeUI() = default;
    void send(const char* command, engine::Array* params, engine::SelCallFuncO selector);
    /// Lays the cards (server arrays, by cell number) out in screen order.
    void showFanPaiHandler(engine::Array* cards, bool growIn);
    void showshowKongPai();
    void clearGrid();
    void startCountdown();
    void stopCountdown();
    void setCosts();
    [[nodiscard]] jiugongge_rules::Taken taken() const;
    [[nodiscard]] std::array<int, jiugongge_rules::kCells> cards() const;
    void passOverAndSelect(int cell);
    void removeMask();
    void flipTo(engine::Array* cards);

    std::array<JiuGongGeItemUI*, jiugongge_rules::kCells> m_items{};
    RetainPtr<engine::Array> m_itemsHeld;
    RetainPtr<engine::Array> m_nextCards;
    WQLayer* m_grid = nullptr;
    int m_flipCost = 0;
    int m_drawCost = 0;
    int m_seconds = 0;
    int m_stored = 0;
    WQLabel* m_countdown = nullptr;
    WQLabel* m_flipLabel = nullptr;
    WQLabel* m_drawLabel = nullptr;
    WQButton* m_flip = nullptr;
    WQButton* m_draw = nullptr;
    int m_steps = 0;
    int m_target = 0;
    int m_current = -1;
    int m_nearCell = -1;
    bool m_stopRequested = false;
    bool m_stepping = false;
    MaskImage* m_mask = nullptr;
};
