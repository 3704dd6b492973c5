// Generates the placeholder art from the text manifests in assets/art/.
//
//   artgen OUTPUT_ASSET_ROOT TEXT_TABLE MANIFEST...
//
// A sheet manifest line: sheet frame width height colour (#RRGGBB) [kind [caption]]; "#"
// starts a comment (see tools/art/Manifest.h and docs/ui.md). Every frame becomes a picture
// of its colour and size drawn by its kind, with its caption (a text id of TEXT_TABLE) in the
// table's language; the frames of a sheet are packed into OUTPUT/texture/<sheet>.png with
// OUTPUT/texture/<sheet>.plist (the XML property-list sheet format, format 2).
//
// An effect manifest (its first line "armature" or "image") describes armature exports and
// effect pictures instead; see tools/art/Effects.cpp.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/FontCache.h"
#include "tools/art/Effects.h"
#include "tools/art/Manifest.h"
#include "tools/art/Sheet.h"
#include "tools/art/TextTable.h"

using namespace artgen;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: artgen OUTPUT_ASSET_ROOT TEXT_TABLE MANIFEST...\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    TextTable texts;
    if (!texts.load(argv[2])) return 1;
    std::map<std::string, Sheet> sheets;
    std::vector<std::string> order;
    std::vector<std::string> effects;
    for (int i = 3; i < argc; ++i) {
        if (isEffectManifest(argv[i]))
            effects.emplace_back(argv[i]);
        else if (!readManifest(argv[i], texts, sheets, order))
            return 1;
    }
    const std::filesystem::path folder = root / "texture";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(folder.string(), ec.message()) ? 0 : 1;
    if (TTF_Init() != 0) return fail("fonts", TTF_GetError()) ? 0 : 1;
    int status = 0;
    for (const std::string& name : order)
        if (!writeSheet(sheets[name], folder)) status = 1;
    for (const std::string& manifest : effects)
        if (!writeEffects(manifest, root, texts)) status = 1;
    engine::FontCache::getInstance()->purge();
    TTF_Quit();
    return status;
}
