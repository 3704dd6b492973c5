#pragma once

#include <string>
#include <vector>

#include "engine/widget/ControlButton.h"

/// The image button of every panel: its caption is part of its picture. A swallowing
/// control: it claims the touches that begin on it, reports touch-down and touch-up-inside
/// (a tap) to the handlers registered with addTargetWithActionForControlEvents, and ignores
/// touches while disabled (drawn greyed).
///
/// A button carries a name (the node's name, "" at creation): panels route one shared tap
/// handler by it and rename a button when its action changes. A centred node: as3 (x, y)
/// places its top-left corner.
class WQButton : public engine::ControlButton {
public:
    /// A button showing the sprite frame `up` (".png" completed; a file when it holds "/"),
    /// sized as that picture, at as3 (0, 0). `down` and `disabled` are not used (a disabled
    /// button is the greyed normal picture). A missing picture gives an empty button
    /// (logged), so a panel never holds a null button.
    static WQButton* create(const std::string& up, const std::string& down = "", const std::string& disabled = "");
    /// A button of the first name, able to show every name of the list (setCurrentFrame).
    static WQButton* create(const std::vector<std::string>& imageNames);

    /// Shows entry `index` of the image names (".png" completed) at its own size; an index
    /// outside the list is refused (logged).
    void setCurrentFrame(int index);
    /// Shows the sprite frame `name` (not completed) at its own size; a missing frame leaves
    /// the button as it is.
    void setBgImg(const std::string& name);
    /// Both set the shown picture (completed with ".png"); there is no pressed look.
    void setupState(const std::string& name);
    void setdownState(const std::string& name);
    void setImage(const std::string& name) { m_imageNames = {name}; }
    void setImages(const std::vector<std::string>& names) { m_imageNames = names; }
    [[nodiscard]] const std::vector<std::string>& getImageNames() const { return m_imageNames; }

    void setEnable(bool enable) { setEnabled(enable); }
    [[nodiscard]] bool getEnable() const { return isEnabled(); }
    /// Buttons carry no caption text: these do nothing.
    void setfontColor(int /*color*/) {}
    void setfontSize(int /*size*/) {}

    /// Own visible flag and every ancestor's.
    [[nodiscard]] bool isVisible() const override;

    void setxas3(float x);
    void setyas3(float y);
    [[nodiscard]] float getxas3() const;
    [[nodiscard]] float getyas3() const;
    [[nodiscard]] float getwidth() const { return getContentSize().width; }
    [[nodiscard]] float getheight() const { return getContentSize().height; }
    [[nodiscard]] bool isXPlaced() const { return m_xPlaced; }
    [[nodiscard]] bool isYPlaced() const { return m_yPlaced; }

    /// Colour of the (empty) title.
    static constexpr engine::Color3B kTitleColor{255, 247, 178};
    static constexpr float kTitleSize = 40.0f;

    /// Inside a list: take only the touches that begin where the list shows the button (a row
    /// scrolled out of sight is still on stage, under whatever sits beside the list).
    void setOnlyWhereShown(bool only) { m_onlyWhereShown = only; }
    bool onTouchBegan(engine::Touch* touch) override;

protected:
    WQButton() = default;

private:
    bool showPicture(const std::string& name);

    bool m_xPlaced = false;
    bool m_yPlaced = false;
    bool m_onlyWhereShown = false;
    std::vector<std::string> m_imageNames;
};
