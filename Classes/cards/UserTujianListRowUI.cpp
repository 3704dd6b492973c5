/*
 * Builds either a row of card cells or the paging row, chosen by a flag that the two creators set
 * before finishCreate. A card row listens for cell touches while it is entered, picks out those of
 * its own cells and opens the card's detail, with the surrounding book as the target of the
 * button. The paging row turns its buttons into page events and leaves the page change to whoever
 * listens.
 */
#include "cards/UserTujianListRowUI.h"

#include <cstdlib>

#include "cards/BaseCardSlot.h"
#include "cards/CardArt.h"
#include "cards/FormationRoutes.h"
#include "cards/UserTujianUI.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/ButtonHandlerObj.h"
#include "data/CardDetailBtnType.h"
#include "data/SysCardInfo.h"
#include "data/UserCardData.h"
#include "data/UserData.h"
#include "data/UserGatherInfo.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

constexpr engine::Color3B kNameColor{255, 249, 206};
constexpr engine::Color3B kPageColor{52, 13, 0};

// Without a player, card data or collection info the card counts as not gathered, so its cell is
// dimmed.
bool gathered(int cardId) {
    const UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    const UserGatherInfo* gather = cards ? cards->getUserGatherInfo() : nullptr;
    return gather && gather->isCardGathered(cardId);
}

/// The book holding `node`, or null.
UserTujianUI* bookOf(engine::Node* node) {
    for (engine::Node* n = node; n; n = n->getParent())
        if (auto* book = dynamic_cast<UserTujianUI*>(n)) return book;
    return nullptr;
}

}  // namespace

// A null `cards` gives an empty row; the paging layout depends on m_paging, which only
// createPaging sets.
UserTujianListRowUI* UserTujianListRowUI::create(int kind, int filter, engine::Array* cards) {
    auto* row = new UserTujianListRowUI();
    row->m_kind = kind;
    row->m_filter = filter;
    row->m_cards.reset(cards);
    return finishCreate(row);
}

UserTujianListRowUI* UserTujianListRowUI::createPaging(int kind, int filter, int page, int totalPages) {
    auto* row = new UserTujianListRowUI();
    row->m_kind = kind;
    row->m_filter = filter;
    row->m_page = page;
    row->m_totalPages = totalPages;
    row->m_paging = true;
    return finishCreate(row);
}

UserTujianListRowUI::~UserTujianListRowUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void UserTujianListRowUI::wqviewinit() {
    if (m_paging)
        buildPaging();
    else
        buildCards();
}

// Card rows observe only between onEnter and onExit. The event is not addressed to a row, so each
// observing row receives it and onCellTouched must filter.
void UserTujianListRowUI::onEnter() {
    WQLayer::onEnter();
    if (!m_paging)
        engine::NotificationCenter::getInstance()->addObserver(
            this, engine::callfuncO(&UserTujianListRowUI::onCellTouched), BaseCardSlot::TOUCHED);
}

void UserTujianListRowUI::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    WQLayer::onExit();
}

void UserTujianListRowUI::buildCards() {
    for (std::size_t i = 0; m_cards && i < m_cards->count(); ++i) {
        auto* row = engine::as<SysCardInfo>(m_cards->objectAt(i));
        // A skipped entry leaves its place empty, because x follows the index: entry 2 stands at
        // 220 whether or not entry 1 was valid.
        if (!row) continue;
        const float x = kCellStep * static_cast<float>(i);
        BaseCardSlot* cell = BaseCardSlot::create(row);
        // The name carries the card id, which onCellTouched parses back; changing its format
        // breaks the detail.
        cell->setName(std::to_string(row->getId()));
        cell->setxas3(x);
        cell->setyas3(0);
        addChild(cell);
        m_cells.push_back(cell);
        if (!gathered(row->getId())) {
            // The mask is 85 square and set 5 in from the cell's corner. If it cannot be made, the
            // cell simply stays undimmed.
            if (MaskImage* dim = MaskImage::create("cardmask.png", 85, 85, 0.6f, false)) {
                dim->enableLock(false);
                dim->setxas3(x + 5);
                dim->setyas3(5);
                addChild(dim, 1);
                m_masks.push_back(dim);
            }
        }
        if (WQImage* plate = WQImage::create("diban_moji.png")) {
            // Under the cell only: the plate picture is wider than a cell.
            card_art::showAt(plate, x, 95, 95, 30);
            addChild(plate, 1);
        }
        WQLabel* name =
            TextFieldManager::createEdgeColorText(95, 35, 18, row->getName(), kNameColor, engine::Color3B{0, 0, 0}, 2);
        name->sethAlign(engine::TextHAlignment::Center);
        card_art::fitOneLine(name, 18, 12);
        name->setxas3(x);
        name->setyas3(95);
        // Order 2 keeps the text above the plate, which is added at 1.
        addChild(name, 2);
        m_names.push_back(name);
    }
}

