#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/ScalePopUI.h"

class WQButton;
class WQLabel;

/// The ingot-return box: tells the player how many ingots the return event holds for them
/// (or that it holds none) and sends them to the event's page, where the claim happens.
/// Closing posts "YuanBaoFanhuanDialog.close" as a `DialogEvent`.
class YuanBaoFanhuanDialog : public ScalePopUI {
public:
    static inline const std::string CLOSE = "YuanBaoFanhuanDialog.close";
    /// The event page's position in the event list.
    static constexpr int kEventPosition = 15;

    /// The box for the player's ingot-return record. Autoreleased.
    static YuanBaoFanhuanDialog* create();

    void wqviewinit() override;
    /// The frame's close button: posts the close event.
    void returnHandler() override;
    /// The action button: opens the event page ("showHuodongList" with [15]), then closes.
    void closeHandler(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQButton* getActionButton() const { return m_actionButton; }
    [[nodiscard]] WQLabel* getTextLabel() const { return m_text; }

private:
    YuanBaoFanhuanDialog() = default;

    WQButton* m_actionButton = nullptr;
    WQLabel* m_text = nullptr;
};
