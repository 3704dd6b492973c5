/*
 * Draws the ranking screen's parts: the bar with the tabs and the player's own standing, the list
 * with its pager, and the single rows. The board number from 0 to 5 runs through all of them and
 * picks captions, record slots and buttons. RankUI creates the bar and the panel and then fills
 * them through initData() and initUI(). Tab and pager taps go back to it as named events, so these
 * widgets send no request themselves. The buttons in a row open dialogs through MainDialog and
 * pass the enclosing RankUI along.
 */
#include "pvp_social/RankWidgets.h"

#include <algorithm>
#include <vector>

#include "core/CStringUtil.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserRankInfo.h"
#include "data/UserXiaLvListDataInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "pvp_social/RankUI.h"
#include "ui/ArtNumberLabel.h"
#include "ui/BattleNumberBar.h"
#include "ui/ImageSlot.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/TabButton.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
std::string tr(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

// Indexed by board number, so the order must match the tab event names in RankUI.
constexpr const char* kCaptionPrefixes[RankUI::kBoardCount] = {"label_tab_dengjibang_",    "label_tab_gongjibang_",
                                                               "label_tab_fangyubang_",    "label_tab_fuqi_",
                                                               "label_tab_zongmeilibang_", "label_tab_rimeilibang_"};
constexpr engine::Color3B kBrown{52, 13, 0};
// Six tabs share the 520-wide strip, so all six stay in reach.
constexpr float kTabScale = 0.72f;
// Six tabs of 86 take 516 of the strip's 520.
constexpr float kTabWidth = 86;
constexpr float kTabHeight = 58;

// A null array, an index past its end and an entry that is not an Integer all read as 0, so
// callers need no checks of their own.
int intIn(const engine::Array* values, std::size_t i) {
    const auto* v = values && values->count() > i ? engine::as<engine::Integer>(values->objectAt(i)) : nullptr;
    return v ? v->getValue() : 0;
}

// The bonus is added to both ends: values 120 and 150 with a bonus of 10 give "130-160". With no
// array both ends are just the bonus.
std::string range(const engine::Array* values, std::size_t low, std::size_t high, int bonus) {
    return std::to_string(intIn(values, low) + bonus) + "-" + std::to_string(intIn(values, high) + bonus);
}

WQLabel* addText(WQLayer* parent, float w, float h, const std::string& text, int size, float x, float y,
                 const char* style = nullptr) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, text, TextFieldManager::DEFAULT_FONT, size, kBrown);
    if (style) {
        TextFieldManager::initTextStyle(label, style);
        // Set again after the style so that the caller's size wins over whatever the style does to
        // it.
        label->setfontSize(size);
    }
    label->setxas3(x);
    label->setyas3(y);
    parent->addChild(label, 1);
    return label;
}

// Walks up from the node itself to the nearest RankUI. Gives null when the node is not inside one,
// for example after its row was taken off the screen.
WQLayer* screenOf(engine::Node* node) {
    for (engine::Node* n = node; n; n = n->getParent())
        if (auto* screen = dynamic_cast<RankUI*>(n)) return screen;
    return nullptr;
}
}  // namespace

// --- texts -------------------------------------------------------------------------------------

namespace rank_text {

// Gives the caption id, the player's own value and whether the rank is shown beside it. Missing
// user, hero or formation data counts as 0 instead of failing, so the bar can be filled before
// that data exists.
OwnLine ownLine(int board) {
    const UserData* user = GlobalData::user;
    const UserZhuJiaoData* hero = user ? user->getUserZhuJiaoData() : nullptr;
    const UserFormationData* formations = user ? user->getUserFormationData() : nullptr;
    const int level = hero ? hero->getLevel() : 0;
    OwnLine line;
    switch (board) {
        case 0:
            line = {"tqd_736", std::to_string(level), true};
            break;
        // Attack takes formation 1 and the value pair at 0 and 1; defence below takes formation 2
        // and the pair at 2 and 3.
        case 1: {
            engine::Array* values =
                formations ? formations->getUserFormationDataFightValue(formations->getUserFormationData(1)) : nullptr;
            line = {"tqd_737", range(values, 0, 1, hero ? hero->getAttackBonus() : 0), true};
            break;
        }
        case 2: {
            engine::Array* values =
                formations ? formations->getUserFormationDataFightValue(formations->getUserFormationData(2)) : nullptr;
            // Without defence values a fixed text replaces the range, and the false flag makes
            // initData() hide the rank for this board.
            if (values)
                line = {"tqd_738", range(values, 2, 3, hero ? hero->getDefenceBonus() : 0), true};
            else
                line = {"tqd_738", tr("tqd_739"), false};
            break;
        }
        case 3:
            line = {"tqd_740", std::to_string(user ? user->getPartnerLuck() : 0), true};
            break;
        case 4:
        case 5:
            line = {"tqd_741", std::to_string(hero ? hero->getInt4() : 0), true};
            break;
        default:
            line = {"tqd_742", std::to_string(level), true};
            break;
    }
    return line;
}

// Ranks 1 to 1000 print as numbers, and 1001 already gives the fixed text. At 0 or below the
// couples board has its own text, while the other boards return the text passed in, which leaves
// the label unchanged.
std::string rankText(int board, int myRank, const std::string& previous) {
    if (myRank > 1000) return tr("tqd_743");
    if (myRank > 0) return std::to_string(myRank);
    if (board == RankUI::kCouples) return tr("tqd_223");
    return previous;
}

}  // namespace rank_text

