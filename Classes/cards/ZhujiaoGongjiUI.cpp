/*
 * Gathers the hero's attack and defence figures and draws them, together with the recovery boxes
 * and partner boards. zhujiao_stats::blockValues merges formation sums, hero bonuses, the level's
 * configuration row and the statistics reply into seven integers. ZhujiaoGongjiUI::setData spreads
 * those over its rows, so the index order is a contract between the two. The defence block also
 * keeps a countdown that setData starts and tick lowers. TiliUI and ZhujiaoXialvInfoUI are
 * independent of that path.
 */
#include "cards/ZhujiaoGongjiUI.h"

#include <algorithm>

#include "core/CStringUtil.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/GameConfigManager.h"
#include "data/SysZhujiaoUpgradeInfo.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "ui/SingleInfoBar.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {

std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

// With `left` false the label keeps the horizontal alignment that createCommonText gave it.
WQLabel* blackText(float width, float height, const std::string& value, int size, bool left) {
    WQLabel* label = TextFieldManager::createCommonText(width, height, value, TextFieldManager::DEFAULT_FONT, size,
                                                        TextFieldManager::BLACK_TEXT_COLOR);
    if (left) label->sethAlign(engine::TextHAlignment::Left);
    label->setvAlign(engine::TextVAlignment::Center);
    return label;
}

template <class T>
void place(T* node, float x, float y) {
    node->setxas3(x);
    node->setyas3(y);
}

/// [attack low, attack high, defence low, defence high] of formation `n`; zeros without it.
std::array<int, 4> fightValues(const UserFormationData* formations, int n) {
    std::array<int, 4> values{};
    engine::Array* sums =
        formations ? formations->getUserFormationDataFightValue(formations->getUserFormationData(n)) : nullptr;
    // A null `sums` is fine here, because intAt answers 0 for it.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = zhujiao_stats::intAt(sums, i);
    return values;
}

// Rows are 35 apart, so row i sits at 20 + 35 * i and the last one at 230. Captions are matched to
// rows by index and must follow the order in which setData fills them; "tqd_821" and "tqd_823"
// serve both blocks.
constexpr std::array<float, 7> kRowY{20, 55, 90, 125, 160, 195, 230};
constexpr std::array<const char*, 7> kAttackCaptions{"tqd_819", "tqd_820", "tqd_821", "tqd_822",
                                                     "tqd_823", "tqd_824", "tqd_825"};
constexpr std::array<const char*, 7> kDefenceCaptions{"tqd_826", "tqd_827", "tqd_821", "tqd_828",
                                                      "tqd_823", "tqd_829", "tqd_830"};

}  // namespace

// --- figures --------------------------------------------------------------------------------

int zhujiao_stats::intAt(const engine::Array* array, std::size_t index) {
    // A reply that is absent or shorter than expected shows zeros instead of failing.
    if (!array || index >= array->count()) return 0;
    const auto* boxed = engine::as<engine::Integer>(array->objectAt(index));
    return boxed ? boxed->getValue() : 0;
}

// Result layout: 0 and 1 are the low and high end of the range, 2 the base value, 3 and 4 the pair
// that ratioText divides, 5 and 6 the remaining figures. Without a user or hero the level is 0 and
// the bonuses are 0. The bonus is added to both ends: sums of 100 and 150 with a bonus of 20 give
// 120 and 170.
std::array<int, 7> zhujiao_stats::blockValues(int type, const engine::Array* stats) {
    const UserData* user = GlobalData::user;
    const UserZhuJiaoData* hero = user ? user->getUserZhuJiaoData() : nullptr;
    const int level = hero ? hero->getLevel() : 0;
    const SysZhujiaoUpgradeInfo* row = SysDataConfig::getZhujiaoShengjiInfo(level);
    const UserFormationData* formations = user ? user->getUserFormationData() : nullptr;
    if (type == 0) {
        // Attack reads formation 1 at every level; only defence can switch formation.
        const std::array<int, 4> f1 = fightValues(formations, 1);
        const int bonus = hero ? hero->getAttackBonus() : 0;
        return {f1[0] + bonus,   f1[1] + bonus,  row ? row->getBaseAttack() : 0, intAt(stats, 1), intAt(stats, 2),
                intAt(stats, 3), intAt(stats, 4)};
    }
    // The unlock level itself already counts, so a hero exactly at it uses formation 2.
    const int formation = level >= GameConfigManager::unlockDefFormationLv ? 2 : 1;
    const std::array<int, 4> fd = fightValues(formations, formation);
    const int bonus = hero ? hero->getDefenceBonus() : 0;
    // The reply's element 8 lands at index 6, which setData treats as the seconds left in a
    // defence block.
    return {fd[2] + bonus,   fd[3] + bonus,  row ? row->getBaseDefense() : 0, intAt(stats, 5), intAt(stats, 6),
            intAt(stats, 7), intAt(stats, 8)};
}

