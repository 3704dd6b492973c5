#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/ScalePopUI.h"

class ResLabel;
class WQButton;

/// What the victory and defeat popups share: a titled frame with the experience and coins
/// of the settled fight and two buttons; every button posts an event from the popup itself.
class DuelResultPopup : public ScalePopUI {
public:
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;

    void onButton(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] int getExp() const { return m_exp; }
    [[nodiscard]] int getCoins() const { return m_coins; }
    [[nodiscard]] const std::string& getMode() const { return m_mode; }
    [[nodiscard]] WQButton* getLeftButton() const { return m_left; }
    [[nodiscard]] WQButton* getRightButton() const { return m_right; }
    [[nodiscard]] ResLabel* getCoinLabel() const { return m_coinLabel; }

protected:
    struct Look {
        const char* titleTid;
        std::string coinsText;
        const char* leftFrame;
        std::string leftEvent;
        const char* rightFrame;
        std::string rightEvent;
        std::string closeEvent;
    };
    DuelResultPopup() = default;
    void valueinit(float width, int exp, int coins, const std::string& mode);
    [[nodiscard]] virtual Look look() const = 0;

private:
    WQButton* addButton(const char* frame, const std::string& event, float x);

    int m_exp = 0;
    int m_coins = 0;
    std::string m_mode;
    std::string m_closeEvent;
    WQButton* m_left = nullptr;
    WQButton* m_right = nullptr;
    ResLabel* m_coinLabel = nullptr;
};
