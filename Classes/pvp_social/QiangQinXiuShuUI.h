#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"

class WQButton;
class WQLabel;

/// The divorce letters: how many the player owns, buy one (100 ingots) or use one (the hub
/// then ends the partnership). The count is shown only, never stored.
class QiangQinXiuShuUI : public PopUI {
public:
    static inline const std::string SHIYONG = "QiangQinXiuShuUI_SHIYONG";
    static inline const std::string CLOSE = "QiangQinXiuShuUI_close";

    static QiangQinXiuShuUI* create();
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;
    void onAction(engine::Object* sender, engine::ControlEvents event);
    void onCount(engine::Object* data);
    void onBought(engine::Object* data);

    [[nodiscard]] WQButton* getActionButton() const { return m_action; }
    [[nodiscard]] const std::string& getRole() const { return m_role; }
    [[nodiscard]] WQLabel* getCountLabel() const { return m_count; }

private:
    QiangQinXiuShuUI() = default;
    /// Shows `count` and the use button (`use`) or the buy button.
    void showCount(int count, bool use);

    WQLabel* m_count = nullptr;
    WQButton* m_action = nullptr;
    std::string m_role;
};