// --- the top bar -------------------------------------------------------------------------------

RankTopBar* RankTopBar::create() { return finishCreate(new RankTopBar()); }

void RankTopBar::wqviewinit() {
    SetRealSize(engine::Size{640, 116});
    engine::Array* cells = engine::Array::create();
    for (int i = 0; i < RankUI::kBoardCount; ++i) {
        std::vector<std::string> frames;
        std::vector<std::string> titles;
        CStringUtil::createTextureNameVector(frames, "tab_btn_s_", 1, 2);
        CStringUtil::createTextureNameVector(titles, kCaptionPrefixes[i], 0, 2);
        TabButton* tab = TabButton::create();
        tab->initView(frames, "", titles);
        tab->setName("rank_tab_" + std::to_string(i));
        // onTab() reads the board number back from this tag.
        tab->setTag(i);
        tab->setScale(kTabScale);
        tab->addTargetWithActionForControlEvents(this, engine::controlSelector(&RankTopBar::onTab),
                                                 engine::ControlEvent::kTouchUpInside);
        cells->add(tab);
        // Kept by board number so that onTab() and setTabBtnSel() can move the selection mark
        // without searching the list.
        m_tabs[i] = tab;
    }
    m_tabs[0]->setselected(true);
    List* list = List::create(cells, 520, static_cast<int>(kTabHeight), 0, 0, engine::Size{kTabWidth, kTabHeight},
                              nullptr, nullptr, true, true);
    list->setxas3(55);
    list->setyas3(0);
    addChild(list);
    m_list = list;
    m_left = WQButton::create("btn_left_up.png");
    m_left->setName("rank_left");
    m_left->setxas3(20);
    m_left->setyas3(5);
    m_right = WQButton::create("btn_right_up.png");
    m_right->setName("rank_right");
    m_right->setxas3(580);
    m_right->setyas3(5);
    for (WQButton* arrow : {m_left, m_right}) {
        arrow->addTargetWithActionForControlEvents(this, engine::controlSelector(&RankTopBar::onArrow),
                                                   engine::ControlEvent::kTouchUpInside);
        addChild(arrow, 2);
    }
    if (WQImage* board = WQImage::create("tabtitle.png")) {
        board->setxas3(0);
        // The bar is 116 high: the tabs fill the upper 58, and this picture starts right below
        // them, behind the labels placed at 70.
        board->setyas3(kTabHeight);
        addChild(board);
    }
    // Makes one left-aligned label of the own-standing line. Order 1 puts it above the background
    // picture.
    auto own = [this](float x, float w, const std::string& text) {
        WQLabel* label = TextFieldManager::createCommonText(w, 35, text, TextFieldManager::DEFAULT_FONT, 24, kBrown);
        TextFieldManager::initTextStyle(label, "titletext");
        label->sethAlign(engine::TextHAlignment::Left);
        label->setxas3(x);
        label->setyas3(70);
        addChild(label, 1);
        return label;
    };
    m_caption = own(10, 160, "");
    m_value = own(180, 170, "XXX");
    m_rankCaption = own(350, 120, tr("tqd_735"));
    m_rank = own(480, 150, "XXX");
}

