#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Dictionary;
class SpriteFrame;
class Texture;

/// Sprite frames by name, loaded from sprite sheets: the common XML property-list format
/// (formats 1 to 3: "frames" with "frame"/"textureRect", "offset"/"spriteOffset",
/// "rotated"/"textureRotated", "sourceColorRect", "sourceSize"/"spriteSourceSize", format 3
/// "aliases"; "metadata" with "format" and "textureFileName", the texture's path relative
/// to the sheet). A sheet is loaded once; its frames can be removed by sheet.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    /// Loads the sheet `plist` (asset name or full path) and the texture it names. A sheet
    /// loaded before is not loaded again (true). False, logged, when the sheet or its texture
    /// is missing or malformed; frames that are malformed are skipped with a log line.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// As above with the texture given.
    bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);
    /// Adds or replaces one frame under `name`.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    /// The frame, or null with a log line naming it.
    [[nodiscard]] SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// True when a frame of that name is loaded (no log).
    [[nodiscard]] bool hasSpriteFrame(const std::string& name) const { return m_frames.count(name) != 0; }
    [[nodiscard]] bool isSheetLoaded(const std::string& plist) const;
    [[nodiscard]] std::size_t frameCount() const { return m_frames.size(); }

    /// Lets the memory of a loaded sheet's texture go while its frames stay: the next draw of
    /// one of them reads the picture again. Used once the screens of a sheet are gone for
    /// long (nothing changes on screen). False when the sheet is not loaded or its texture
    /// has no file to come back from.
    bool releaseSheetTexture(const std::string& plist);
    /// Removes the frames that came from this sheet (a frame another sheet replaced stays).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

private:
    struct Stored {
        SpriteFrame* frame;
        std::string sheet;  // full path of the sheet, "" when added by hand
    };
    SpriteFrameCache() = default;
    bool loadSheet(const std::string& key, const std::string& plist, Texture* texture);
    int addFrames(const Dictionary& frames, int format, Texture* texture, const std::string& sheet);
    void store(SpriteFrame* frame, const std::string& name, const std::string& sheet);

    std::unordered_map<std::string, Stored> m_frames;
    std::unordered_map<std::string, std::vector<std::string>> m_sheets;  // sheet -> frame names
};

}  // namespace engine
