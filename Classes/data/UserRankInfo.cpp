/*
 * Reads a ranking record of mixed ints and texts, keeping each int at the index of its element.
 */
#include "data/UserRankInfo.h"

#include "data/RecordReader.h"

void UserRankInfo::loadFromPack(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    for (std::size_t i = 0; i < m_ints.size(); ++i) {
        // Element 11 is a text, so its int slot stays 0.
        if (i != 11) reader.read(i, m_ints[i]);
    }
    reader.read(11, m_text11);
    reader.read(17, m_text17);
}

int UserRankInfo::getInt(int element) const {
    if (element < 0 || element >= static_cast<int>(m_ints.size()) || element == 11) return 0;
    return m_ints[static_cast<std::size_t>(element)];
}

const std::string& UserRankInfo::getText(int element) const {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    if (element == 11) return m_text11;
    if (element == 17) return m_text17;
    return kNone;
}
