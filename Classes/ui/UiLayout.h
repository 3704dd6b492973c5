#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;
class WQLabel;

/// A panel read from a UI-layout export (".ExportJson"): our subset of the editor's format,
/// described in docs/ui.md. It holds named buttons with their captions, visibility, enabled
/// state and callback names, and named actions (moves and fades over time) that play on
/// them. Coordinates are the engine's (y up from the bottom of the layout's frame); each
/// button sits centred on its point. Taps (touch up inside) go to one handler with the
/// button's name and callback name.
class UiLayout : public WQLayer {
public:
    /// Most widgets and action frames one file may hold.
    static constexpr std::size_t kMaxWidgets = 64;
    static constexpr std::size_t kMaxFrames = 512;

    using TapHandler = std::function<void(const std::string& widget, const std::string& callback)>;

    /// The layout of asset `path`; null (logged) when it cannot be read or is no layout.
    static UiLayout* createFromFile(const std::string& path);
    /// The layout of the export's text; null (logged) when it is no layout.
    static UiLayout* createFromText(const std::string& text, const std::string& what = "layout");

    [[nodiscard]] WQButton* getButton(const std::string& name) const;
    /// The caption over a button; null for an unknown name.
    [[nodiscard]] WQLabel* getCaption(const std::string& name) const;
    void setCaption(const std::string& name, const std::string& text);
    [[nodiscard]] std::string getCallbackName(const std::string& name) const;
    /// Button names in file order.
    [[nodiscard]] const std::vector<std::string>& getButtonNames() const { return m_order; }
    void setTapHandler(TapHandler handler) { m_onTap = std::move(handler); }

    [[nodiscard]] bool hasAction(const std::string& name) const { return m_actions.count(name) != 0; }
    /// Plays a named action from its start; false for an unknown name.
    bool playAction(const std::string& name);
    /// Seconds an action lasts; 0 for an unknown name.
    [[nodiscard]] float actionDuration(const std::string& name) const;

    void onButton(engine::Object* sender, engine::ControlEvents event);

private:
    UiLayout() = default;
    struct Frame {
        float time = 0;  // seconds from the action's start
        bool hasPosition = false;
        float x = 0, y = 0;
        int opacity = -1;
    };
    struct Widget {
        WQButton* button = nullptr;
        WQLabel* caption = nullptr;
        std::string callback;
    };
    bool read(const std::string& text, const std::string& what);

    std::map<std::string, Widget> m_widgets;
    std::vector<std::string> m_order;
    std::map<std::string, std::map<std::string, std::vector<Frame>>> m_actions;  // action -> widget -> frames
    TapHandler m_onTap;
};