void RankTopBar::onArrow(engine::Object* sender, engine::ControlEvents /*event*/) {
    auto* list = dynamic_cast<List*>(m_list);
    if (!list) return;
    // Only the two arrows are registered for this handler, so a sender other than m_left is the
    // right arrow.
    if (sender == m_left)
        list->right();
    else
        list->lift();
}

void RankTopBar::onTab(engine::Object* sender, engine::ControlEvents /*event*/) {
    // The event sent at the end runs code outside this class, so the bar is kept alive until the
    // handler returns.
    engine::RetainGuard keep(this);
    auto* tapped = dynamic_cast<TabButton*>(sender);
    if (!tapped) return;
    const int board = tapped->getTag();
    const char* name = RankUI::tabEvent(board);
    // tabEvent() gives "" for a tag outside 0 to 5, and then neither the selection nor the board
    // changes.
    if (!*name) return;
    // The mark moves at once, ahead of the reply; initData() sets it again from the board that was
    // really loaded.
    for (TabButton* tab : m_tabs) tab->setselected(tab == tapped);
    // The board number travels as a parameter, but RankUI's handler finds the board by the event
    // name.
    WQEvent::dispatchEvent(WQEvent::create(name, engine::Array::createWith({engine::Integer::create(board)})));
}

void RankTopBar::initData(int board, int myRank) {
    const rank_text::OwnLine line = rank_text::ownLine(board);
    // m_showRank holds for one call: it can be cleared here, is used for both rank labels below
    // and is set back to true, so hiding the rank on one board does not carry over to the next.
    if (!line.showRank) m_showRank = false;
    m_caption->setString(tr(line.captionTid.c_str()));
    m_value->setString(line.value);
    // The label's present text goes in as the fallback, so it must be read before being
    // overwritten.
    m_rank->setString(rank_text::rankText(board, myRank, m_rank->getString()));
    m_rankCaption->setVisible(m_showRank);
    m_rank->setVisible(m_showRank);
    m_showRank = true;
    setTabBtnSel(board);
}

void RankTopBar::setTabBtnSel(int board) {
    // Boards 1 to 5 select their own tab; any other number falls back to tab 0, so one tab is
    // always marked.
    const int selected = board >= 1 && board <= 5 ? board : 0;
    for (int i = 0; i < RankUI::kBoardCount; ++i) m_tabs[i]->setselected(i == selected);
}

// --- the list panel ----------------------------------------------------------------------------

RankListPanel* RankListPanel::create(int page) {
    auto* panel = new RankListPanel();
    // Set before the panel is finished, because initUI() needs the page for the row ranks, the
    // pager's state and the page text. It counts from 1.
    panel->m_page = page;
    return finishCreate(panel);
}

// Stacks the rows at a fixed step into one content layer, adds the pager when the page is full and
// hands the layer to a scrolling list. Null rows are treated like an empty page.
void RankListPanel::initUI(engine::Array* rows, int board, int totalPages) {
    m_content.reset(WQLayer::create());
    float y = 0;
    int count = 0;
    if (rows)
        for (engine::Object* record : *rows) {
            // The rank comes from the page and the row's position on it, not from the record.
            RankGrid* row = RankGrid::create(record, board, rank_text::rowRank(m_page, count));
            row->setName("rank_row_" + std::to_string(count));
            row->setxas3(0);
            row->setyas3(y);
            m_content->addChild(row);
            y += kRowStep;
            ++count;
        }
    m_rowCount = count;
    if (count == 0) {
        // A null record makes the row draw the "nothing here" notice in place of a player.
        RankGrid* empty = RankGrid::create(nullptr, board, 0);
        empty->setxas3(0);
        empty->setyas3(0);
        m_content->addChild(empty);
        y = kRowStep;
    }
    if (count == kPageRows) {
        // y is already one step past the last row, so taking a step off gives that row's top; the
        // pager sits 200 below it.
        const float top = y - kRowStep + 200;
        m_prev = WQButton::create("btn_prevpage_0.png");
        m_prev->setName("rank_prev");
        m_prev->setxas3(50);
        m_next = WQButton::create("btn_nextpage_0.png");
        m_next->setName("rank_next");
        m_next->setxas3(430);
        // On page 1 of 3 only "next" works, on page 2 both, and on page 3 only "previous". The
        // limits match the checks in RankUI, which counts from 0.
        m_prev->setEnable(m_page >= 2);
        m_next->setEnable(m_page < totalPages);
        for (WQButton* button : {m_prev, m_next}) {
            button->setyas3(top);
            button->setOnlyWhereShown(true);
            button->addTargetWithActionForControlEvents(this, engine::controlSelector(&RankListPanel::onPageButton),
                                                        engine::ControlEvent::kTouchUpInside);
            m_content->addChild(button, 2);
        }
        m_pageText = TextFieldManager::createEdgeYellowText(
            200, 35, tr("tqd_244") + std::to_string(m_page) + "/" + std::to_string(totalPages) + tr("tqd_245"));
        m_pageText->setfontSize(24);
        m_pageText->sethAlign(engine::TextHAlignment::Center);
        m_pageText->setxas3(220);
        m_pageText->setyas3(top + 10);
        m_content->addChild(m_pageText, 2);
    }
    // One step more than the rows: 10 rows give 11 steps, leaving room for the pager, and an empty
    // page gives the single step its notice takes.
    const float height = static_cast<float>(count + 1) * kRowStep;
    List* list =
        List::create(m_content.get(), 640, 557, 0, 0, engine::Size{640, height}, nullptr, nullptr, false, true);
    list->setName("rank_list");
    list->setxas3(5);
    list->setyas3(0);
    addChild(list);
    // The list window is 557 high. A content height of 1557 gives -1000, and content that fits the
    // window is capped at 0 so that it is not shifted.
    list->autoGo(std::min(557.0f - height, 0.0f), false);
}