std::string zhujiao_stats::ratioText(const std::array<int, 7>& values) {
    // Guards the division below.
    if (values[3] == 0) return "0%";
    // Widened before multiplying, because an int times 100 overflows beyond about 21 million. The
    // division drops the fraction: 5 against 7 gives 500 / 7 = 71, shown as "71%".
    const long long ratio = static_cast<long long>(values[4]) * 100 / values[3];
    return std::to_string(ratio) + "%";
}

// --- recovery box ---------------------------------------------------------------------------

TiliUI* TiliUI::create() { return finishCreate(new TiliUI()); }

// The children are made in the constructor and wqviewinit is empty, so the labels exist before a
// setter can run and the setters use them unchecked. Only the title picture may be null.
TiliUI::TiliUI() {
    SetRealSize({310, 160});
    WQScale9Image* board = WQScale9Image::createScaleImage("scale_bg_6.png", 310, 160);
    if (board) {
        place(board, 0, 0);
        addChild(board);
    }
    m_title = WQImage::create(m_imgName);
    if (m_title) {
        place(m_title, 30, 12);
        addChild(m_title, 1);
    }
    m_caption = blackText(150, 40, text("tqd_816"), 22, true);
    place(m_caption, 70, 10);
    addChild(m_caption, 1);
    const std::array<std::pair<const char*, float>, 2> captions{{{"tqd_798", 65}, {"tqd_799", 105}}};
    for (const auto& [id, y] : captions) {
        WQLabel* caption = blackText(150, 40, text(id), 22, true);
        place(caption, 70, y);
        addChild(caption, 1);
    }
    // Pointers to the members let one loop create the three labels. Their order must match valueY,
    // which lines each value up with its caption at 10, 65 and 105.
    std::array<WQLabel**, 3> values{&m_value, &m_next, &m_full};
    const std::array<float, 3> valueY{10, 65, 105};
    for (std::size_t i = 0; i < values.size(); ++i) {
        *values[i] = blackText(120, 40, "", 22, true);
        place(*values[i], 180, valueY[i]);
        addChild(*values[i], 1);
    }
}

void TiliUI::setShowValue(int current, int maximum) {
    m_value->setString(std::to_string(current) + "/" + std::to_string(maximum));
}

void TiliUI::setShowTime(int next, int full) {
    m_next->setString(CStringUtil::makeTimeLeftString(next));
    m_full->setString(CStringUtil::makeTimeLeftString(full));
}

void TiliUI::setImgName(const std::string& name) {
    m_imgName = name;
    // When the picture can be swapped in place nothing else changes. Otherwise the old one is
    // removed and a new one made at the same spot; if that fails m_title becomes null, and a later
    // call tries again.
    if (m_title && m_title->changeImage(name)) return;
    if (m_title) m_title->removeFromParentAndCleanup(true);
    m_title = WQImage::create(name);
    if (!m_title) return;
    place(m_title, 30, 12);
    addChild(m_title, 1);
}

void TiliUI::setCaption(const std::string& value) { m_caption->setString(value); }

// --- partner boards -------------------------------------------------------------------------

ZhujiaoXialvInfoUI* ZhujiaoXialvInfoUI::create() { return finishCreate(new ZhujiaoXialvInfoUI()); }

