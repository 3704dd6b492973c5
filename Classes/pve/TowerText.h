#pragma once

#include <string>

class WQLabel;

/// Labels and texts of the tower screens.
namespace tower_text {

/// The text of a text id.
[[nodiscard]] std::string text(const char* tid);
/// A w x h label of `content` in a named style ("poptext", "subpaneltitle", ...), placed at as3
/// (x, y), vertically centred; top-left aligned with `topLeft`.
WQLabel* styled(float w, float h, const std::string& content, const char* style, float x, float y,
                bool topLeft = false);
/// A w x h black label of `size` at as3 (x, y), left aligned.
WQLabel* plain(float w, float h, const std::string& content, int size, float x, float y);
/// A floating message of 1.5 s on the dialog hub.
void floatText(const std::string& message);

}  // namespace tower_text