void RankListPanel::onPageButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // What the event sets off may replace this panel, so it is kept alive until the handler
    // returns.
    engine::RetainGuard keep(this);
    const std::string& name = sender == m_prev ? RankUI::PRE_CLICK : RankUI::NEXT_CLICK;
    WQEvent* event = WQEvent::create(name, engine::Array::create());
    if (!event) return;
    // RankUI's handlers each release the event they are handed. This separate reference keeps the
    // event valid until the post has returned.
    engine::RetainGuard hold(event);
    // Sent as this pager's: other panels' pagers post the same names.
    engine::NotificationCenter::getInstance()->postHandingReferences(name, event, this);
}

// --- one row -----------------------------------------------------------------------------------

RankGrid* RankGrid::create(engine::Object* record, int board, int rank) {
    // The record, board and rank are filled in before finishCreate(), since wqviewinit() chooses
    // the layout from them.
    auto* row = new RankGrid();
    row->m_record.reset(record);
    row->m_board = board;
    row->m_rank = rank;
    return finishCreate(row);
}

// Slot 0 of a player record. Couple rows and the empty row give 0, as their record is not a
// UserRankInfo.
int RankGrid::getPlayerId() const {
    if (const auto* r = engine::as<UserRankInfo>(m_record.get())) return r->getInt(0);
    return 0;
}

void RankGrid::wqviewinit() {
    SetRealSize(engine::Size{kWidth, kHeight});
    if (WQScale9Image* back = WQScale9Image::createScaleImage("scale_bg_6", kWidth, kHeight)) {
        back->setxas3(0);
        back->setyas3(0);
        addChild(back);
    }
    // No record means an empty board: the 200-wide notice is centred by halving the width left
    // over, and neither rank number nor buttons are added.
    if (!m_record) {
        WQLabel* empty = addText(this, 200, 35, tr("tqd_732"), 30, (kWidth - 200) / 2, 50);
        empty->sethAlign(engine::TextHAlignment::Center);
        return;
    }
    ArtNumberLabel* number = ArtNumberLabel::create();
    number->_init(ArtNumberLabel::RED_NUM, std::to_string(m_rank));
    number->setxas3(30);
    number->setyas3(50);
    addChild(number, 2);
    if (m_board == RankUI::kCouples)
        buildCouple();
    else
        buildPlayer();
}

void RankGrid::buildCouple() {
    const auto* r = engine::as<UserXiaLvListDataInfo>(m_record.get());
    if (!r) return;
    // Adds one partner's portrait. When no slot can be made, only that picture is left out and the
    // rest of the row still appears.
    auto head = [this](const std::string& icon, const std::string& custom, float x) {
        if (ImageSlot* slot = ImageSlot::create(icon, 0, custom)) {
            slot->setxas3(x);
            slot->setyas3(10);
            addChild(slot, 1);
        }
    };
    // Slots 9 and 16 belong to the partner on the left and 13 and 17 to the one on the right; a 12
    // in slot 9 asks for "hero_h_12".
    head("hero_h_" + std::to_string(r->getInt(9)), r->getText(16), 70);
    head("hero_h_" + std::to_string(r->getInt(13)), r->getText(17), 450);
    addText(this, 240, 39, tr("tqd_727") + r->getText(7), 20, 10, 100, "poptext");
    addText(this, 230, 39, tr("tqd_728") + r->getText(11), 20, 400, 100, "poptext");
    addText(this, 200, 39, tr("tqd_729") + std::to_string(r->getInt(2)), 22, 220, 20);
    addText(this, 200, 39, tr("tqd_730") + std::to_string(r->getInt(15)), 22, 220, 55);
    addText(this, 200, 39, tr("tqd_731") + std::to_string(r->getInt(3)), 22, 220, 90);
}

