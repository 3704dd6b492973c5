/*
 * Turns property-list sprite sheets into named frames, held in two maps tied together by the
 * sheet's full path. A load resolves the path, reads the list, finds the texture, then checks and
 * stores the frames one by one. The sheet's entry lists the names filed from it, and a stored
 * frame remembers its sheet. When another sheet or a hand-added frame takes over a name, the older
 * list still has it but no longer owns it, so removal by sheet and texture release compare the two
 * before acting. The frame map holds one reference per name.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cstdlib>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

// Reads the numbers of "{{x,y},{w,h}}" or "{w,h}"; false unless exactly `count` are found.
bool parseNumbers(const Object* value, float* out, int count) {
    // Braces, commas and spaces are skipped without checking how they nest, so "{{2,4},{30,40}}"
    // and "2 4 30 40" both give four numbers. Another character or a value that is not text fails,
    // and out may then be partly written.
    const auto* text = as<String>(value);
    if (!text) return false;
    const char* p = text->getCString();
    int found = 0;
    while (*p) {
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // A lone sign or dot is no number and leaves end at p; without this exit the loop
            // would never advance.
            if (end == p) return false;
            // Tested before the write, so a fifth number in a rectangle cannot run past the
            // caller's array.
            if (found == count) return false;
            out[found++] = v;
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
        } else {
            return false;
        }
    }
    return found == count;
}

bool readRect(const Dictionary& d, const char* key, Rect& out) {
    // Parsed into a local array first, so out keeps its old value on failure.
    float v[4];
    if (!parseNumbers(d.get(key), v, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool readPair(const Dictionary& d, const char* key, float& a, float& b) {
    float v[2];
    if (!parseNumbers(d.get(key), v, 2)) return false;
    a = v[0];
    b = v[1];
    return true;
}

bool readBool(const Dictionary& d, const char* key) {
    const Object* value = d.get(key);
    // Accepts a boolean, an integer or text. Of text only the exact "true" counts, so "1" reads as
    // false.
    if (const auto* b = as<Bool>(value)) return b->getValue();
    if (const auto* i = as<Integer>(value)) return i->getValue() != 0;
    if (const auto* s = as<String>(value)) return s->getString() == "true";
    return false;
}

int readInt(const Dictionary& d, const char* key, int fallback) {
    const Object* value = d.get(key);
    if (const auto* i = as<Integer>(value)) return i->getValue();
    if (const auto* f = as<Float>(value)) return static_cast<int>(f->getValue());
    // Text that does not start with a number gives 0 here, not the fallback, so a format of "abc"
    // is refused by the range check in loadSheet.
    if (const auto* s = as<String>(value)) return std::atoi(s->getCString());
    return fallback;
}

std::string folderOf(const std::string& path) {
    // Keeps the slash, so "ui/menu.plist" gives "ui/" and a file name can be appended directly.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    // Resolved the same way as on loading, so a short name and its full path find the same entry.
    return m_sheets.count(FileUtils::getInstance()->fullPathForFilename(plist)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
    const std::string key = FileUtils::getInstance()->fullPathForFilename(plist);
    if (key.empty()) return false;
    // A texture passed for a sheet that is already loaded is ignored; the frames keep the one they
    // were made with.
    if (m_sheets.count(key)) return true;
    return loadSheet(key, plist, texture);
}

bool SpriteFrameCache::loadSheet(const std::string& key, const std::string& plist, Texture* texture) {
    Dictionary* root = PropertyList::dictionaryFromFile(key);
    if (!root) {
        log("SpriteFrameCache: cannot load the sheet %s", plist.c_str());
        return false;
    }
    const auto* frames = as<Dictionary>(root->get("frames"));
    if (!frames) {
        log("SpriteFrameCache: the sheet %s has no frames", plist.c_str());
        return false;
    }
    const auto* metadata = as<Dictionary>(root->get("metadata"));
    const int format = metadata ? readInt(*metadata, "format", 2) : 2;
    if (format < 1 || format > 3) {
        log("SpriteFrameCache: the sheet %s has format %d (1 to 3 are read)", plist.c_str(), format);
        return false;
    }
    if (!texture) {
        std::string textureName;
        if (metadata)
            if (const auto* name = as<String>(metadata->get("textureFileName"))) textureName = name->getString();
        // With no texture named, the sheet's own path is tried with its extension swapped:
        // "ui/menu.plist" looks for "ui/menu.png".
        if (textureName.empty()) {
            textureName = key;
            const auto dot = textureName.find_last_of('.');
            const auto slash = textureName.find_last_of('/');
            // The dot must come after the last slash, or "v1.2/menu" would be cut inside its
            // folder name.
            if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) textureName.erase(dot);
            textureName += ".png";
        } else if (textureName.front() != '/') {
            textureName = folderOf(key) + textureName;
        }
        texture = TextureCache::getInstance()->addImage(textureName);
        if (!texture) {
            log("SpriteFrameCache: the texture of the sheet %s is missing", plist.c_str());
            return false;
        }
    }
    // Reached only once the list, format and texture have passed, so a failed load leaves no entry
    // and can be tried again.
    m_sheets[key];  // marks the sheet loaded even if every frame was refused
    addFrames(*frames, format, texture, key);
    return true;
}

int SpriteFrameCache::addFrames(const Dictionary& frames, int format, Texture* texture, const std::string& sheet) {
    int added = 0;
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    for (const auto& entry : frames) {
        if (entry.key.isInt) continue;
        const std::string& name = entry.key.strKey;
        const auto* d = as<Dictionary>(entry.value);
        Rect rect;
        bool rotated = false;
        Point offset;
        Size original;
        bool ok = d != nullptr;
        if (ok && format == 3) {
            // Format 3 must supply all three values; a frame lacking one is skipped.
            ok = readRect(*d, "textureRect", rect) && readPair(*d, "spriteOffset", offset.x, offset.y) &&
                 readPair(*d, "spriteSourceSize", original.width, original.height);
            rotated = readBool(*d, "textureRotated");
        } else if (ok) {
            ok = readRect(*d, "frame", rect);
            // Formats 1 and 2 need only the rectangle. Without an offset or a source size, the
            // offset is zero and the size is the rectangle's own.
            if (ok && !readPair(*d, "offset", offset.x, offset.y)) offset = {};
            if (ok && !readPair(*d, "sourceSize", original.width, original.height))
                original = {rect.width, rect.height};
            // A "rotated" key in a format 1 sheet is ignored.
            rotated = format == 2 && readBool(*d, "rotated");
        }
        // The stored picture covers w x h pixels, or h x w when turned.
        const float coverW = rotated ? rect.height : rect.width;
        // A turned 30 x 50 picture at x 80 reaches x 130, not 110, so the bounds check has to use
        // the swapped sides.
        const float coverH = rotated ? rect.width : rect.height;
        // A picture ending exactly on the texture's edge passes; one with a zero side does not.
        if (ok && (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.x + coverW > texW ||
                   rect.y + coverH > texH || original.width <= 0 || original.height <= 0))
            ok = false;
        if (!ok) {
            log("SpriteFrameCache: skipped the malformed frame %s", name.c_str());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        store(frame, name, sheet);
        ++added;
        if (format == 3) {
            // Aliases share one frame object, and store retains it again for each name, so
            // removing one name leaves the others valid.
            if (const auto* aliases = as<Array>(d->get("aliases")))
                for (Object* alias : *aliases)
                    if (const auto* aliasName = as<String>(alias)) store(frame, aliasName->getString(), sheet);
        }
    }
    return added;
}

void SpriteFrameCache::store(SpriteFrame* frame, const std::string& name, const std::string& sheet) {
    // Retained before the old frame is released, because both may be the same object stored again
    // under its name; the reverse order could destroy it.
    frame->retain();
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        it->second.frame->release();
        it->second = {frame, sheet};
    } else {
        m_frames.emplace(name, Stored{frame, sheet});
    }
    // Hand-added frames are listed under no sheet. A name stored twice by one sheet is listed
    // twice, which removal tolerates because its second lookup finds nothing.
    if (!sheet.empty()) m_sheets[sheet].push_back(name);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) store(frame, name, "");
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        log("SpriteFrameCache: frame '%s' not found", name.c_str());
        return nullptr;
    }
    // The cache keeps its reference, so a caller that needs the frame after a removal must retain
    // it.
    return it->second.frame;
}

bool SpriteFrameCache::releaseSheetTexture(const std::string& plist) {
    auto sheet = m_sheets.find(FileUtils::getInstance()->fullPathForFilename(plist));
    if (sheet == m_sheets.end()) return false;
    // A sheet has one texture; the first of its frames still filed under it names it.
    for (const std::string& name : sheet->second) {
        auto it = m_frames.find(name);
        // A name since taken over by another sheet would lead to that sheet's texture, so it is
        // passed over.
        if (it == m_frames.end() || it->second.sheet != sheet->first) continue;
        Texture* texture = it->second.frame->getTexture();
        return texture && texture->releaseMemory();
    }
    return false;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string key = FileUtils::getInstance()->fullPathForFilename(plist);
    auto sheet = m_sheets.find(key);
    if (sheet == m_sheets.end()) return;
    for (const std::string& name : sheet->second) {
        auto it = m_frames.find(name);
        if (it == m_frames.end() || it->second.sheet != key) continue;
        it->second.frame->release();
        m_frames.erase(it);
    }
    // Erased last, because the loop walks the name list inside this entry.
    m_sheets.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    it->second.frame->release();
    m_frames.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    // The maps are emptied before any frame is released, so whatever a release sets off finds an
    // empty cache rather than a map being walked.
    auto frames = std::move(m_frames);
    m_frames.clear();
    m_sheets.clear();
    for (auto& [name, stored] : frames) stored.frame->release();
}

}  // namespace engine
