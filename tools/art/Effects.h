#pragma once

// Effect manifests: armature exports (the editor's JSON export with its atlas pages) and
// single effect pictures (particle textures), described in text.

#include <filesystem>
#include <string>

namespace artgen {

class TextTable;

/// True when the manifest is an effect manifest (its first directive is "armature" or
/// "image") rather than a sheet manifest.
bool isEffectManifest(const std::string& path);

/// Writes what the manifest describes under `assetRoot` (captions resolved through `texts`);
/// false (printed) on an error.
bool writeEffects(const std::string& manifest, const std::filesystem::path& assetRoot, const TextTable& texts);

}  // namespace artgen
