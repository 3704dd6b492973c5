/*
 * Stores a partner pair in an int array and a text array, both indexed by element number. The load
 * and the accessors share one test for which array an element belongs to.
 */
#include "data/UserXiaLvListDataInfo.h"

#include <cstdlib>

#include "data/RecordReader.h"

namespace {

/// The text elements of a pair; every other element is an int.
bool isTextElement(std::size_t i) { return i == 7 || i == 11 || i == 16 || i == 17; }

}  // namespace

void UserXiaLvListDataInfo::loadFromPack(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    for (std::size_t i = 0; i < ELEMENT_COUNT; ++i) {
        if (isTextElement(i))
            reader.read(i, m_texts[i]);
        else
            reader.read(i, m_ints[i]);
    }
}

int UserXiaLvListDataInfo::getInt(std::size_t i) const {
    return i < ELEMENT_COUNT && !isTextElement(i) ? m_ints[i] : 0;
}

void UserXiaLvListDataInfo::setInt(std::size_t i, int value) {
    if (i < ELEMENT_COUNT && !isTextElement(i)) m_ints[i] = value;
}

const std::string& UserXiaLvListDataInfo::getText(std::size_t i) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return i < ELEMENT_COUNT && isTextElement(i) ? m_texts[i] : none;
}

int UserXiaLvListDataInfo::getRandomUID4QiangXinShi() const {
    // lrand48 stays below 2^31, so r is below 1 and 9 * r truncates to 0 to 8. An r of 0.5 gives
    // 4, the first player; 0.6 gives 5, the second.
    const double r = static_cast<double>(lrand48()) / 2147483648.0;
    return static_cast<int>(9 * r) > 4 ? getSecondPlayerId() : getFirstPlayerId();
}
