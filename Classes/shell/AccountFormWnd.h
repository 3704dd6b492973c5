#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class FocusChain;
class WQButton;
class WQImage;
class WQLabel;

namespace engine {
class EditBox;
}

/// What the four own-account forms share: the panel picture, the title, two labelled input
/// boxes and the buttons along the bottom, on a full-screen 640 x 960 layer. A form only
/// collects and checks input; its subclass routes the buttons (by name) to whoever sends the
/// request.
class AccountFormWnd : public WQLayer {
public:
    static constexpr int kMaxInputLength = 20;
    static constexpr float kInputFontSize = 30.0f;
    static constexpr int kLabelFontSize = 30;

    /// Button names, by which the shared tap handler routes.
    static inline const std::string BTN_LOGIN = "login";
    static inline const std::string BTN_REGISTER = "register";
    static inline const std::string BTN_FAST = "fast";
    static inline const std::string BTN_CHANGE_PASSWORD = "changepsd";
    static inline const std::string BTN_BIND = "bind";
    static inline const std::string BTN_OK = "ok";
    static inline const std::string BTN_BACK = "back";

    ~AccountFormWnd() override;

    /// The login, register and password forms take no touch themselves.
    bool onTouchBegan(engine::Touch* touch) override;
    void onExit() override;

    [[nodiscard]] engine::EditBox* getFirstBox() const { return m_firstBox; }
    [[nodiscard]] engine::EditBox* getSecondBox() const { return m_secondBox; }
    /// The button of that name among the form's children, or null.
    [[nodiscard]] WQButton* getButton(const std::string& name) const;
    /// Tab order of the two boxes; Return in the second presses the login or OK button.
    [[nodiscard]] FocusChain* getFocusChain() const { return m_focus; }

protected:
    /// What differs between the forms.
    struct Look {
        std::string titleFrame;
        std::string firstLabelId;
        std::string secondLabelId;
        std::string firstPlaceholderId;
        std::string secondPlaceholderId;
        float labelX = 110.0f;
        float firstLabelWidth = 92.0f;
        float secondLabelWidth = 92.0f;
        bool firstHidden = false;  // the second box always hides its entry
    };

    AccountFormWnd() = default;

    /// Builds the picture, the title, the labels and the boxes.
    void buildForm(const Look& look);
    /// Adds a button of `frame` at as3 (x, y), named `name`, routed to onButton.
    WQButton* addButton(const std::string& frame, float x, float y, const std::string& name);
    /// Removes the button of that name, if any.
    void removeButton(const std::string& name);

    /// The text of a box ("" without one).
    [[nodiscard]] std::string firstText() const;
    [[nodiscard]] std::string secondText() const;
    void setTexts(const std::string& first, const std::string& second);

    /// A button of the form was tapped; `name` tells which.
    virtual void onButton(const std::string& name) = 0;

    /// A floating refusal of the form's checks.
    static void refuse(const std::string& textId);

    /// Positions shared by every form (as3, top-left).
    static constexpr float kLeftButtonX = 113.0f;
    static constexpr float kRightButtonX = 366.0f;
    static constexpr float kButtonY = 835.0f;

private:
    void onTap(engine::Object* sender, engine::ControlEvents event);
    engine::EditBox* makeBox(float centreY, const std::string& placeholderId, bool hidden);

    engine::EditBox* m_firstBox = nullptr;
    engine::EditBox* m_secondBox = nullptr;
    FocusChain* m_focus = nullptr;
};
