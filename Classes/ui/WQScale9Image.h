#pragma once

#include <string>

#include "engine/scene/Scale9Sprite.h"

class ImageDownloader;

/// A 9-slice picture of a requested size (panel backgrounds, bars, frames) from a sprite
/// frame, an asset file or a web address, with the image-name rules of `WQImage`. A centred
/// node: as3 (x, y) places its top-left corner; no creation form places it. A web 9-slice
/// stays empty until its file is in the download cache.
class WQScale9Image : public engine::Scale9Sprite {
public:
    /// By name: containing "http" a web address, else containing "/" a file, else a frame
    /// (with the cap insets; empty insets slice in thirds). `scale` is not used. Null when the
    /// frame or file is not there.
    static WQScale9Image* createScaleImage(const std::string& name, float width, float height, float scale = 1.0f,
                                           const engine::Rect& capInsets = {});
    /// The frame `name` (".png" completed) sized width x height; null when no such frame.
    static WQScale9Image* createWithTexture(const std::string& name, float width, float height, float scale = 1.0f,
                                            const engine::Rect& capInsets = {});
    /// An asset file, default slicing; null when it cannot be loaded or the path is refused.
    static WQScale9Image* createWithFile(const std::string& path, float width, float height);
    /// Empty, sized width x height, while `url` is fetched.
    static WQScale9Image* createWithUrlFile(const std::string& url, float width, float height);
    ~WQScale9Image() override;

    /// Fetches `url` into the cache and shows it when it is there (at once when cached).
    void loadUrlImage(const std::string& url);
    /// The download's report: re-initialised from the file (keeping its size).
    void imageLoaded(engine::Object* path);
    [[nodiscard]] bool isWaitingForDownload() const { return m_downloader != nullptr; }

    /// True when the design point lies in the content box centred on the anchor.
    [[nodiscard]] virtual bool isPtInRange(const engine::Point& point) const;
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
    /// Opacity = f x 255; opacity / 255.
    void setalpha(float alpha);
    [[nodiscard]] float getalpha() const;

protected:
    WQScale9Image() = default;
    /// Shared by the creation forms of subclasses: frame, file or address by name.
    bool initByName(const std::string& name, float width, float height, const engine::Rect& capInsets);
    bool initFromFrameName(const std::string& name, float width, float height, const engine::Rect& capInsets);
    bool initFromAssetFile(const std::string& path, float width, float height);
    bool initForUrl(const std::string& url, float width, float height);

private:
    template <class Init>
    static WQScale9Image* make(Init initialise);
    void dropDownloader();

    bool m_xPlaced = false;
    bool m_yPlaced = false;
    ImageDownloader* m_downloader = nullptr;
};
