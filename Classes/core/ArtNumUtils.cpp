/*
 * Builds image frame names from a prefix and a character or text; the text form checks for the
 * round word first, then tries single characters.
 */
#include "core/ArtNumUtils.h"

#include "core/TextManager.h"

std::string ArtNumUtils::getArtNumImgUrl(const std::string& prefix, char character) {
    if (character >= '0' && character <= '9') return prefix + "_" + character + ".png";
    if (character == '/') return prefix + "_slash.png";
    if (character == '~') return prefix + "s_minus.png";
    return "";
}

std::string ArtNumUtils::getArtNumImgUrl(const std::string& prefix, const std::string& text) {
    const std::string round = TextManager::getInstance()->getTextByTid("tqd_243");
    if (!round.empty() && text == round) return prefix + "_huihe.png";
    // Scanned from the end: "rednum" with "12" gives rednum_2.png.
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        std::string name = getArtNumImgUrl(prefix, *it);
        if (!name.empty()) return name;
    }
    return "";
}