void UserTujianListRowUI::buildPaging() {
    m_prevButton = WQButton::create("btn_prevpage_0.png");
    m_prevButton->setName("prevpage");
    m_prevButton->setxas3(0);
    m_prevButton->setyas3(80);
    m_nextButton = WQButton::create("btn_nextpage_0.png");
    m_nextButton->setName("nextpage");
    m_nextButton->setxas3(367);
    m_nextButton->setyas3(80);
    // Pages count from 0. Of 3 pages, page 0 enables only "next" and page 2 only "previous"; with
    // one page or none, both are disabled.
    m_prevButton->setEnable(m_page > 0);
    m_nextButton->setEnable(m_page + 1 < m_totalPages);
    for (WQButton* button : {m_prevButton, m_nextButton}) {
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&UserTujianListRowUI::onPageButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button);
    }
    TextManager* texts = TextManager::getInstance();
    // The shown number is one higher than the index: page 0 of 3 reads "1/3" between the two
    // texts.
    const std::string page = texts->getTextByTid("tqd_244") + std::to_string(m_page + 1) + "/" +
                             std::to_string(m_totalPages) + texts->getTextByTid("tqd_245");
    m_pageText = TextFieldManager::createCommonText(150, 35, page, TextFieldManager::DEFAULT_FONT, 26, kPageColor);
    m_pageText->sethAlign(engine::TextHAlignment::Center);
    m_pageText->setxas3(200);
    m_pageText->setyas3(105);
    addChild(m_pageText);
}

void UserTujianListRowUI::onPageButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // A listener may rebuild the page during the dispatch, and UserTujianListUI::initShow removes
    // the container holding this row.
    engine::RetainGuard keep(this);
    WQEvent::dispatchEvent(WQEvent::create(sender == m_prevButton ? PRE_CLICK : NEXT_CLICK, engine::Array::create()));
}

// The row passes itself as element 2, so the receiver can tell which row asked.
void UserTujianListRowUI::postMore() {
    WQEvent::dispatchEvent(WQEvent::create(
        MORE_EVENT,
        engine::Array::createWith({engine::Integer::create(m_kind), engine::Integer::create(m_filter), this})));
}

void UserTujianListRowUI::onCellTouched(engine::Object* event) {
    engine::RetainGuard keep(this);
    auto* touched = engine::as<WQEvent>(event);
    engine::Array* data = touched ? touched->getData() : nullptr;
    auto* cell = data && data->count() > 0 ? engine::as<BaseCardSlot>(data->objectAt(0)) : nullptr;
    // Decided before the event is released, since the event's data may hold the cell. Afterwards
    // `cell` is used only if it is this row's child, which keeps it alive.
    const bool mine = cell && cell->getParent() == this;
    if (event) event->release();
    if (!mine) return;
    char* end = nullptr;
    const long id = std::strtol(cell->getName().c_str(), &end, 10);
    // The whole name must parse as a number: "12" is looked up, "12a" is ignored.
    SysCardInfo* row = end && *end == '\0' ? SysDataConfig::getSysCardInfo(static_cast<int>(id)) : nullptr;
    if (!row) return;
    UserTujianUI* book = bookOf(this);
    // Outside a book the button gets neither a target nor a callback.
    engine::Array* buttons = engine::Array::createWith({ButtonHandlerObj::create(
        CardDetailBtnType::QUEDING, book, book ? engine::callfuncO(&UserTujianUI::showAgain) : nullptr, nullptr)});
    FormationRoutes::showCardDetail(row, buttons, "", book, true);
}
