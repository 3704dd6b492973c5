#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;
class WQCallbackContainer;
class WQImage;

/// The bar at the top of a full-screen panel: background, a title picture and the back
/// button, whose tap calls the owner back (the panel's back handling).
class BackBarUI : public WQLayer {
public:
    /// Defined for the bar's users; the bar itself never posts it.
    static inline const std::string CLOSE = "BackBarUI.CLOSE";

    /// Background "backbarbg.png" at as3 (0, 0) and the back button "bar_backbtn.png" with
    /// its top-left corner at as3 (479, 3). Autoreleased.
    static BackBarUI* create();
    ~BackBarUI() override;

    void wqviewinit() override;

    /// Stores the name; a non-empty name shows that picture as the title, centred
    /// horizontally at as3 y 3 (replacing the picture of an existing title); an empty name
    /// leaves the title as it is.
    void settitleImgRes(const std::string& name);
    void initView(const std::string& name) { settitleImgRes(name); }
    [[nodiscard]] const std::string& gettitleImgRes() const { return m_titleName; }

    /// Shows or hides the back button.
    void showBackBtn(bool show);
    /// The enabled flag (taps are not filtered by it).
    void disable() { m_enabled = false; }
    void enable() { m_enabled = true; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    /// The callback of the back button: (target, selector) called with `object` (retained
    /// while stored). The target is held weakly.
    void setCallback(engine::Object* target, engine::SelCallFuncO selector, engine::Object* object = nullptr);
    /// The back button's tap.
    void onBackClicked(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQImage* getBackground() const { return m_background; }
    [[nodiscard]] WQImage* getTitleImage() const { return m_titleImage; }
    [[nodiscard]] WQButton* getBackButton() const { return m_backButton; }

private:
    BackBarUI();

    std::string m_titleName;
    WQCallbackContainer* m_callback = nullptr;
    WQImage* m_background = nullptr;
    WQImage* m_titleImage = nullptr;
    WQButton* m_backButton = nullptr;
    bool m_enabled = true;
};
