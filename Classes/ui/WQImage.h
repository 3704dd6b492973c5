#pragma once

#include <string>

#include "engine/event/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

class ImageDownloader;
class WQCallbackContainer;

namespace engine {
class SpriteFrame;
class Touch;
}  // namespace engine

/// The picture every panel uses: a sprite frame, a file under the asset root, or a web
/// picture fetched into the download cache. A centred node: as3 (x, y) places its top-left
/// corner. With a tap callback it is a non-swallowing targeted receiver at its own touch
/// priority; any touch that begins and ends on it is a tap, however far it wandered.
///
/// A web picture shows the placeholder "cardmask.png" until its file is there, then the
/// picture drawn in the placeholder's size (its content size stays the placeholder's). Leaving the stage before that
/// keeps the placeholder (the download still fills the cache).
class WQImage : public engine::Sprite, public engine::TouchPrioritized {
public:
    /// The full-screen background shown behind several panels.
    static inline const std::string COMMON_BG = "ui/scene_background.png";
    /// What a web picture shows until it arrives.
    static inline const std::string PLACEHOLDER_FRAME = "cardmask.png";

    /// By name: containing "http" a web address, else containing "/" a file, else a frame.
    /// Null when the frame or file is not there.
    static WQImage* create(const std::string& name);
    /// The sprite frame `name` (".png" appended when it has no "."), at as3 (0, 0); null when
    /// no such frame is loaded.
    static WQImage* createWithTexture(const std::string& name);
    /// The picture of an asset file, at as3 (0, 0); null when it cannot be loaded or the
    /// path is refused (absolute, "..").
    static WQImage* createWithFile(const std::string& path);
    /// The placeholder, at as3 (0, 0), while `url` is fetched.
    static WQImage* createWithUrlFile(const std::string& url);
    /// No picture yet; not placed.
    static WQImage* createEmpty();
    /// A frame object; not placed; null for a null frame.
    static WQImage* createWithSpriteFrame(engine::SpriteFrame* frame);
    ~WQImage() override;

    /// Shows another picture: a file when `name` holds "/", else a frame (".png" completed).
    /// False, with the picture unchanged, when it is not there.
    bool changeImage(const std::string& name);
    /// Fetches `url` into the cache and shows it when it is there (at once when cached).
    void loadUrlImage(const std::string& url);
    /// The download's report: the cached file's path as a boxed string.
    void imageLoaded(engine::Object* path);
    /// True while a web picture is awaited.
    [[nodiscard]] bool isWaitingForDownload() const { return m_downloader != nullptr; }

    // --- taps ---
    /// Registers (true) or unregisters (false) as a non-swallowing targeted receiver.
    void enableTouch(bool enable);
    [[nodiscard]] bool isTouchEnabled() const { return isTouchRegistered(); }
    /// Moves the registration to `priority` when registered.
    void setTouchPriority(int priority) override;
    [[nodiscard]] int getTouchPriority() const override { return m_touchPriority; }
    /// Stores the tap callback (called with no object) and enables taps.
    void addTargetWithActionForControlEvents(engine::Object* target, engine::SelCallFuncO selector);
    /// Clears the callback and disables taps.
    void removeTargetWithActionForControlEvents();
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onExit() override;

    /// Own visible flag and every ancestor's.
    [[nodiscard]] bool isVisible() const override;

    // --- geometry ---
    void setxas3(float x);
    void setyas3(float y);
    [[nodiscard]] float getxas3() const;
    [[nodiscard]] float getyas3() const;
    [[nodiscard]] float getwidth() const { return getContentSize().width; }
    [[nodiscard]] float getheight() const { return getContentSize().height; }
    /// Change one side of the content size, keeping the other.
    void setwidth(float width);
    void setheight(float height);
    /// In the parent's space: origin = position - anchor x content size, size = content size.
    [[nodiscard]] engine::Rect getRect() const;
    /// Opacity = f x 255; opacity / 255.
    void setalpha(float alpha);
    [[nodiscard]] float getalpha() const;

protected:
    WQImage();

private:
    static WQImage* make(bool (WQImage::*initialise)(const std::string&), const std::string& argument, bool place);
    bool initFromFrameName(const std::string& name);
    bool initFromAssetFile(const std::string& path);
    bool initForUrl(const std::string& url);
    void placeAtOrigin();
    void dropDownloader();

    int m_touchPriority = 0;
    bool m_xPlaced = false;
    bool m_yPlaced = false;
    ImageDownloader* m_downloader = nullptr;
    WQCallbackContainer* m_tapCallback = nullptr;
};
