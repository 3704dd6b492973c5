#pragma once

// Placeholder pictures and the sprite sheets they are packed into (shared by the sheet and
// the effect manifests of the art generator).

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

/// One placeholder picture: a labelled rectangle of its colour and size.
struct Frame {
    std::string name;
    int width = 0;
    int height = 0;
    SDL_Color color{};
    bool plain = false;  // no label: for frames drawn stretched (boxes, dims)
    int x = 0;           // place in the sheet, set by pack()
    int y = 0;
};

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

/// Draws `frame` at its place in `target`: a rectangle of its colour with a darker edge,
/// labelled (unless plain) with its name (without ".png") and, when tall enough, its size.
void drawFrame(SDL_Surface* target, const Frame& frame);

/// Packs the frames and draws them into `folder`/<name>.png with `folder`/<name>.plist (the
/// XML property-list sheet format, format 2).
bool writeSheet(Sheet& sheet, const std::filesystem::path& folder);

}  // namespace artgen
