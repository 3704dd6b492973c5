/*
 * Turns a font name, size and outline into an opened SDL_ttf font through two lookups: name to
 * file path, then path, size and outline to font handle. Names that are not readable files all
 * resolve to the default path, so they share one opened font per size and outline. The default
 * path is searched for once, and that outcome, found or not, is kept even across purge().
 */
#include "engine/platform/FontCache.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kDefaultFamily = "DejaVu Sans";
constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Asked once per run; fontconfig is shut down afterwards so that it keeps nothing allocated.
std::string findWithFontconfig(const char* family) {
    std::string path;
    if (!FcInit()) return path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) {
        FcFini();
        return path;
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        // The string belongs to the match pattern, so it is copied into path before that pattern
        // is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcFini();
    return path;
}

}  // namespace

FontCache* FontCache::getInstance() {
    static FontCache cache;
    return &cache;
}

FontCache::~FontCache() { purge(); }

const std::string& FontCache::defaultFontPath() {
    if (!m_defaultSearched) {
        // Set before searching, so a failed search is neither repeated nor logged again.
        m_defaultSearched = true;
        m_defaultPath = findWithFontconfig(kDefaultFamily);
        if (m_defaultPath.empty() && FileUtils::getInstance()->isFileExist(kFallbackPath))
            m_defaultPath = kFallbackPath;
        if (m_defaultPath.empty()) log("FontCache: no default font found");
    }
    return m_defaultPath;
}

std::string FontCache::resolve(const std::string& fontName) {
    if (auto it = m_resolved.find(fontName); it != m_resolved.end()) return it->second;
    auto* files = FileUtils::getInstance();
    std::string path =
        !fontName.empty() && files->isFileExist(fontName) ? files->fullPathForFilename(fontName) : defaultFontPath();
    // The fallback is remembered too: a file that appears later under this name is noticed only
    // after purge().
    m_resolved[fontName] = path;
    return path;
}

TTF_Font* FontCache::get(const std::string& fontName, int size, int outline) {
    // Clamping comes before the key is built, so sizes 0 and 1 share one entry and 900 is opened
    // as 512.
    size = std::clamp(size, 1, 512);
    outline = std::clamp(outline, 0, 64);
    const std::string path = resolve(fontName);
    if (path.empty()) return nullptr;
    const auto key = std::make_tuple(path, size, outline);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("FontCache: cannot start the font library: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        // A failure is not stored, so the next call with the same key tries the file again.
        log("FontCache: cannot open %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    m_fonts[key] = font;
    return font;
}

// Pointers returned earlier by get() are invalid after this.
void FontCache::purge() {
    for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
    m_fonts.clear();
    m_resolved.clear();
}

}  // namespace engine
