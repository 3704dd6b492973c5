#pragma once

// Sheet manifests: one placeholder frame per line,
//
//   sheet frame width height #RRGGBB [kind [caption]]
//
// kind is icon (the default), button, pressed, panel, background or plain; caption is a text
// id of the text table, drawn in its language. "#" starts a comment.

#include <map>
#include <string>
#include <vector>

#include "tools/art/Sheet.h"

namespace artgen {

class TextTable;

/// Adds the frames of one manifest to `sheets` (new sheets appended to `order`), resolving
/// captions through `texts`; false (printed, with the line) on the first bad line.
bool readManifest(const std::string& path, const TextTable& texts, std::map<std::string, Sheet>& sheets,
                  std::vector<std::string>& order);

/// Reads the optional kind and caption words of a line (after the colour) into `frame`;
/// false with `error` set on a bad word or an unknown text id.
bool readKindAndCaption(std::istream& words, const TextTable& texts, Frame& frame, std::string& error);

}  // namespace artgen
