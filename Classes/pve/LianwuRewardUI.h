#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/ScalePopUI.h"

class List;
class WQButton;

namespace engine {
class Array;
}

/// The reward-list popup: a title, one row of reward cells and one button, which posts
/// CLOSE. Its opener observes CLOSE and removes it; the popup never closes itself.
class LianwuRewardUI : public ScalePopUI {
public:
    static constexpr const char* CLOSE = "LianwuRewardUI.CLOSE";
    static constexpr float kWidth = 540;
    static constexpr float kHeight = 320;

    /// Makes the cell of one reward (a UserResourceData) with the count shown or not; the
    /// panel hub installs it (the cells belong to the shop's screens).
    using CellMaker = WQLayer* (*)(engine::Object* reward, bool showCount);
    static void setCellMaker(CellMaker maker);

    /// `continuation`: the training ground's chain goes on; `finished`: its chain is over.
    static LianwuRewardUI* create(bool continuation, const std::string& title, bool finished);
    ~LianwuRewardUI() override;
    void wqviewinit() override;
    void onExit() override;

    /// The cells of `rewards` (UserResourceData), replacing earlier ones.
    void setData(engine::Array* rewards);
    void onButton(engine::Object* sender, engine::ControlEvents event);

    /// The frame name of the button.
    [[nodiscard]] const std::string& getButtonImage() const { return m_buttonImage; }
    [[nodiscard]] const std::string& getTitleText() const { return m_title; }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] List* getList() const { return m_list; }
    [[nodiscard]] engine::Array* getCells() const { return m_cells; }

private:
    LianwuRewardUI() = default;

    std::string m_title;
    bool m_continuation = false;
    bool m_finished = false;
    engine::Array* m_cells = nullptr;
    List* m_list = nullptr;
    WQButton* m_button = nullptr;
    std::string m_buttonImage;
};