void ZhujiaoXialvInfoUI::wqviewinit() {
    float x = 0;
    for (int i = 0; i < 2; ++i) {
        WQImage* board = WQImage::create("diban_zhujiao.png");
        // A missing picture ends the loop, but the two rows below are still added.
        if (!board) break;
        place(board, x, 0);
        addChild(board);
        // The second board starts 7 after the first: a width of 300 puts it at 307.
        x += board->getwidth() + 7;
    }
    const int addition = GlobalData::user ? GlobalData::user->getXiaLvJiaCheng() : 0;
    m_bonus = SingleInfoBar::create();
    // The bonus is stored in hundredths of a percent and cut to whole percents: 1250 is shown as
    // 12%.
    m_bonus->initshow(text("tqd_862"), text("tqd_863") + std::to_string(static_cast<int>(addition * 0.01)) + "%");
    place(m_bonus, 20, 15);
    addChild(m_bonus, 1);
    m_partner = SingleInfoBar::create();
    m_partner->initshow(text("tqd_864"), text("tqd_223"));
    place(m_partner, 340, 15);
    addChild(m_partner, 1);
}

// --- statistics block -----------------------------------------------------------------------

ZhujiaoGongjiUI* ZhujiaoGongjiUI::create(int type) {
    auto* block = new ZhujiaoGongjiUI();
    // Values other than 1 become 0. The type must be set before wqviewinit runs, which picks the
    // captions, the icon and the timer by it.
    block->m_type = type == 1 ? 1 : 0;
    return finishCreate(block);
}

void ZhujiaoGongjiUI::wqviewinit() {
    SetRealSize({310, 280});
    if (WQScale9Image* board = WQScale9Image::createScaleImage("scale_bg_6.png", 310, 280)) {
        place(board, 0, 0);
        addChild(board);
    }
    const auto& captions = m_type == 0 ? kAttackCaptions : kDefenceCaptions;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        SingleInfoBar* row = SingleInfoBar::create();
        const std::string icon = i == 0 ? (m_type == 0 ? "gongji_icon.png" : "fangyu_icon.png") : "";
        row->initshow(text(captions[i]), "", icon);
        place(row, 20, kRowY[i]);
        addChild(row, 1);
        m_rows[i] = row;
    }
    // The range row's value is long: a smaller font over the rest of the row.
    if (WQLabel* range = m_rows[0]->getValueLabel()) {
        // The new label takes the old one's position and reaches to 300: an old x of 120 leaves a
        // width of 180. The old label's x is needed twice, so it is removed only after both reads.
        WQLabel* wide = blackText(300 - range->getxas3(), 32, "", 18, true);
        place(wide, range->getxas3(), 0);
        range->removeFromParentAndCleanup(true);
        m_rows[0]->addChild(wide);
        m_rows[0]->setName("range");
        m_rangeValue = wide;
    }
    // Only the defence block has a timer; in an attack block the last row is a plain number.
    if (m_type == 1) schedule(&ZhujiaoGongjiUI::tick, 1.0f);
}

SingleInfoBar* ZhujiaoGongjiUI::getRow(int index) const {
    return index >= 0 && index < static_cast<int>(m_rows.size()) ? m_rows[static_cast<std::size_t>(index)] : nullptr;
}

// Rows and values are offset, since the range takes two values and the ratio is computed. For
// {120, 170, 80, 7, 5, 2, 90} the rows read 120-170, 80, 71%, 7, 5, 2, and then 90 as a number for
// attack or as a time text for defence.
void ZhujiaoGongjiUI::setData(const std::array<int, 7>& values) {
    if (m_rangeValue) m_rangeValue->setString(std::to_string(values[0]) + "-" + std::to_string(values[1]));
    m_rows[1]->setValue(std::to_string(values[2]));
    m_rows[2]->setValue(zhujiao_stats::ratioText(values));
    m_rows[3]->setValue(std::to_string(values[3]));
    m_rows[4]->setValue(std::to_string(values[4]));
    m_rows[5]->setValue(std::to_string(values[5]));
    // A negative number of seconds starts the countdown at 0.
    m_countdown = std::max(0, values[6]);
    m_rows[6]->setValue(m_type == 0 ? std::to_string(values[6]) : CStringUtil::makeTimeLeftString(m_countdown));
}

void ZhujiaoGongjiUI::tick(float /*dt*/) {
    // The timer stays scheduled after reaching 0, so a later setData with a positive value starts
    // counting again. From 2 the row shows 1, then 0, and then stays.
    if (m_countdown <= 0) return;
    --m_countdown;
    m_rows[6]->setValue(CStringUtil::makeTimeLeftString(m_countdown));
}
