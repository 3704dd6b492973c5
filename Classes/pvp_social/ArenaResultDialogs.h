#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"

class WQButton;
class WQLabel;

/// The popup after a won challenge: the server's text with the new rank, the experience and
/// prestige gained, and the battle report of the fight. Closing posts "ArenaWinDialog.close".
class ArenaWinDialog : public PopUI {
public:
    static constexpr const char* CLOSE = "ArenaWinDialog.close";

    static ArenaWinDialog* create(const std::string& text, int rank, int exp, int prestige, int opponentId);
    void wqviewinit() override;
    void returnHandler() override;
    void onButton(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQLabel* getTextBox() const { return m_textBox; }
    [[nodiscard]] WQButton* getReportButton() const { return m_report; }
    [[nodiscard]] int getOpponentId() const { return m_opponentId; }

private:
    ArenaWinDialog() = default;

    std::string m_text;
    int m_rank = 0;
    int m_exp = 0;
    int m_prestige = 0;
    int m_opponentId = 0;
    WQLabel* m_textBox = nullptr;
    WQButton* m_report = nullptr;
};

/// The popup after a lost challenge: the experience and prestige gained, the battle report and
/// the way to card enhancement. Closing posts "ArenaLoseDialog.close".
class ArenaLoseDialog : public PopUI {
public:
    static constexpr const char* CLOSE = "ArenaLoseDialog.close";

    /// `arena` (held weakly) is the panel enhancement returns to.
    static ArenaLoseDialog* create(int exp, int prestige, int opponentId, WQLayer* arena = nullptr);
    void wqviewinit() override;
    void returnHandler() override;
    void onButton(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQButton* getReportButton() const { return m_report; }
    [[nodiscard]] WQButton* getEnhanceButton() const { return m_enhance; }
    [[nodiscard]] int getOpponentId() const { return m_opponentId; }

private:
    ArenaLoseDialog() = default;

    int m_exp = 0;
    int m_prestige = 0;
    int m_opponentId = 0;
    engine::WeakRef<WQLayer> m_arena;
    WQButton* m_report = nullptr;
    WQButton* m_enhance = nullptr;
};
