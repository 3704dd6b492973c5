// Effect manifest lines ("#" starts a comment):
//
//   armature NAME                 starts an armature export
//   export PATH.ExportJson        where it is written (under the asset root)
//   pages N                       atlas pages PATH0 .. PATH<N-1> (.png and .plist beside the export)
//   pages NAME NAME ...           atlas pages of those names instead (page= counts in this order)
//   bone NAME PICTURE W H #RRGGBB [x= y= z= rot= page= parent= kind= caption=TEXTID]
//   movement NAME FRAMES loop|once
//   key BONE FRAME [x= y= rot= sx= sy= alpha= show= event= tween=0]
//   image PATH W H #RRGGBB disc|rect|KIND [caption]
//
// Key values add to the bone's setup pose (scales multiply); rotations are degrees, clockwise.
// A bone without keys in a movement is hidden in it. "show" picks the display (-1 hides).
// An image is a loose picture file: a soft disc, a plain rectangle, or a picture drawn like a
// sheet frame of that kind (icon, button, pressed, panel, background, plain) with its optional
// caption (a text id).
#include "tools/art/Effects.h"

#include <SDL.h>
#include <SDL_image.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <sstream>
#include <vector>

#include "tools/art/Manifest.h"
#include "tools/art/Sheet.h"
#include "tools/art/TextTable.h"

