#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/base/Array.h"
#include "ui/FullScreenUI.h"

/// Stands in for a page or panel that the game does not have yet: a full-screen panel with
/// the back bar, naming the class it stands for and saying that it is not built yet. It keeps
/// the arguments its opener handed over, so that the way there can be followed and checked.
///
/// A page opened through the init-OK handshake gets the name of its init-OK notification: the
/// placeholder posts it on the next frame (attached or not), so the handshake runs as it will
/// with the real page. `withEvent` posts it as a `WQEvent` (each observer releases its
/// reference), otherwise as a plain notification without object.
class PanelPlaceholder : public FullScreenUI {
public:
    /// Text id of the line under the class name.
    static constexpr const char* NOT_BUILT_TID = "PanelNotBuilt";
    /// The back bar's title picture.
    static constexpr const char* TITLE_IMAGE = "title_placeholder.png";
    static constexpr const char* BACKGROUND_IMAGE = "placeholder_bg.png";
    /// The panel covers the screen down to the tool bar.
    static constexpr float kHeight = 780.0f;

    /// A placeholder for `className` holding `args` (retained; may be null). Autoreleased.
    static PanelPlaceholder* create(const std::string& className, engine::Array* args = nullptr,
                                    const std::string& initOkName = "", bool withEvent = false);
    ~PanelPlaceholder() override;

    void wqviewinit() override;

    [[nodiscard]] const std::string& getClassName() const { return m_className; }
    /// What the opener handed over, or null.
    [[nodiscard]] engine::Array* getArgs() const { return m_args.get(); }
    /// Replaces the arguments (a reused panel given new ones).
    void setArgs(engine::Array* args);
    [[nodiscard]] const std::string& getInitOkName() const { return m_initOkName; }
    /// Posts the init-OK once more on the next frame (a reused page that loads again).
    void postInitOkAgain();
    /// Instead of going back, the back bar posts `name` with no object (a screen its owner
    /// closes on that notification).
    void setCloseNotification(const std::string& name) { m_closeNotification = name; }
    void onBackBarClicked(engine::Object* object) override;

private:
    PanelPlaceholder() = default;
    void postInitOk(float dt);

    std::string m_className;
    RetainPtr<engine::Array> m_args;
    std::string m_initOkName;
    bool m_withEvent = false;
    std::string m_closeNotification;
};
