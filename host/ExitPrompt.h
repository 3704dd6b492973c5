#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class ControlButton;
}

/// The exit confirmation, drawn by the host as a dialog of the game over everything the game
/// shows: a dimmed screen, a panel with the title and the message, and the buttons Stay and
/// Leave. While it is up it takes every touch, so nothing behind it can be tapped.
///
/// Drawn with the engine alone (no sheet needs to be loaded), so it shows at any moment,
/// on the logo as well as in a battle.
class ExitPrompt : public engine::Node {
public:
    /// Served before any touch receiver of the game.
    static constexpr int kTouchPriority = -100000;
    static constexpr int kZOrder = 100000;
    /// Names of the two buttons (also what scripts and tests find them by).
    static inline const std::string STAY_BUTTON = "exit_stay";
    static inline const std::string LEAVE_BUTTON = "exit_leave";

    /// `answered(true)` when Leave is tapped, `answered(false)` for Stay; called once.
    static ExitPrompt* create(const std::string& title, const std::string& message, const std::string& stayCaption,
                              const std::string& leaveCaption, std::function<void(bool leave)> answered);
    ~ExitPrompt() override;

    [[nodiscard]] engine::ControlButton* getButton(bool leave) const { return leave ? m_leave : m_stay; }
    /// Answers as a tap on that button does.
    void answer(bool leave);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    ExitPrompt() = default;
    bool build(const std::string& title, const std::string& message, const std::string& stayCaption,
               const std::string& leaveCaption);
    engine::ControlButton* makeButton(const std::string& caption, const std::string& name);
    void onTap(engine::Object* sender, unsigned events);

    engine::ControlButton* m_stay = nullptr;
    engine::ControlButton* m_leave = nullptr;
    std::function<void(bool)> m_answered;
};
