#pragma once

// Placeholder pictures and the sprite sheets they are packed into (shared by the sheet and
// the effect manifests of the art generator).

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

/// What a placeholder picture stands for, which decides how it is drawn.
enum class FrameKind {
    Icon,        // any small picture: its name and size in the middle
    Button,      // a raised, rounded button
    Pressed,     // the pressed (or chosen) look of a button: darker and sunk in
    Panel,       // a board others draw on: a bordered box, its name small in a corner
    Background,  // a full-screen or backdrop picture: its name small in a corner
    Plain,       // drawn stretched (boxes, dims): no writing at all
    Rim,         // a frame laid over another picture: a border, transparent inside, no writing
};

/// The kind named `word` ("icon", "button", "pressed", "panel", "background", "plain", "frame").
bool parseKind(const std::string& word, FrameKind& out);

/// One placeholder picture: a rectangle of its colour and size, drawn by its kind.
struct Frame {
    std::string name;
    int width = 0;
    int height = 0;
    SDL_Color color{};
    FrameKind kind = FrameKind::Icon;
    std::string caption;  // the words the picture carries (already translated); may be empty
    int x = 0;            // place in the sheet, set by pack()
    int y = 0;
};

/// A caption set in lines: the largest bold size from `largest` (at most kCaptionMaxSize) down
/// to kCaptionMinSize whose greedy word wrap fits the box.
struct CaptionLayout {
    int size = 0;
    std::vector<std::string> lines;
    int lineSkip = 0;
    int width = 0;   // widest line
    int height = 0;  // from the first line's top to the last line's bottom
};
constexpr int kCaptionMaxSize = 28;
constexpr int kCaptionMinSize = 10;
/// False when the words cannot fit `boxWidth` x `boxHeight` even at the smallest size.
bool layoutCaption(const std::string& caption, int boxWidth, int boxHeight, CaptionLayout& out,
                   int largest = kCaptionMaxSize);

/// A rectangle in a frame's own pixels (origin top-left).
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] bool overlaps(const Box& o) const {
        return !empty() && !o.empty() && x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

/// Where a frame's writing goes: its caption's lines and its name in a corner.
struct FramePlacement {
    CaptionLayout layout;  // no lines without a caption
    Box caption;           // the lines' bounds
    Box name;              // empty when the frame is too small to show its name
    int margin = 0;        // the caption keeps this far from the frame's edge
};
/// Centres the caption clear of the edge; when it would run into the name, it goes below
/// the name, and when it does not fit there the name is left out. False (printed) when the
/// caption cannot fit the frame even at the smallest size.
bool placeWriting(const Frame& frame, FramePlacement& out);

/// Frames packed into one picture with its frame list.
struct Sheet {
    std::string name;  // file name without extension
    std::vector<Frame> frames;
    int width = 0;
    int height = 0;
};

/// Prints "artgen: where: message" and returns false.
bool fail(const std::string& where, const std::string& message);
/// A sheet or file name: letters, digits, _ and -.
bool validName(const std::string& name);
/// "#RRGGBB".
bool parseColor(const std::string& text, SDL_Color& out);
/// Sizes a placeholder may have.
bool validSize(int width, int height);

/// Draws `frame` at its place in `target` by its kind. A caption is drawn large and centred
/// (the font shrinks, then the words wrap, until it fits) with the frame's name small in a
/// corner; without one, icons and buttons show their name (without ".png") in the middle.
/// False (printed) when the caption cannot fit the frame even at the smallest size.
bool drawFrame(SDL_Surface* target, const Frame& frame);

/// Packs the frames and draws them into `folder`/<name>.png with `folder`/<name>.plist (the
/// XML property-list sheet format, format 2).
bool writeSheet(Sheet& sheet, const std::filesystem::path& folder);

}  // namespace artgen