namespace artgen {

namespace {

// A pose of a bone at one frame. The defaults are neutral: offsets and rotation of 0 and scales of
// 1 leave the setup pose as it is, alpha 255 is opaque, and show 0 picks the display that
// exportJson writes for the bone. A key line therefore names only what differs.
struct Key {
    int frame = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    int alpha = 255;
    int show = 0;
    bool tween = true;
    std::string event;
};

// x, y and rotation are the setup pose. page is the index of the atlas page that gets the picture;
// it is checked against the page count while the line is read.
struct BoneSpec {
    std::string name;
    std::string parent;
    Frame picture;
    float x = 0, y = 0, rotation = 0;
    int z = 0;
    int page = 0;
};

// keys holds only the bones that got a key line in this movement. Each list is in strictly rising
// frame order, which writeEffects enforces as it appends.
struct MovementSpec {
    std::string name;
    int frames = 0;
    bool loop = false;
    std::map<std::string, std::vector<Key>> keys;  // by bone
};

// Filled line by line by writeEffects and written out only after the whole manifest has been read.
struct ArmatureSpec {
    std::string name;
    std::string exportPath;
    int pages = 1;
    std::vector<std::string> pageNames;  // empty: <export stem>0, 1, ...
    std::vector<BoneSpec> bones;
    std::vector<MovementSpec> movements;
};

/// "name=value" options after the fixed fields.
bool options(std::istringstream& in, const std::string& where, std::map<std::string, std::string>& out) {
    std::string word;
    while (in >> word) {
        // Only a # at the start of a word ends the options: "x=4 # arm" stops after x, while
        // "event=a#b" keeps its #.
        if (word[0] == '#') break;
        const auto eq = word.find('=');
        if (eq == std::string::npos || eq == 0) return fail(where, "expected name=value, got " + word);
        // The value is everything after the first "=", so "event=a=b" stores "a=b". A name given
        // twice keeps its last value.
        out[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return true;
}

// An absent option leaves `out` at its default and counts as success, so callers can chain these
// calls with || and stop at the first bad value. The whole text must be one finite number: "12px",
// "nan" and a missing value fail, and `out` then stays as it was.
bool number(const std::map<std::string, std::string>& opts, const char* name, float& out, const std::string& where) {
    auto it = opts.find(name);
    if (it == opts.end()) return true;
    char* end = nullptr;
    const float v = std::strtof(it->second.c_str(), &end);
    if (end == it->second.c_str() || *end != '\0' || !std::isfinite(v)) return fail(where, std::string("bad ") + name);
    out = v;
    return true;
}

// Goes through number() with the current value as the default. Whole values pass in any spelling
// strtof reads: "2.0" gives 2 and "1e2" gives 100, while "2.5" fails.
bool integer(const std::map<std::string, std::string>& opts, const char* name, int& out, const std::string& where) {
    float v = static_cast<float>(out);
    if (!number(opts, name, v, where)) return false;
    if (v != std::floor(v)) return fail(where, std::string(name) + " must be whole");
    out = static_cast<int>(v);
    return true;
}

/// A relative path of safe names ("animate/manhua/manhua.ExportJson").
bool validPath(const std::string& path) {
    // A leading slash or a ".." could lead outside the asset root, so both are refused. The test
    // for ".." is a plain search, which also turns away a name such as "a..b.png".
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) return false;
    return std::all_of(path.begin(), path.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '/' || c == '.';
    });
}

// The manifest gives degrees, the export holds radians: 90 becomes about 1.571.
float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Paints one loose picture on a surface of its own and saves it as PNG. A disc or rect is filled
// here pixel by pixel; any other shape goes to drawFrame, the painter that sheets use. False means
// that the error has already been printed.
bool writeImage(const std::string& path, const Frame& picture, const std::string& shape,
                const std::filesystem::path& root) {
    const int w = picture.width, h = picture.height;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return fail(path, SDL_GetError());
    bool drawn = true;
    if (shape == "disc" || shape == "rect") {
        const SDL_Color color = picture.color;
        SDL_LockSurface(s);
        for (int y = 0; y < h; ++y) {
            // Rows are found through the pitch, which counts bytes and may be larger than w * 4.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) {
                float alpha = 1.0f;
                if (shape == "disc") {
                    // Soft edge: opaque in the middle, fading over the outer third.
                    const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
                    // dx and dy run from -1 to 1 across the picture, taken at pixel centres, so a
                    // picture that is not square gets an ellipse. Alpha is 3 * (1 - r): full up to
                    // r = 2/3, half at r = 5/6 and zero from r = 1, which clears the corners.
                    const float r = std::sqrt(dx * dx + dy * dy);
                    alpha = std::clamp((1.0f - r) * 3.0f, 0.0f, 1.0f);
                }
                row[x] = SDL_MapRGBA(s->format, color.r, color.g, color.b, static_cast<Uint8>(alpha * 255.0f));
            }
        }
        SDL_UnlockSurface(s);
    } else {
        // No lock is held in this branch: drawFrame takes its own and blits text after releasing
        // it, and SDL refuses to blit onto a locked surface.
        SDL_FillRect(s, nullptr, 0);
        drawn = drawFrame(s, picture);
    }
    const std::filesystem::path file = root / path;
    // The error code only keeps this call from throwing. A folder that could not be made shows up
    // as a failed save below.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const bool ok = drawn && IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    // drawFrame prints its own error, so only a failed save is reported here. fail() returns
    // false, which makes the whole expression false.
    return ok || (drawn && fail(file.string(), IMG_GetError()));
}

// Adds the transform fields to the object the caller has open; bones, skins and keys share it. The
// one angle fills both kX and kY.
void writeTransform(rapidjson::PrettyWriter<rapidjson::StringBuffer>& w, float x, float y, float sx, float sy,
                    float rotation) {
    w.Key("x");
    w.Double(x);
    w.Key("y");
    w.Double(y);
    w.Key("cX");
    w.Double(sx);
    w.Key("cY");
    w.Double(sy);
    w.Key("kX");
    w.Double(radians(rotation));
    w.Key("kY");
    w.Double(radians(rotation));
}

// Page name without extension, used for the files on disk and for the lists in the export, so that
// the two agree. With base "hero" and no page names, page 1 is "hero1"; with names, `page` must be
// below their count.
std::string pageName(const ArmatureSpec& a, const std::string& base, int page) {
    return a.pageNames.empty() ? base + std::to_string(page) : a.pageNames[static_cast<std::size_t>(page)];
}

// Builds the export text: one armature with its bones, one animation block of the same name with
// the movements, then the page files. The writer is a stream, so each Start needs its End in the
// right order and each Key exactly one value; a line moved or dropped breaks the nesting of what
// follows.
std::string exportJson(const ArmatureSpec& a, const std::string& pageBase) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    w.SetIndent(' ', 1);
    w.StartObject();
    w.Key("content_scale");
    w.Double(1.0);
    w.Key("armature_data");
    w.StartArray();
    w.StartObject();
    w.Key("name");
    w.String(a.name.c_str());
    w.Key("bone_data");
    w.StartArray();
    for (const BoneSpec& b : a.bones) {
        w.StartObject();
        w.Key("name");
        w.String(b.name.c_str());
        w.Key("parent");
        w.String(b.parent.c_str());
        w.Key("z");
        w.Int(b.z);
        // The setup scale is fixed at 1, since a bone line has no scale option; size changes come
        // from the sx and sy of keys.
        writeTransform(w, b.x, b.y, 1, 1, b.rotation);
        // One display per bone, at index 0. That is why show=0 shows the picture and why a bone
        // cannot switch between several.
        w.Key("display_data");
        w.StartArray();
        w.StartObject();
        w.Key("name");
        w.String(b.picture.name.c_str());
        w.Key("displayType");
        w.Int(0);
        w.Key("skin_data");
        w.StartArray();
        w.StartObject();
        // A neutral skin: the picture's placement comes from the bone and its keys alone.
        writeTransform(w, 0, 0, 1, 1, 0);
        w.EndObject();
        w.EndArray();
        w.EndObject();
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    w.EndArray();

    w.Key("animation_data");
    w.StartArray();
    w.StartObject();
    w.Key("name");
    w.String(a.name.c_str());
    w.Key("mov_data");
    w.StartArray();
    for (const MovementSpec& m : a.movements) {
        w.StartObject();
        w.Key("name");
        w.String(m.name.c_str());
        w.Key("dr");
        w.Int(m.frames);
        w.Key("lp");
        w.Bool(m.loop);
        w.Key("sc");
        w.Double(1.0);
        w.Key("mov_bone_data");
        w.StartArray();
        // Walks the bones and not the key map, so each movement lists each bone, in the order of
        // the manifest.
        for (const BoneSpec& b : a.bones) {
            w.StartObject();
            w.Key("name");
            w.String(b.name.c_str());
            w.Key("frame_data");
            w.StartArray();
            auto it = m.keys.find(b.name);
            // A copy, because a hidden key may have to be added and the armature is const here.
            std::vector<Key> keys;
            if (it != m.keys.end()) keys = it->second;
            if (keys.empty()) {
                Key hidden;
                hidden.show = -1;
                keys.push_back(hidden);
            }
            for (const Key& k : keys) {
                w.StartObject();
                w.Key("fi");
                w.Int(k.frame);
                w.Key("dI");
                w.Int(k.show);
                w.Key("tweenFrame");
                w.Bool(k.tween);
                // Key values are written as read, not added to the setup pose: a bone at x=10 with
                // a key x=5 gives 10 in bone_data and 5 here. Adding them here would count the
                // setup pose twice.
                writeTransform(w, k.x, k.y, k.scaleX, k.scaleY, k.rotation);
                w.Key("color");
                w.StartObject();
                w.Key("a");
                w.Int(k.alpha);
                // Red, green and blue stay full, so a key can fade a picture but not tint it.
                w.Key("r");
                w.Int(255);
                w.Key("g");
                w.Int(255);
                w.Key("b");
                w.Int(255);
                w.EndObject();
                if (!k.event.empty()) {
                    w.Key("evt");
                    w.String(k.event.c_str());
                }
                w.EndObject();
            }
            w.EndArray();
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    w.EndArray();

    w.Key("config_file_path");
    w.StartArray();
    // Entry p here and entry p of the PNG list below belong to the same page. The names carry no
    // folder because the pages are written beside the export.
    for (int p = 0; p < a.pages; ++p) w.String((pageName(a, pageBase, p) + ".plist").c_str());
    w.EndArray();
    w.Key("config_png_path");
    w.StartArray();
    for (int p = 0; p < a.pages; ++p) w.String((pageName(a, pageBase, p) + ".png").c_str());
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// Writes the pages first and then the export that lists them. It stops at the first error, and
// pages written before that stay on disk. Most of its checks need the complete armature, so they
// can only run after the last line has been read.
bool writeArmature(ArmatureSpec& a, const std::string& where, const std::filesystem::path& root) {
    if (a.exportPath.empty()) return fail(where, "armature " + a.name + " has no export line");
    if (a.bones.empty()) return fail(where, "armature " + a.name + " has no bones");
    const std::filesystem::path exportFile = root / a.exportPath;
    const std::filesystem::path folder = exportFile.parent_path();
    const std::string base = exportFile.stem().string();  // pages are <base>0, <base>1, ...
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(folder.string(), ec.message());
    for (int p = 0; p < a.pages; ++p) {
        Sheet page;
        page.name = pageName(a, base, p);
        // The page gets copies of the pictures, so the positions that writeSheet assigns do not
        // reach the bones.
        for (const BoneSpec& b : a.bones)
            if (b.page == p) page.frames.push_back(b.picture);
        // Each page below the count needs a picture: after "pages 2", some bone must have page=1.
        if (page.frames.empty()) return fail(where, page.name + " holds no picture");
        if (!writeSheet(page, folder)) return false;
    }
    std::ofstream out(exportFile, std::ios::trunc);
    out << exportJson(a, base);
    // A stream that failed to open is false here as well, so one test covers opening and writing.
    return out ? true : fail(exportFile.string(), "cannot write");
}

}  // namespace

// Decides on the first word outside comments and reads no further. A file that cannot be opened,
// is empty or holds only comments gives false.
bool isEffectManifest(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        return first == "armature" || first == "image";
    }
    return false;
}

// An image is written as soon as its line is read, while armatures are collected and written after
// the last line. A bad line therefore stops the run before any armature is written, but images
// above it already exist. Lines other than image and armature belong to the latest armature, and a
// key to its latest movement.
bool writeEffects(const std::string& manifest, const std::filesystem::path& root, const TextTable& texts) {
    std::ifstream in(manifest);
    if (!in) return fail(manifest, "cannot read");
    std::vector<ArmatureSpec> armatures;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = manifest + ":" + std::to_string(lineNo);
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#') continue;
        std::map<std::string, std::string> opts;
        if (kind == "image") {
            std::string path, colour, shape;
            Frame picture;
            if (!(words >> path >> picture.width >> picture.height >> colour >> shape))
                return fail(where, "expected: image PATH W H #RRGGBB SHAPE [caption]");
            if (!validPath(path) || !validSize(picture.width, picture.height) || !parseColor(colour, picture.color))
                return fail(where, "bad image line");
            // The last part of the path names the frame, and drawFrame may write it on the
            // picture: "fx/star.png" would show "star".
            picture.name = std::filesystem::path(path).filename().string();
            if (shape != "disc" && shape != "rect") {
                // The shape word is already taken from the line but is really the frame's kind
                // here. It is put back in front of the remaining words, so that the reader used
                // for sheet lines sees kind and caption together.
                std::istringstream rest(shape + " " + std::string(std::istreambuf_iterator<char>(words), {}));
                std::string error;
                if (!readKindAndCaption(rest, texts, picture, error)) return fail(where, error);
            }
            if (!writeImage(path, picture, shape, root)) return false;
            continue;
        }
        if (kind == "armature") {
            ArmatureSpec a;
            if (!(words >> a.name) || !validName(a.name)) return fail(where, "expected: armature NAME");
            armatures.push_back(a);
            continue;
        }
        if (armatures.empty()) return fail(where, kind + " before any armature line");
        // Good for this line only: a later armature line may grow the vector and move its
        // elements.
        ArmatureSpec& a = armatures.back();
        if (kind == "export") {
            if (!(words >> a.exportPath) || !validPath(a.exportPath)) return fail(where, "expected: export PATH");
        } else if (kind == "pages") {
            std::string first;
            if (!(words >> first)) return fail(where, "expected: pages N or pages NAME...");
            // A leading digit selects the count form, so a list of names cannot begin with a name
            // that starts with a digit.
            if (std::isdigit(static_cast<unsigned char>(first[0]))) {
                a.pages = std::atoi(first.c_str());
                if (a.pages < 1 || a.pages > 64) return fail(where, "pages are 1 to 64");
            } else {
                a.pageNames.clear();
                std::string name = first;
                do {
                    if (name[0] == '#') break;
                    if (!validName(name)) return fail(where, "bad page name " + name);
                    a.pageNames.push_back(name);
                } while (words >> name);
                // page= is checked against this count: after "pages body glow", page=1 is glow and
                // page=2 is refused.
                a.pages = static_cast<int>(a.pageNames.size());
                if (a.pages > 64) return fail(where, "pages are 1 to 64");
            }
        } else if (kind == "bone") {
            BoneSpec b;
            std::string colour;
            if (!(words >> b.name >> b.picture.name >> b.picture.width >> b.picture.height >> colour))
                return fail(where, "expected: bone NAME PICTURE W H #RRGGBB");
            if (!validSize(b.picture.width, b.picture.height) || !parseColor(colour, b.picture.color))
                return fail(where, "bad size or colour");
            // Bone names are the keys of a movement's map and picture names the keys of a page's
            // plist, so neither may repeat. The test covers all pages of the armature.
            for (const BoneSpec& other : a.bones)
                if (other.name == b.name || other.picture.name == b.picture.name)
                    return fail(where, "bone or picture named twice");
            if (!options(words, where, opts) || !number(opts, "x", b.x, where) || !number(opts, "y", b.y, where) ||
                !number(opts, "rot", b.rotation, where) || !integer(opts, "z", b.z, where) ||
                !integer(opts, "page", b.page, where))
                return false;
            if (opts.count("parent")) b.parent = opts["parent"];
            if (opts.count("kind") && !parseKind(opts["kind"], b.picture.kind)) return fail(where, "bad kind");
            if (opts.count("caption")) {
                const std::string* text = texts.find(opts["caption"]);
                if (!text) return fail(where, "the caption " + opts["caption"] + " is no text id of the text table");
                // The text itself is stored, not its id, so drawing needs no text table.
                b.picture.caption = *text;
            }
            if (b.page < 0 || b.page >= a.pages) return fail(where, "page out of range (pages line first)");
            a.bones.push_back(b);
        } else if (kind == "movement") {
            MovementSpec m;
            std::string mode;
            if (!(words >> m.name >> m.frames >> mode) || m.frames < 1 || (mode != "loop" && mode != "once"))
                return fail(where, "expected: movement NAME FRAMES loop|once");
            m.loop = mode == "loop";
            a.movements.push_back(m);
        } else if (kind == "key") {
            if (a.movements.empty()) return fail(where, "key before any movement");
            MovementSpec& m = a.movements.back();
            std::string bone;
            Key k;
            // The last frame is included: a movement of 30 frames takes keys from 0 to 30.
            if (!(words >> bone >> k.frame) || k.frame < 0 || k.frame > m.frames)
                return fail(where, "expected: key BONE FRAME (0 to the movement's frames)");
            // Bone lines must come before the keys that use them. A misspelt name would otherwise
            // land in the map under a key that exportJson never looks up.
            if (std::none_of(a.bones.begin(), a.bones.end(), [&](const BoneSpec& b) { return b.name == bone; }))
                return fail(where, "no bone " + bone);
            // Read as a number because options have no yes/no form; any whole value except 0 turns
            // tweening on.
            int tween = 1;
            if (!options(words, where, opts) || !number(opts, "x", k.x, where) || !number(opts, "y", k.y, where) ||
                !number(opts, "rot", k.rotation, where) || !number(opts, "sx", k.scaleX, where) ||
                !number(opts, "sy", k.scaleY, where) || !integer(opts, "alpha", k.alpha, where) ||
                !integer(opts, "show", k.show, where) || !integer(opts, "tween", tween, where))
                return false;
            if (opts.count("event")) k.event = opts["event"];
            k.tween = tween != 0;
            // Alpha is brought into range, not refused: 300 becomes 255.
            k.alpha = std::clamp(k.alpha, 0, 255);
            auto& keys = m.keys[bone];
            // Equal frames are refused too: after a key at 10 the next must be at 11 or later.
            if (!keys.empty() && keys.back().frame >= k.frame) return fail(where, "keys of a bone go forward in time");
            keys.push_back(k);
        } else {
            return fail(where, "unknown line " + kind);
        }
    }
    for (ArmatureSpec& a : armatures)
        if (!writeArmature(a, manifest, root)) return false;
    return true;
}

}  // namespace artgen
