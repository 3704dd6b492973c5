#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Finds font files and keeps opened fonts (SDL2_ttf) for the whole run.
///
/// A font name that is a readable file (an asset name or a full path) is that file; any
/// other name ("fonts/Kelurai.ttf" when no such asset is installed, "Arial", ...) is the
/// default font, the system's DejaVu Sans as fontconfig finds it.
class FontCache {
public:
    static FontCache* getInstance();

    /// Full path of the font file a name resolves to; "" when not even the default exists.
    [[nodiscard]] std::string resolve(const std::string& fontName);
    /// Full path of the default font.
    [[nodiscard]] const std::string& defaultFontPath();

    /// The opened font for (name, pixel size, outline width); null when no font file can be
    /// opened. The cache owns it; callers must not close it.
    TTF_Font* get(const std::string& fontName, int size, int outline = 0);

    /// Closes every opened font.
    void purge();

private:
    FontCache() = default;
    ~FontCache();
    std::map<std::string, std::string> m_resolved;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> m_fonts;
    std::string m_defaultPath;
    bool m_defaultSearched = false;
};

}  // namespace engine
