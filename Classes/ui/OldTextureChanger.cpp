/*
 * Completes picture names, vets file paths and measures pictures. When measuring, a name with a
 * forward slash counts as a file and must pass the path check before the texture cache loads it;
 * other names are looked up among the sprite frames.
 */
#include "ui/OldTextureChanger.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

std::string OldTextureChanger::GetImageChangeTexture(const std::string& name) {
    // A dot anywhere counts as an extension: "hero" becomes "hero.png", while "hero.v2" stays as
    // it is.
    return name.find('.') == std::string::npos ? name + ".png" : name;
}

const std::string& OldTextureChanger::GetImageChangeTexture(std::string& name) {
    if (name.find('.') == std::string::npos) name += ".png";
    return name;
}

bool OldTextureChanger::isAssetPathAllowed(const std::string& path) {
    const char* why = nullptr;
    if (path.empty())
        why = "empty";
    else if (path.find('\0') != std::string::npos)
        why = "holds a NUL byte";
    else if (path.front() == '/' || path.front() == '\\')
        why = "absolute";
    else {
        std::size_t start = 0;
        // Compares whole segments between slashes of either kind, so "a/../b" is refused and
        // "a..b/c" passes. For "a/" the last round starts at the end of the string and compares an
        // empty segment, which is a valid position.
        while (start <= path.size()) {
            std::size_t end = path.find_first_of("/\\", start);
            if (end == std::string::npos) end = path.size();
            if (path.compare(start, end - start, "..") == 0) {
                why = "climbs out of the asset folder";
                break;
            }
            start = end + 1;
        }
    }
    if (!why) return true;
    engine::log("refused picture file %s: %s", path.c_str(), why);
    return false;
}

engine::Size OldTextureChanger::getTextSize(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        // A refused path gives 0 x 0, the same answer as a picture that cannot be found.
        if (!isAssetPathAllowed(name)) return {};
        engine::Texture* texture = engine::TextureCache::getInstance()->addImage(name);
        return texture ? texture->getContentSize() : engine::Size{};
    }
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? frame->getOriginalSize() : engine::Size{};
}

std::string OldTextureChanger::getTextName(const std::string& /*name*/) { return ""; }
