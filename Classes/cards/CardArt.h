#pragma once

#include <string>

namespace engine {
class Node;
class Object;
}  // namespace engine
class SysCardInfo;
class WQImage;
class WQLabel;
class WQLayer;

/// Small picture rules shared by the card widgets.
namespace card_art {

/// The rarity frame of a rare level: "hero_icon_bg_" + the level.
[[nodiscard]] std::string rarityFrame(int rareLevel);
/// Scales a centred picture (as3 placed by its content size) so that it shows at w x h with
/// its top-left corner at as3 (x, y). Nothing for a null node or an empty picture.
void showAt(engine::Node* picture, float x, float y, float w, float h);
/// Scales a centred picture by `scale` and puts the scaled picture's top-left corner at as3 (x, y).
void scaleAt(engine::Node* picture, float x, float y, float scale);
/// The configuration row behind a card-like object: a card row itself, or an owned card's
/// row; null for anything else.
[[nodiscard]] SysCardInfo* cardRow(const engine::Object* data);
/// Shows (`on`) or removes the selected rim "carframe_sel.png" behind `cell`; `rim` is the
/// cell's record of it, null while none is shown. Showing it twice keeps one.
void setSelectedRim(WQLayer* cell, WQImage*& rim, bool on);

/// Writes a label's text smaller, 2 points at a time from `size` down to `smallest`, until it
/// stays on one line of its box and, with `width` above 0, no wider than `width`. Nothing for a
/// null label.
void fitOneLine(WQLabel* label, int size, int smallest, float width = 0);

}  // namespace card_art
