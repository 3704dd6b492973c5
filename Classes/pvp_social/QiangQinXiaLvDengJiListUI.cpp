/*
 * Shows the fixed table of partner levels in a popup. The rows are made from the system
 * configuration when the popup is built, so it needs no request and has no loading state. Headers
 * and row cells are placed by separate sums, and a change to the columns has to be made in both.
 * Leaving by the button or by the return path ends in the same close event, and a listener takes
 * the popup away.
 */
#include "pvp_social/QiangQinXiaLvDengJiListUI.h"

#include "core/DesignSize.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/SysXiaLvLevelInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "managers/SysDataConfig.h"
#include "pvp_social/IntimacyRules.h"
#include "ui/List.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
constexpr float kListWidth = 640;
constexpr float kListHeight = 380;
constexpr float kListX = 94;
constexpr float kHeaderY = 134;
// Width of a cell and also the step to the next one. The four cells start at 14, 127, 240 and 353
// inside the row.
constexpr float kColumn = 113;

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

// Centres the text both ways, so a short value sits in the middle of its column.
WQLabel* blackLabel(float w, float h, const std::string& value, int size) {
    WQLabel* l = TextFieldManager::createCommonText(w, h, value, TextFieldManager::DEFAULT_FONT, size,
                                                    TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    l->sethAlign(engine::TextHAlignment::Center);
    l->setvAlign(engine::TextVAlignment::Center);
    return l;
}
}  // namespace

// --- row ------------------------------------------------------------------------------------------

QiangQinXiaLvDengJiListItemUI* QiangQinXiaLvDengJiListItemUI::create(SysXiaLvLevelInfo* row) {
    auto* item = new QiangQinXiaLvDengJiListItemUI();
    item->m_row.reset(row);
    return finishCreate(item);
}

QiangQinXiaLvDengJiListItemUI::~QiangQinXiaLvDengJiListItemUI() = default;

// Draws the plate first and then the four values above it. The row takes the full list width,
// although the plate covers only 425 of it.
void QiangQinXiaLvDengJiListItemUI::wqviewinit() {
    SetRealSize(engine::Size{kListWidth, kHeight});
    if (WQScale9Image* plate = WQScale9Image::createScaleImage("scale_bg_1.png", 425, kHeight)) {
        plate->setxas3(14);
        plate->setyas3(0);
        addChild(plate);
    }
    const SysXiaLvLevelInfo* r = m_row.get();
    // A row without data keeps its plate but gets no labels, and getLabel then returns null for
    // every index.
    if (!r) return;
    // The order here sets the order of the columns: level, name, luck and bonus. The bonus goes
    // through additionPercent before the percent sign is added, so the raw value is not shown.
    const std::string values[] = {std::to_string(r->getLevel()), r->getName(), std::to_string(r->getLuckValue()),
                                  std::to_string(intimacy::additionPercent(r->getAddition())) + "%"};
    float x = 14;
    for (std::size_t i = 0; i < 4; ++i) {
        m_labels[i] = blackLabel(kColumn, 35, values[i], 20);
        m_labels[i]->setxas3(x);
        // Centres the 35 high label in the 50 high row, which leaves 7.5 above and below.
        m_labels[i]->setyas3((kHeight - 35) / 2);
        addChild(m_labels[i], 1);
        x += kColumn;
    }
}

// --- table ----------------------------------------------------------------------------------------

QiangQinXiaLvDengJiListUI* QiangQinXiaLvDengJiListUI::create() {
    auto* popup = new QiangQinXiaLvDengJiListUI();
    popup->initType(0, true);
    return finishCreate(popup);
}

void QiangQinXiaLvDengJiListUI::wqviewinit() {
    setNeedClose(true);
    setTitle(text("tqd_683"));
    WQLabel* intro = blackLabel(450, 40, text("tqd_684"), 18);
    intro->setxas3((design_size::kWidth - 450) / 2);
    intro->setyas3(548 - 20);
    addChild(intro, 2);

    float x = 102;
    // The second number is the extra gap before a header, on top of the 100 width of the one
    // before. From 102 the headers start at 102, 214, 321 and 439.
    const std::pair<const char*, float> headers[] = {{"tqd_589", 0}, {"tqd_685", 12}, {"tqd_680", 7}, {"tqd_686", 18}};
    for (std::size_t i = 0; i < 4; ++i) {
        // The first header stays at the start position, so its own gap value is not used.
        if (i > 0) x += 100 + headers[i].second;
        WQLabel* header =
            TextFieldManager::createCommonText(100, 40, text(headers[i].first), TextFieldManager::DEFAULT_FONT, 20,
                                               TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
        header->sethAlign(engine::TextHAlignment::Center);
        header->setvAlign(engine::TextVAlignment::Center);
        header->setxas3(x);
        header->setyas3(kHeaderY);
        addChild(header, 2);
    }

    // If the table is missing, the array stays empty and the popup opens with headers and no rows.
    // Entries of another type are passed over.
    engine::Array* rows = engine::Array::create();
    if (const SysDataConfig::Table* table = SysDataConfig::sysXiaLvLevelInfos())
        for (const auto& entry : *table)
            if (auto* row = engine::as<SysXiaLvLevelInfo>(entry.value))
                rows->add(QiangQinXiaLvDengJiListItemUI::create(row));
    // Retains the rows for getRows, apart from what the list itself does with them.
    m_rows.reset(rows);
    m_list =
        List::create(rows, static_cast<int>(kListWidth), static_cast<int>(kListHeight), 0, 0,
                     engine::Size{kListWidth, QiangQinXiaLvDengJiListItemUI::kHeight}, nullptr, nullptr, false, true);
    m_list->setxas3(kListX);
    // Starts the list right below the 40 high headers, at 134 + 40 = 174. Its height of 380 shows
    // seven full rows of 50 and part of an eighth.
    m_list->setyas3(kHeaderY + 40);
    addChild(m_list, 2);

    m_ok = WQButton::create("btn_queding_0.png");
    m_ok->setName("queding");
    m_ok->setxas3(getCenterButtonX());
    m_ok->setyas3(getBottomButtonPosY());
    m_ok->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinXiaLvDengJiListUI::onOk),
                                              engine::ControlEvent::kTouchUpInside);
    addChild(m_ok, 3);
}

// Uses the same target, selector and event as the registration in wqviewinit; otherwise the
// handler would stay attached. The null check covers an exit before the button was built.
void QiangQinXiaLvDengJiListUI::onExit() {
    if (m_ok)
        m_ok->removeTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinXiaLvDengJiListUI::onOk),
                                                     engine::ControlEvent::kTouchUpInside);
    PopUI::onExit();
}

void QiangQinXiaLvDengJiListUI::onOk(engine::Object* /*sender*/, engine::ControlEvents /*event*/) { returnHandler(); }

// Only announces the close; the popup does not remove itself.
void QiangQinXiaLvDengJiListUI::returnHandler() {
    WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::create()));
}
