#pragma once

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;
class WQLabel;

/// The small box of the running cool-down: the time left, ticking each second, and the clear
/// button. It posts "ArenaCDUI.close" once the cool-down has run out.
class ArenaCDUI : public WQLayer {
public:
    static constexpr const char* CLEAR_CD = "ArenaCDUI.CLEAR_CD";
    static constexpr const char* CLOSE = "ArenaCDUI.close";
    static constexpr float kWidth = 380;
    static constexpr float kHeight = 175;

    static ArenaCDUI* create();
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;

    void onTick(float dt);
    void onButton(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQLabel* getLine() const { return m_line; }
    [[nodiscard]] WQButton* getClearButton() const { return m_clear; }

private:
    ArenaCDUI() = default;
    void writeLine();

    WQLabel* m_line = nullptr;
    WQButton* m_clear = nullptr;
    bool m_closing = false;
};

/// The question whether to pay for clearing the cool-down: the time left and the price. OK
/// sends "ARENA.CLEAR_CD"; it posts "ArenaClearCDUI.close" [true when cleared, else false].
class ArenaClearCDUI : public WQLayer {
public:
    static constexpr const char* CLOSE = "ArenaClearCDUI.close";
    static constexpr float kX = 70;
    static constexpr float kY = 340;
    static constexpr float kWidth = 500;
    static constexpr float kHeight = 280;

    static ArenaClearCDUI* create();
    void wqviewinit() override;

    void onButton(engine::Object* sender, engine::ControlEvents event);
    void onClear(engine::Object* data);

    [[nodiscard]] WQLabel* getTimeLine() const { return m_time; }
    [[nodiscard]] WQLabel* getCostLine() const { return m_cost; }
    [[nodiscard]] WQButton* getOkButton() const { return m_ok; }
    [[nodiscard]] WQButton* getCancelButton() const { return m_cancel; }

private:
    ArenaClearCDUI() = default;
    static void close(bool cleared);

    WQLabel* m_time = nullptr;
    WQLabel* m_cost = nullptr;
    WQButton* m_ok = nullptr;
    WQButton* m_cancel = nullptr;
    bool m_waiting = false;
};
