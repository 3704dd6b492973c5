#pragma once

#include <string>

#include "engine/scene/Geometry.h"

/// The name rules that every picture widget follows.
///
/// A name without "." is a sprite frame name missing its ".png"; a name containing "/" is a
/// file under the asset root; a name containing "http" is a web address (the widgets fetch
/// those). A file name that comes from outside (a server, another player) never reaches the
/// file system unchecked: absolute paths and ".." segments are refused.
class OldTextureChanger {
public:
    OldTextureChanger() = delete;

    /// `name` with ".png" appended when it contains no ".".
    [[nodiscard]] static std::string GetImageChangeTexture(const std::string& name);
    /// In place; returns the completed text.
    static const std::string& GetImageChangeTexture(std::string& name);

    /// True when a file name of a picture may be opened: relative to the asset root, without
    /// ".." segments or NUL bytes. A refused name is logged.
    [[nodiscard]] static bool isAssetPathAllowed(const std::string& path);

    /// Size of the picture `name`: the sprite frame of that name or, when it contains "/", the
    /// file; 0 x 0 when there is none (logged).
    [[nodiscard]] static engine::Size getTextSize(const std::string& name);
    /// The name unchanged.
    [[nodiscard]] static std::string getRealTextureName(const std::string& name) { return name; }
    /// Buttons carry their caption in their picture: always "".
    [[nodiscard]] static std::string getTextName(const std::string& name);
};