void RankGrid::buildPlayer() {
    const auto* r = engine::as<UserRankInfo>(m_record.get());
    if (!r) return;
    if (ImageSlot* slot = ImageSlot::create("hero_h_" + std::to_string(r->getInt(12)), 0, r->getText(17))) {
        slot->setxas3(90);
        slot->setyas3(20);
        addChild(slot, 1);
    }
    // Only 1 selects the first text; every other value, 0 included, gets the second.
    const std::string gender = tr(r->getInt(13) == 1 ? "tqd_723" : "tqd_724");
    addText(this, 230, 39, r->getText(11) + " " + gender, 22, 200, 15, "poptext");
    addText(this, 200, 35, tr("tqd_725") + " " + std::to_string(r->getInt(8)), 20, 200, 52, "poptext");
    // Boards 0 to 2 show a strength bar and a view button, 4 and 5 a charm value and a flower
    // button. Couples never get here, as wqviewinit() sends them to buildCouple().
    if (m_board <= 2) {
        BattleNumberBar* bar = BattleNumberBar::create();
        // The defence board reads slots 4 and 3; the level and attack boards both read 2 and 1.
        // The first argument changes along with the pair, so the two must be kept in step.
        if (m_board == 2)
            bar->setData(2, 1, r->getInt(4), r->getInt(3), true);
        else
            bar->setData(1, 1, r->getInt(2), r->getInt(1), true);
        bar->setxas3(200);
        bar->setyas3(95);
        addChild(bar, 1);
        m_view = WQButton::create("btn_chakan_0.png");
        m_view->setName("rank_view");
        m_view->setxas3(460);
        m_view->setyas3(44);
        m_view->setOnlyWhereShown(true);
        m_view->addTargetWithActionForControlEvents(this, engine::controlSelector(&RankGrid::onView),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(m_view, 2);
    } else if (m_board == 4 || m_board == 5) {
        // Board 4 reads its charm from slot 6 and board 5 from slot 7.
        const int charm = r->getInt(m_board == 4 ? 6 : 7);
        addText(this, 230, 35, tr("tqd_726") + " " + std::to_string(charm), 20, 200, 95, "poptext");
        m_flower = WQButton::create("btn_sendflower_0.png");
        m_flower->setName("rank_flower");
        m_flower->setxas3(460);
        m_flower->setyas3(44);
        m_flower->setOnlyWhereShown(true);
        m_flower->addTargetWithActionForControlEvents(this, engine::controlSelector(&RankGrid::onFlower),
                                                      engine::ControlEvent::kTouchUpInside);
        addChild(m_flower, 2);
    }
}

void RankGrid::onView(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The dialog call leaves this class, and the row could be removed meanwhile, so it is held
    // until the end.
    engine::RetainGuard keep(this);
    if (MainDialog* hub = MainDialog::current())
        hub->showZhujiaoInfoDlgUI(getPlayerId(), nullptr, nullptr, nullptr, screenOf(this));
}

void RankGrid::onFlower(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    const int own = GlobalData::user ? GlobalData::user->getUserId() : 0;
    // The player's own row only shows a message. With no user loaded own is 0, which also equals
    // the id of a row without a player record, so that case stops here too.
    if (getPlayerId() == own) {
        RootServices::floatingMsg(tr("tqd_733"));
        return;
    }
    // Serves as the callback's target, so it has to be a RankUI: onFlowerDone is a RankUI method,
    // and screenOf() returns no other kind of screen.
    WQLayer* screen = screenOf(this);
    if (MainDialog* hub = MainDialog::current())
        hub->showSendFlowerUI(getPlayerId(), screen, engine::callfuncO(&RankUI::onFlowerDone),
                              engine::Integer::create(m_board), screen);
}
