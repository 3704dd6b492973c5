#pragma once

#include "core/DesignSize.h"
#include "engine/platform/Application.h"
#include "rewards_shop/ShopLinks.h"

/// The game as the host starts it: the launch settings and the first scene, and the music
/// paused while the app is in the background.
class AppDelegate : public engine::Application {
public:
    static constexpr float DESIGN_WIDTH = design_size::kWidth;
    static constexpr float DESIGN_HEIGHT = design_size::kHeight;
    static constexpr double FRAME_INTERVAL = 1.0 / 30.0;

    /// 640 x 960 show-all design, 30 frames a second, the logo scene first. False when the
    /// logo scene cannot be made.
    bool applicationDidFinishLaunching() override;
    /// Pauses the background music; nothing else stops.
    void applicationDidEnterBackground() override;
    /// Resumes the music when it is switched on.
    void applicationWillEnterForeground() override;
    /// The shop's ways into the courtship, secret-manual and card-detail screens.
    [[nodiscard]] static ShopLinks::Hooks shopLinks();
};
