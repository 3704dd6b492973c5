#pragma once

#include "engine/scene/Geometry.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;
class WQImage;

/// The event announcement: a dimmed screen with the notice picture and, over it, the host's
/// web view showing the event page (`Global::HuodongPageURL`, an http(s) address only). Its
/// close button removes the web view and posts "HuodongNotifyUI.Close".
class HuodongNotifyUI : public WQLayer {
public:
    static constexpr const char* CLOSE = "HuodongNotifyUI.Close";
    static constexpr float kViewLeft = 107, kViewTop = 217, kViewWidth = 360, kViewHeight = 550;
    static constexpr float kPictureX = 29, kPictureY = 10;

    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// The web view's rectangle in window pixels for a design rectangle whose top-left is at
    /// design (left, top), in a window of `frame` pixels with the design area letter-boxed.
    [[nodiscard]] static PixelRect webViewRect(engine::Size frame, float left, float top);

    static HuodongNotifyUI* create();
    ~HuodongNotifyUI() override;
    void wqviewinit() override;

    void onClose(engine::Object* sender, engine::ControlEvents event);
    [[nodiscard]] bool hasWebView() const { return m_webView; }
    [[nodiscard]] WQButton* getCloseButton() const { return m_close; }

private:
    HuodongNotifyUI() = default;
    void removeWebView();

    WQButton* m_close = nullptr;
    WQImage* m_picture = nullptr;
    bool m_webView = false;
};
