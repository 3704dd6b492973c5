/*
 * Turns the lines of a sheet manifest into frames grouped by sheet, ready for packing and drawing.
 * readManifest takes the five fixed fields of a line and passes the rest to readKindAndCaption,
 * which also serves the image lines of effect manifests. That helper only fills in an error text,
 * since its caller knows the line to report. Both stop at the first error, and frames added before
 * it stay in the map.
 */
#include "tools/art/Manifest.h"

#include <fstream>
#include <sstream>

#include "tools/art/TextTable.h"

namespace artgen {

bool readKindAndCaption(std::istream& words, const TextTable& texts, Frame& frame, std::string& error) {
    std::string word;
    // Nothing or a comment here is fine: the frame keeps the kind it came with.
    if (!(words >> word) || word[0] == '#') return true;
    if (!parseKind(word, frame.kind)) {
        error = "unknown kind " + word + " (icon, button, pressed, panel, background, plain)";
        return false;
    }
    if (!(words >> word) || word[0] == '#') return true;
    const std::string* text = texts.find(word);
    if (!text) {
        error = "the caption " + word + " is no text id of the text table";
        return false;
    }
    if (frame.kind == FrameKind::Plain || frame.kind == FrameKind::Rim) {
        error = "a plain frame or a rim carries no caption";
        return false;
    }
    frame.caption = *text;
    if ((words >> word) && word[0] != '#') {
        error = "unexpected text after the caption";
        return false;
    }
    return true;
}

bool readManifest(const std::string& path, const TextTable& texts, std::map<std::string, Sheet>& sheets,
                  std::vector<std::string>& order) {
    std::ifstream in(path);
    if (!in) return fail(path, "cannot read");
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = path + ":" + std::to_string(lineNo);
        std::istringstream fields(line);
        std::string sheet;
        // A line whose first word starts with "#" is a comment (a colour is the fifth word).
        if (!(fields >> sheet) || sheet[0] == '#') continue;
        Frame frame;
        std::string colour, error;
        if (!(fields >> frame.name >> frame.width >> frame.height >> colour))
            return fail(where, "expected: sheet frame width height #RRGGBB [kind [caption]]");
        if (!validName(sheet)) return fail(where, "a sheet name is letters, digits, _ and -");
        if (!validSize(frame.width, frame.height)) return fail(where, "sizes are 1 to 2048");
        if (!parseColor(colour, frame.color)) return fail(where, "colour must be #RRGGBB");
        if (!readKindAndCaption(fields, texts, frame, error)) return fail(where, error);
        // The first mention creates an empty sheet, and its empty name marks it as new. So `order`
        // gets a sheet once, even when its lines are scattered or come from several manifests read
        // into the same map.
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

}  // namespace artgen
