// The desktop host: a window (or headless rendering), input mapped to touches and keys,
// life-cycle events, and the command line that drives and checks the game.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/DesignSize.h"
#include "core/GameShutdown.h"
#include "core/Global.h"
#include "core/HostBridge.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/event/IMEDispatcher.h"
#include "engine/event/KeypadDispatcher.h"
#include "engine/event/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Renderer.h"
#include "host/DesktopHostBridge.h"
#include "host/GameEntry.h"
#include "host/HostScript.h"

namespace {

// Defaults describe a plain windowed run of the game. A frame count of -1 means none was given,
// which differs from 0, a run without any frame.
struct Options {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    std::string script;
    std::string assetRoot;
    std::string writable;
    std::string channelUser;
    std::string config;
    bool testPanel = false;
    bool ok = true;
};

void usage() {
    std::fprintf(stderr,
                 "usage: cardrpg [--headless] [--frames N] [--screenshot FILE] [--script FILE]\n"
                 "               [--assets DIR] [--writable DIR] [--config FILE] [--channel-user ID]\n"
                 "               [--test-panel]\n"
                 "  --config FILE  the server configuration to read instead of config/config.xml\n");
}

// Parsing goes on after a mistake, so one run logs all of them; ok stays false once cleared.
Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Moves i on, so the loop does not read the value as an option. The next word is taken
        // whatever it looks like: "--script --headless" names a script called "--headless". With
        // no word left it logs, clears ok and returns an empty text.
        auto value = [&]() -> std::string {
            if (i + 1 < argc) return argv[++i];
            engine::log("host: %s needs a value", arg);
            options.ok = false;
            return "";
        };
        if (!std::strcmp(arg, "--headless")) {
            options.headless = true;
        } else if (!std::strcmp(arg, "--frames")) {
            const std::string v = value();
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // The end pointer catches trailing text such as "12x", and the upper limit keeps the
            // number within an int for the cast below.
            if (v.empty() || *end != '\0' || n < 0 || n > 100000000) {
                engine::log("host: --frames takes a count, not \"%s\"", v.c_str());
                options.ok = false;
            }
            options.frames = static_cast<int>(n);
        } else if (!std::strcmp(arg, "--screenshot")) {
            options.screenshot = value();
        } else if (!std::strcmp(arg, "--script")) {
            options.script = value();
        } else if (!std::strcmp(arg, "--assets")) {
            options.assetRoot = value();
        } else if (!std::strcmp(arg, "--writable")) {
            options.writable = value();
        } else if (!std::strcmp(arg, "--config")) {
            options.config = value();
        } else if (!std::strcmp(arg, "--channel-user")) {
            options.channelUser = value();
        } else if (!std::strcmp(arg, "--test-panel")) {
            options.testPanel = true;
        } else if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            // Help takes the same way out as a mistake: the usage text and exit code 2.
            options.ok = false;
        } else {
            engine::log("host: unknown option %s", arg);
            options.ok = false;
        }
    }
    return options;
}

// Maps window input to design-space touches and keys.
class InputMapper {
public:
    InputMapper(engine::Renderer& renderer, DesktopHostBridge& host) : m_renderer(renderer), m_host(host) {}

