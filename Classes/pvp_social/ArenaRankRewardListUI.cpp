/*
 * Shows the rank rewards as a scrolling list in a popup. wqviewinit sets up the frame and the OK
 * button; initshow then walks the configuration table, stacks one item per reward in a content
 * layer and hands that layer to the list with its full height. The rows are also kept in an array
 * for getRows. OK ends in returnHandler, which only posts an event, so a listener has to take the
 * popup down.
 */
#include "pvp_social/ArenaRankRewardListUI.h"

#include <string>

#include "core/WQEvent.h"
#include "data/SysArenaRankAward.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "managers/SysDataConfig.h"
#include "pvp_social/ArenaText.h"
#include "ui/List.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

using arena_text::text;

namespace {
constexpr float kListX = 105;
constexpr float kListY = 45 + 110;  // the background's top + 110
constexpr int kListWidth = 470;
constexpr int kListHeight = 425;
// A row of 110 and a gap of 5 make 115 from one row's top to the next.
constexpr float kRowStep = ArenaRankRewardItem::HEIGHT + 5;
}  // namespace

// --- a row -------------------------------------------------------------------------------------

ArenaRankRewardItem* ArenaRankRewardItem::create() { return finishCreate(new ArenaRankRewardItem()); }

// A single rank is written once: 1 and 1 give "1", while 4 and 10 give "4-10", each between the
// two texts.
std::string ArenaRankRewardItem::rangeText(int rankStart, int rankEnd) {
    std::string range = std::to_string(rankStart);
    if (rankStart != rankEnd) range += "-" + std::to_string(rankEnd);
    return text("tqd_319") + range + text("tqd_411");
}

// Can be called again for another reward: the old children are removed first. A null row leaves
// the item empty.
void ArenaRankRewardItem::setrewardInfo(SysArenaRankAward* row) {
    m_row.reset(row);
    removeAllChildrenWithCleanup(true);
    if (!row) return;
    if (WQScale9Image* plate = WQScale9Image::createScaleImage("scale_bg_1.png", 410, 50)) {
        plate->setxas3(0);
        plate->setyas3(0);
        addChild(plate);
    }
    m_range = arena_text::label(410, 50, rangeText(row->getRankStart(), row->getRankEnd()), 24,
                                TextFieldManager::BLACK_TEXT_COLOR, 0, 0);
    m_range->sethAlign(engine::TextHAlignment::Center);
    addChild(m_range, 1);
    // Starts right below the plate, which is 50 high, and its own 60 fill the rest of the 110 of
    // the row.
    WQLabel* dec = arena_text::label(400, 60, row->getDec(), 20, TextFieldManager::BLACK_TEXT_COLOR, 5, 50);
    dec->setvAlign(engine::TextVAlignment::Top);
    addChild(dec, 1);
}

// --- the list ----------------------------------------------------------------------------------

ArenaRankRewardListUI* ArenaRankRewardListUI::create() { return finishCreate(new ArenaRankRewardListUI()); }

void ArenaRankRewardListUI::wqviewinit() {
    initType(0, true);
    setTitle(text("tqd_414"));
    setNeedClose(true);
    if (WQButton* close = getCloseButton()) close->setName("guanbi");
    m_ok = WQButton::create("btn_queding_0.png");
    m_ok->setName("queding");
    m_ok->setxas3(getCenterButtonX());
    m_ok->setyas3(getBottomButtonPosY());
    m_ok->addTargetWithActionForControlEvents(this, engine::controlSelector(&ArenaRankRewardListUI::onButton),
                                              engine::ControlEvent::kTouchUpInside);
    addChild(m_ok, 1);
}

void ArenaRankRewardListUI::initshow() {
    // A second call must take the old list off the popup first, or it would stay on screen beside
    // the new one.
    if (m_list) m_list->removeFromParentAndCleanup(true);
    m_rows.reset(engine::Array::create());
    m_content.reset(WQLayer::create());
    float y = 0;
    if (const engine::Dictionary* table = SysDataConfig::getSysArenaRankRewards())
        for (const auto& entry : *table) {
            auto* row = engine::as<SysArenaRankAward>(entry.value);
            // An entry of another type is skipped before y moves on, so it leaves no gap between
            // the rows.
            if (!row) continue;
            ArenaRankRewardItem* item = ArenaRankRewardItem::create();
            item->setxas3(0);
            item->setyas3(y);
            item->setrewardInfo(row);
            m_content->addChild(item);
            m_rows->add(item);
            y += kRowStep;
        }
    // Takes off the gap after the last row: three rows bring y to 345 and the height to 340, where
    // the third row ends. An empty table gives 0 rather than -5. From four rows on, at 455, the
    // content is taller than the view of 425.
    const float height = y > 0 ? y - 5 : 0;
    m_list = List::create(m_content.get(), kListWidth, kListHeight, 0, 0,
                          engine::Size{static_cast<float>(kListWidth), height}, nullptr, nullptr, false, true);
    m_list->setxas3(kListX);
    m_list->setyas3(kListY);
    addChild(m_list, 1);
}

void ArenaRankRewardListUI::returnHandler() { WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::create())); }

void ArenaRankRewardListUI::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // A listener may release the popup while the close event is being dispatched; the guard holds
    // it until the handler returns.
    engine::RetainGuard keep(this);
    returnHandler();
}
