// Generates the placeholder art from the text manifests in assets/art/.
//
//   artgen OUTPUT_ASSET_ROOT MANIFEST...
//
// A sheet manifest line: sheet frame width height colour (#RRGGBB) [plain]; "#" starts a
// comment. Every frame becomes a rectangle of its colour and size, labelled with its name
// unless "plain" (frames that are drawn stretched would smear the label); the frames of a sheet
// are packed into OUTPUT/texture/<sheet>.png with OUTPUT/texture/<sheet>.plist (the XML
// property-list sheet format, format 2).
//
// An effect manifest (its first line "armature" or "image") describes armature exports and
// effect pictures instead; see tools/art/Effects.cpp.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FontCache.h"
#include "tools/art/Effects.h"
#include "tools/art/Sheet.h"

using namespace artgen;

namespace {

bool readManifest(const std::string& path, std::map<std::string, Sheet>& sheets, std::vector<std::string>& order) {
    std::ifstream in(path);
    if (!in) return fail(path, "cannot read");
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = path + ":" + std::to_string(lineNo);
        // A line whose first word starts with "#" is a comment (a colour is the fifth word).
        std::istringstream probe(line);
        std::string first;
        if (!(probe >> first) || first[0] == '#') continue;
        std::istringstream fields(line);
        Frame frame;
        std::string sheet, colour, extra;
        if (!(fields >> sheet)) continue;
        if (!(fields >> frame.name >> frame.width >> frame.height >> colour))
            return fail(where, "expected: sheet frame width height #RRGGBB");
        if (fields >> extra && extra == "plain") {
            frame.plain = true;
            extra.clear();
            fields >> extra;
        }
        if (!extra.empty() && extra[0] != '#') return fail(where, "unexpected text after the colour");
        if (!validName(sheet)) return fail(where, "a sheet name is letters, digits, _ and -");
        if (!validSize(frame.width, frame.height)) return fail(where, "sizes are 1 to 2048");
        if (!parseColor(colour, frame.color)) return fail(where, "colour must be #RRGGBB");
        Sheet& s = sheets[sheet];
        if (s.name.empty()) {
            s.name = sheet;
            order.push_back(sheet);
        }
        for (const Frame& f : s.frames)
            if (f.name == frame.name) return fail(where, "frame " + frame.name + " appears twice in " + sheet);
        s.frames.push_back(frame);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: artgen OUTPUT_ASSET_ROOT MANIFEST...\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    std::map<std::string, Sheet> sheets;
    std::vector<std::string> order;
    std::vector<std::string> effects;
    for (int i = 2; i < argc; ++i) {
        if (isEffectManifest(argv[i]))
            effects.emplace_back(argv[i]);
        else if (!readManifest(argv[i], sheets, order))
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
        if (!writeEffects(manifest, root)) status = 1;
    engine::FontCache::getInstance()->purge();
    TTF_Quit();
    return status;
}