    // Turns one SDL event into touch, key, text or life-cycle calls. Touches keep one id from down
    // to up, so the dispatcher can tell the mouse and several fingers apart.
    void handle(const SDL_Event& e, engine::Application& app) {
        auto* touches = engine::TouchDispatcher::getInstance();
        // The exit confirmation takes the keys while it is up: Escape stays, Return leaves.
        if (m_host.getExitPrompt() && (e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT)) {
            // Key repeats are dropped, so holding a key down from before the prompt appeared does
            // not answer it. The return below also keeps these keys from the game's back and text
            // handling.
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                const SDL_Keycode key = e.key.keysym.sym;
                if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) m_host.handlePromptKey(false);
                if (key == SDLK_RETURN || key == SDLK_KP_ENTER) m_host.handlePromptKey(true);
            }
            return;
        }
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                // SDL can send mouse events made from touches, marked with SDL_TOUCH_MOUSEID. They
                // are skipped because the finger events already deliver the same touch.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    m_mouseDown = true;
                    touches->touchBegan(kMouseId,
                                        fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                // Movement counts only while the button is held, so a move always follows a began.
                if (m_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                    touches->touchMoved(kMouseId,
                                        fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                // Without the m_mouseDown test, a release whose press was not taken here would end
                // a touch that never began.
                if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
                    m_mouseDown = false;
                    touches->touchEnded(kMouseId,
                                        fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_FINGERDOWN:
                // Only a finger going down may create an id; movement and lifting look up the one
                // it got.
                touches->touchBegan(fingerId(e.tfinger.fingerId, true), fromFinger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                touches->touchMoved(fingerId(e.tfinger.fingerId, false), fromFinger(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                touches->touchEnded(fingerId(e.tfinger.fingerId, false), fromFinger(e.tfinger.x, e.tfinger.y));
                // Forgotten only after the lookup above. If SDL uses the same finger number again,
                // that touch gets a new id.
                m_fingers.erase(e.tfinger.fingerId);
                break;
            case SDL_KEYDOWN:
                // A held Escape counts as one back press, unlike the editing keys below.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
                // Editing keys reach the text input that holds the keyboard; held keys repeat.
                if (e.key.keysym.sym == SDLK_BACKSPACE) engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                    engine::IMEDispatcher::getInstance()->dispatchReturn();
                // Shift turns the argument true, telling Tab and Shift+Tab apart.
                if (e.key.keysym.sym == SDLK_TAB)
                    engine::IMEDispatcher::getInstance()->dispatchTab((e.key.keysym.mod & KMOD_SHIFT) != 0);
                break;
            case SDL_TEXTINPUT:
                engine::IMEDispatcher::getInstance()->dispatchInsertText(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                // The frame size is the renderer's output in pixels, not the window size in the
                // event.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    engine::Director::getInstance()->setFrameSize(m_renderer.getOutputSize());
                // The flag pairs the two calls: the game hears of the foreground only after a
                // background. SDL also sends RESTORED when a maximised window goes back to normal
                // size, and that must not count.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !m_background) {
                    m_background = true;
                    app.applicationDidEnterBackground();
                }
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && m_background) {
                    m_background = false;
                    app.applicationWillEnterForeground();
                }
                break;
            default:
                break;
        }
    }

private:
    // Finger ids start at 1, so the mouse never shares an id with a finger.
    static constexpr int kMouseId = 0;

    // Window coordinates to pixels (they differ on high-density screens), then to design.
    engine::Point fromWindow(float x, float y) const {
        // A 480 by 720 window with an output of 960 by 1440 gives a scale of 2, so a click at
        // (240, 360) becomes pixel (480, 720) before the change to design space.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_renderer.getWindow(), &ww, &wh);
        const engine::Size out = m_renderer.getOutputSize();
        // A window reported with no width or height keeps a scale of 1 instead of dividing by
        // zero.
        const float sx = ww > 0 ? out.width / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? out.height / static_cast<float>(wh) : 1.0f;
        return engine::Director::getInstance()->convertToDesign({x * sx, y * sy});
    }

    engine::Point fromFinger(float nx, float ny) const {
        // SDL gives finger positions as fractions of the window, so 0.5 on a 960 pixel wide output
        // is pixel 480. No window size is needed here.
        const engine::Size out = m_renderer.getOutputSize();
        return engine::Director::getInstance()->convertToDesign({nx * out.width, ny * out.height});
    }

    // Maps SDL's 64-bit finger number to a small int. An unknown finger without create gives -1,
    // which no real touch uses.
    int fingerId(SDL_FingerID finger, bool create) {
        auto it = m_fingers.find(finger);
        if (it != m_fingers.end()) return it->second;
        if (!create) return -1;
        const int id = m_nextFinger++;
        m_fingers[finger] = id;
        return id;
    }

    engine::Renderer& m_renderer;
    DesktopHostBridge& m_host;
    bool m_mouseDown = false;
    bool m_background = false;
    std::map<SDL_FingerID, int> m_fingers;
    int m_nextFinger = 1;
};

}  // namespace

// Sets up paths, script, renderer, bridge and game in that order, runs the frame loop, then takes
// everything down in a fixed order. The exit code is 2 for a mistake in the options or the script
// file, 1 when the renderer or the game cannot start or when the screenshot or the script fails,
// and 0 otherwise.
int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    if (!options.ok) {
        usage();
        return 2;
    }
    // The roots are set before anything is read through FileUtils, the script file included.
    auto* files = engine::FileUtils::getInstance();
    if (!options.assetRoot.empty()) files->setAssetRoot(options.assetRoot);
    if (!options.writable.empty()) files->setWritablePath(options.writable);
    // A path on the command line is the caller's, not an asset name.
    if (!options.config.empty()) Global::setConfigFile(std::filesystem::absolute(options.config).string());

    // Parsed before a window opens, so a mistake in the script ends the run at once.
    HostScript script;
    const bool scripted = !options.script.empty();
    if (scripted && !script.loadFile(options.script)) {
        engine::log("host: script %s: %s", options.script.c_str(), script.getError().c_str());
        return 2;
    }

    auto* director = engine::Director::getInstance();
    director->setDesignResolution(design_size::kSize);
    std::unique_ptr<engine::Renderer> renderer;
    bool sdlStarted = false;
    if (!options.headless) {
        // A failure here is not fatal: renderer stays null and the run goes on headless.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            engine::log("host: no video (%s); running headless", SDL_GetError());
        } else {
            sdlStarted = true;
            // Text input runs only while a text field holds the keyboard.
            SDL_StopTextInput();
            renderer = engine::Renderer::createWindow("CardRPG", 480, 720);
            if (!renderer) engine::log("host: no window; running headless");
        }
    }
    // Taken from the outcome and not from the option, so a run that could not open its window is
    // treated as headless from here on.
    const bool headless = !renderer;
    if (headless)
        renderer = engine::Renderer::createHeadless(static_cast<int>(design_size::kWidth),
                                                    static_cast<int>(design_size::kHeight));
    if (!renderer) {
        engine::log("host: cannot create a renderer");
        return 1;
    }
    // The pointer is kept because the move below empties renderer. The director owns the object
    // from then on, and the input mapper and the host bridge rely on it until the director lets it
    // go at the end.
    engine::Renderer* target = renderer.get();
    director->setRenderer(std::move(renderer));
    if (headless) director->useManualClock();

    DesktopHostBridge host(headless ? nullptr : target->getWindow(), options.channelUser);
    // Set before the game launches, so the bridge is already there for whatever the launch does.
    HostBridge::setInstance(&host);

    std::unique_ptr<engine::Application> app =
        options.testPanel ? createTestPanelApplication() : createGameApplication();
    if (!app->applicationDidFinishLaunching()) {
        engine::log("host: the game did not start");
        return 1;
    }

    InputMapper input(*target, host);
    // A headless run without a frame count or a script shows three seconds.
    const int frameLimit = options.frames >= 0 ? options.frames : (headless && !scripted ? 90 : -1);
    // Turns false when the script ends or fails, and update is not called again after that. A
    // failed step would otherwise be run anew on each frame.
    bool scriptRunning = scripted;
    int frames = 0;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // Each pass goes through window events, script, host answers and then the frame. Any of the
    // first three may end the director, so the end is tested again before a frame is drawn.
    while (!director->isEnded()) {
        if (frameLimit >= 0 && frames >= frameLimit) break;
        if (!headless) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                // Closing the window only marks the end. The remaining events are still drained
                // before the loop stops.
                if (e.type == SDL_QUIT) director->end();
                input.handle(e, *app);
            }
            if (director->isEnded()) break;
        }
        if (scriptRunning) scriptRunning = script.update(host);
        // The host answers before the frame, also what the script's last line asked.
        host.update();
        if (director->isEnded()) break;
        // A headless script run ends with its script (unless a frame count is given).
        if (scripted && !scriptRunning && (headless || script.hasFailed()) && options.frames < 0) break;
        // Only the frame itself is timed. A frame of 10 ms in an interval of 33.3 ms leaves 23.3,
        // so the loop sleeps 23 ms. A rest of 1 ms or less is not slept, and headless runs do not
        // wait at all.
        const Uint64 start = SDL_GetPerformanceCounter();
        if (headless)
            director->stepFrames(1);
        else
            director->mainLoop();
        ++frames;
        if (!headless) {
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
            const double rest = director->getAnimationInterval() - spent;
            if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
        }
    }

    int status = 0;
    // Taken after the loop, while the renderer still exists, so it shows the last frame. A failed
    // save changes the exit code but does not stop the shutdown.
    if (!options.screenshot.empty()) {
        if (director->saveScreenshot(options.screenshot))
            engine::log("host: screenshot %s", options.screenshot.c_str());
        else
            status = 1;
    }
    // A script cut off by a frame count or a closed window is not a failure; only a failed step
    // is.
    if (scripted && script.hasFailed()) {
        engine::log("host: script %s: %s", options.script.c_str(), script.getError().c_str());
        status = 1;
    }
    engine::log("host: ran %d frames%s", frames, headless ? " headless" : "");

    // The order matters: the prompt is closed while the game still stands, then the game shuts
    // down and its application is destroyed. The bridge is cleared because host is a local of this
    // function.
    host.closePrompt();
    GameShutdown::run();
    app.reset();
    HostBridge::setInstance(nullptr);
    // The renderer goes before SDL_Quit, since its window must not outlive SDL's video system.
    director->setRenderer(nullptr);
    // Only when SDL_Init succeeded; a run started headless never touched SDL's video.
    if (sdlStarted) SDL_Quit();
    return status;
}
