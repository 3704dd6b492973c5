/*
 * Turns numeric codes into display texts in two steps: a code selects a text id, and `TextManager`
 * supplies the text for that id. Result codes and training-ground codes have sorted tables
 * searched by `lookUp`, while the few server states use a switch. An unlisted code gives an empty
 * string, but an unlisted state still gets a text.
 */
#include "core/ErrorStringUtil.h"

#include <algorithm>
#include <iterator>

#include "core/TextManager.h"

namespace {

// One table row: a numeric code and the id of its text.
struct CodeText {
    int code;
    const char* tid;
};

// Sorted by code (binary search); the ids do not follow the order of the codes.
constexpr CodeText kErrorTexts[] = {
    {1, "tqd_134"},     {2, "tqd_135"},   {3, "tqd_143"},   {4, "tqd_136"},     {5, "tqd_137"},     {7, "tqd_144"},
    {8, "tqd_138"},     {10, "tqd_139"},  {11, "tqd_140"},  {13, "tqd_141"},    {15, "tqd_142"},    {16, "tqd_146"},
    {18, "tqd_147"},    {19, "tqd_145"},  {24, "tqd_148"},  {25, "tqd_149"},    {26, "tqd_150"},    {28, "tqd_151"},
    {34, "tqd_152"},    {37, "tqd_154"},  {38, "tqd_155"},  {39, "tqd_156"},    {40, "tqd_153"},    {41, "tqd_157"},
    {46, "tqd_75"},     {48, "tqd_158"},  {49, "tqd_160"},  {50, "tqd_159"},    {51, "tqd_161"},    {53, "tqd_163"},
    {54, "tqd_164"},    {55, "tqd_165"},  {66, "tqd_166"},  {68, "tqd_177"},    {69, "tqd_178"},    {70, "tqd_182"},
    {74, "tqd_183"},    {75, "tqd_184"},  {76, "tqd_185"},  {77, "tqd_186"},    {78, "tqd_187"},    {79, "tqd_188"},
    {80, "tqd_189"},    {81, "tqd_190"},  {82, "tqd_191"},  {83, "tqd_192"},    {84, "tqd_193"},    {101, "tqd_167"},
    {102, "tqd_168"},   {103, "tqd_169"}, {104, "tqd_170"}, {105, "tqd_171"},   {106, "tqd_172"},   {107, "tqd_173"},
    {108, "tqd_174"},   {109, "tqd_175"}, {110, "tqd_176"}, {10003, "tqd_162"}, {70000, "tqd_179"}, {70001, "tqd_180"},
    {70002, "tqd_181"},
};

// Kept apart from the general table, so `getErrorString` finds none of these codes.
constexpr CodeText kTrainingGroundTexts[] = {
    {90001, "tqd_200"}, {90002, "tqd_198"}, {90003, "tqd_201"}, {90004, "tqd_199"}, {90005, "tqd_202"},
};

constexpr bool byCode(const CodeText& a, const CodeText& b) { return a.code < b.code; }
// Stops the build when a row is added out of order, which would make the binary search miss
// entries. Equal neighbouring codes still pass, and the search would then find the first of them.
static_assert(std::is_sorted(std::begin(kErrorTexts), std::end(kErrorTexts), byCode));
static_assert(std::is_sorted(std::begin(kTrainingGroundTexts), std::end(kTrainingGroundTexts), byCode));

// `N` is deduced from the argument, so one function serves tables of different lengths.
template <std::size_t N>
std::string lookUp(const CodeText (&table)[N], int code) {
    const auto* end = std::end(table);
    // Finds the first row whose code is not below `code`: 10 lands on its own row, 6 lands on the
    // row of 7.
    const auto* hit = std::lower_bound(std::begin(table), end, code,
                                       [](const CodeText& entry, int value) { return entry.code < value; });
    // The end test must come first, since a code above the last row, such as 70003, leaves `hit`
    // past the table. The second test rejects near misses such as 6.
    if (hit == end || hit->code != code) return std::string();
    return TextManager::getInstance()->getTextByTid(hit->tid);
}

}  // namespace

std::string ErrorStringUtil::getErrorString(int code) { return lookUp(kErrorTexts, code); }

std::string ErrorStringUtil::getServerStateStr(int state) {
    switch (state) {
        case 0:
            return TextManager::getInstance()->getTextByTid("tqd_194");
        case 2:
            return TextManager::getInstance()->getTextByTid("tqd_195");
        case 3:
            return TextManager::getInstance()->getTextByTid("tqd_196");
        // State 1 has no case of its own and lands here with the unknown ones.
        default:
            return TextManager::getInstance()->getTextByTid("tqd_197");
    }
}

std::string ErrorStringUtil::getLianwuchangErrorStr(int code) { return lookUp(kTrainingGroundTexts, code); }
