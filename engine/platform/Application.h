#pragma once

namespace engine {

/// The game as the host sees it: the host creates it once the drawing surface exists and
/// forwards the life-cycle events.
class Application {
public:
    virtual ~Application() = default;
    /// The surface exists: set up the director and run the first scene. False ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The window was minimised (the app went to the background).
    virtual void applicationDidEnterBackground() {}
    /// The window was restored (the app came back).
    virtual void applicationWillEnterForeground() {}
};

}  // namespace engine
