/*
 * Shows cards as a grid that grows batch by batch, and lets the player sort them, pick some, sell
 * them or enlarge the bag. A numeric state decides which buttons appear, whether a tap replaces or
 * toggles the choice, and which cards are refused. Slot taps enter through slotClickHandler and
 * change m_selection in refreshSlotView; the buttons are then matched to the result, and in states
 * 1 and 8 the owning InventoryUI is told. Button taps are told apart by button name, so renaming a
 * button changes what its next tap does. Sales and bag purchases touch the user's data once a
 * complete reply arrives.
 */
#include "cards/SlotListShower.h"

#include <algorithm>
#include <cmath>

#include "cards/InventorySlot.h"
#include "cards/InventoryUI.h"
#include "core/ArrayFactory.h"
#include "core/CStringUtil.h"
#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/NullObject.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/events/InventoryEvent.h"
#include "core/events/ResChangeEvent.h"
#include "data/BeibaoBtnTypeDefine.h"
#include "data/CardDetailBtnType.h"
#include "data/FuncLogic.h"
#include "data/SysRareInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/widget/TableView.h"
#include "managers/SysDataConfig.h"
#include "net/CDataServerManager.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/MainGuide.h"
#include "ui/ShowMoreUI.h"
#include "ui/SortButton.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
using Btn = BeibaoBtnTypeDefine;

constexpr int kCoins = 1;
constexpr float kButtonY = 545;

std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }

// Goes through the dialog hub when there is one and falls back to the plain floating message, so a
// message can be raised before a MainDialog exists.
void toast(const std::string& message) {
    if (MainDialog* dialogs = RootServices::dialogHub())
        dialogs->startFloatingDialog(message);
    else
        RootServices::floatingMsg(message);
}

void completeTip() {
    if (MainGuide* guide = RootServices::tutorial()) guide->todoTrigger();
}

UserCardData* store() { return GlobalData::user ? GlobalData::user->getUserCardData() : nullptr; }

// Looks up by the user card id, the same id that the selection boxes as Integers. The result is
// null when there is no user or no card data, so check it before reading from it.
UserCardInfo* cardOf(int userCardId) {
    UserCardData* cards = store();
    return cards ? cards->get_CardInfoByUserCardId(userCardId) : nullptr;
}

int coins() { return GlobalData::user ? GlobalData::user->getValue(kCoins) : 0; }

int capacity() {
    const UserZhuJiaoData* hero = GlobalData::user ? GlobalData::user->getUserZhuJiaoData() : nullptr;
    return hero ? hero->getBagCapacity() : 0;
}

const SysRareInfo* rarityOf(const UserCardInfo* card) {
    return card ? SysDataConfig::getRareInfo(card->getRareLevel()) : nullptr;
}

// Elements that are not Integers still advance the counter, so the result is a true array position
// that removeAt can take. In {7, 9} id 9 gives 1 and id 8 gives -1; a null array also gives -1.
long indexOfId(const engine::Array* ids, int id) {
    if (!ids) return -1;
    long i = 0;
    for (const engine::Object* element : *ids) {
        if (const auto* boxed = engine::as<engine::Integer>(element); boxed && boxed->getValue() == id) return i;
        ++i;
    }
    return -1;
}

// True for states 2, 4, 5, 6 and 7, where a tap replaces the earlier choice. States 1, 3 and 8
// collect several cards, and in state 0 a tap opens the card's details.
bool singleChoice(int state) { return state == 2 || (state >= 4 && state <= 7); }

std::string levelCapButton(const UserCardInfo* card) {
    return FuncLogic::isCardMaxLevel(card) ? CardDetailBtnType::ZHUANSHENG : CardDetailBtnType::SHENGJI;
}

/// A reply's resource change, when it is the one the success path reads.
UserResourceExchangeInfo* changeIn(const ReplyReader& reply, std::size_t index) {
    const ReplyReader change = reply.recordAt(index);
    // The fields are checked before anything is loaded. On a null result both reply handlers stop
    // before they touch the user's resources.
    if (!change.valid() || !change.hasInt(0) || !change.hasInt(2)) return nullptr;
    UserResourceExchangeInfo* info = UserResourceExchangeInfo::create();
    info->loadFromPack(change.array());
    return info;
}
}  // namespace

// The card array is held as given, not copied, so sorting and the removal after a sale work on the
// opener's own array. A null one becomes an empty array, which lets showMoreSlots read m_cards
// unchecked. The state, the sort flags and the selection must be set before wqviewinit runs,
// because it sorts and marks slots from them.
SlotListShower* SlotListShower::create(engine::Array* cards, int state, int cardType, engine::Object* preselected,
                                       UserCardInfo* targetCard) {
    auto* list = new SlotListShower();
    engine::assignRetained(list->m_cards, cards ? cards : engine::Array::create());
    list->m_state = state;
    list->m_cardType = cardType;
    list->m_sortByStar = 1;
    list->m_descending = state == 1 ? 0 : 1;
    auto* chosen = engine::as<engine::Array>(preselected);
    // The list changes its selection: the opener's array stays as given.
    engine::assignRetained(list->m_selection, chosen ? engine::Array::createCopy(chosen) : engine::Array::create());
    engine::assignRetained(list->m_targetCard, targetCard);
    return finishCreate(list);
}

// m_content is released here to balance the extra retain in wqviewinit. The labels, buttons and
// list are held through the node tree and need nothing.
SlotListShower::~SlotListShower() {
    engine::safeRelease(m_cards);
    engine::safeRelease(m_selection);
    engine::safeRelease(m_targetCard);
    engine::safeRelease(m_content);
    engine::safeRelease(m_sold);
}

// Without an owner, closing, card details and change notices silently do nothing, so set it before
// the player can tap.
void SlotListShower::setOwner(InventoryUI* owner) { m_owner.reset(owner); }

void SlotListShower::wqviewinit() {
    // Sorting comes first because showMoreSlots below creates slots in the order m_cards has at
    // that moment.
    sortDataList(true);

    if (WQScale9Image* back = WQScale9Image::createScaleImage("scale_bg_5.png", 620, 490)) {
        back->setxas3(10);
        back->setyas3(51);
        addChild(back);
    }
    if (WQImage* strip = WQImage::create("tabtitle.png")) {
        strip->setxas3(0);
        strip->setyas3(0);
        addChild(strip);
    }
    m_titleLabel = TextFieldManager::createCommonText(120, 30, text("tqd_505"), TextFieldManager::DEFAULT_FONT, 22,
                                                      engine::Color3B::fromInt(0xABFBE5));
    m_titleLabel->sethAlign(engine::TextHAlignment::Left);
    m_titleLabel->setxas3(35);
    m_titleLabel->setyas3(16);
    addChild(m_titleLabel);
    if (WQImage* box = WQImage::create("textbk.png")) {
        box->setxas3(110);
        box->setyas3(11);
        addChild(box);
    }
    m_countLabel = TextFieldManager::createCommonText(150, 44, "", TextFieldManager::DEFAULT_FONT, 20,
                                                      engine::Color3B::fromInt(0xFFFFFF));
    m_countLabel->sethAlign(engine::TextHAlignment::Center);
    m_countLabel->setvAlign(engine::TextVAlignment::Center);
    m_countLabel->setxas3(110);
    m_countLabel->setyas3(11);
    addChild(m_countLabel);
    showCount();

    std::vector<std::string> backs;
    std::vector<std::string> arrows;
    CStringUtil::createTextureNameVector(backs, "sort_btn_back_", 0, 2);
    CStringUtil::createTextureNameVector(arrows, "sort_btn_", 1, 2);
    m_levelSortButton = SortButton::create();
    m_levelSortButton->initView(backs, arrows, "", {"label_sort_dengji_1.png", "label_sort_dengji.png"});
    m_levelSortButton->setxas3(310);
    m_levelSortButton->setyas3(4);
    addChild(m_levelSortButton);
    m_starSortButton = SortButton::create();
    m_starSortButton->initView(backs, arrows, "", {"label_sort_xingji_1.png", "label_sort_xingji.png"});
    m_starSortButton->setxas3(460);
    m_starSortButton->setyas3(4);
    addChild(m_starSortButton);
    updateSortView();

    initFuncBtns();

    m_fill = WQScale9Image::createScaleImage("inventoryfill.png", 600, 466);
    if (m_fill) {
        m_fill->setxas3(20);
        m_fill->setyas3(65);
        addChild(m_fill);
    }
    // The extra reference keeps m_content valid for slotOf, markAll and clearSlots, whatever the
    // list does with its cell.
    m_content = WQLayer::create();
    m_content->retain();
    // The first batch must exist before List::create, since scrollHeight() is worked out from
    // m_shownCount and would give a height without rows here otherwise.
    showMoreSlots();
    m_list = List::create(m_content, kViewWidth, kViewHeight, 0, 0, engine::Size{640, scrollHeight()}, nullptr, nullptr,
                          false, true);
    m_list->setxas3(20);
    m_list->setyas3(70);
    addChild(m_list);

    for (SortButton* button : {m_levelSortButton, m_starSortButton})
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&SlotListShower::sortBtnTouchHandler),
                                                    engine::ControlEvent::kTouchUpInside);
}

// Rounds up to whole rows: if kColumns were 4, 9 shown slots would give (9 + 3) / 4 = 3 rows.
// While cards remain unshown, the height of the "show more" strip is added below them.
float SlotListShower::scrollHeight() const {
    const int rows = (m_shownCount + kColumns - 1) / kColumns;
    const bool more = m_cards && static_cast<std::size_t>(m_shownCount) < m_cards->count();
    return kCellHeight * static_cast<float>(rows) + (more ? kMoreHeight : 0.0f);
}

// The number of buttons depends on the state (state 8 has one, state 3 has three), so an index
// past the end gives null instead of reading outside the vector.
WQButton* SlotListShower::getFuncButton(std::size_t index) const {
    return index < m_funcButtons.size() ? m_funcButtons[index] : nullptr;
}

// Returns plain ints, so the result stays usable after m_selection is cleared; refreshSlotView
// depends on that.
std::vector<int> SlotListShower::selectedIds() const {
    std::vector<int> ids;
    if (m_selection)
        for (const engine::Object* element : *m_selection)
            if (const auto* boxed = engine::as<engine::Integer>(element)) ids.push_back(boxed->getValue());
    return ids;
}

// A selected card may have no slot, because its batch is not shown yet; callers must accept null.
// The cast skips the strip, which is also a child of m_content.
InventorySlot* SlotListShower::slotOf(int id) const {
    if (!m_content) return nullptr;
    for (engine::Node* child : m_content->getChildren())
        if (auto* slot = engine::as<InventorySlot>(child); slot && slot->getCardid() == id) return slot;
    return nullptr;
}

int SlotListShower::neededExp() const { return InventoryUI::neededExpOf(m_targetCard); }

// --- sorting -----------------------------------------------------------------------------

void SlotListShower::sortDataList(bool initial) {
    // On the first sort in state 1 the cards are grouped by subtype and run in descending order
    // without reading m_descending. Later sorts use the chosen key and direction. In both cases
    // cardid settles the order of cards with an equal key.
    const std::string key = m_sortByStar == 1 ? "rarelevel" : "curlevel";
    if (m_state == 1 && initial)
        UserCardInfo::sortOn(m_cards, std::vector<std::string>{"subtype", key, "cardid"}, kSortDescending);
    else
        UserCardInfo::sortOn(m_cards, std::vector<std::string>{key, "cardid"},
                             m_descending == 1 ? kSortDescending : kSortAscending);
}

// The inactive button gets the direction plus 2, so modes 0 and 1 belong to the active button and
// 2 and 3 to the other. With m_descending at 1, the active one gets 1 and the other 3.
void SlotListShower::updateSortView() {
    SortButton* current = m_sortByStar == 1 ? m_starSortButton : m_levelSortButton;
    SortButton* other = m_sortByStar == 1 ? m_levelSortButton : m_starSortButton;
    current->setselected(true);
    current->setsortmode(m_descending);
    other->setselected(false);
    other->setsortmode(m_descending + 2);
}

void SlotListShower::sortBtnTouchHandler(engine::Object* sender, engine::ControlEvents /*event*/) {
    auto* tapped = engine::as<SortButton>(sender);
    if (!tapped || (tapped != m_levelSortButton && tapped != m_starSortButton)) return;
    SortButton* other = tapped == m_starSortButton ? m_levelSortButton : m_starSortButton;
    tapped->setselected(true);
    other->setselected(false);
    // Mode 0 becomes 1 and every other mode becomes 0. The 2 or 3 that updateSortView gives the
    // inactive button is thereby folded back to a value that m_descending can hold.
    tapped->setsortmode(tapped->getsortmode() == 0 ? 1 : 0);
    m_sortByStar = tapped == m_starSortButton ? 1 : 0;
    m_descending = tapped->getsortmode();
    // Passing false drops the subtype grouping of state 1, so the player's chosen key orders the
    // whole list.
    sortDataList(false);
    reshowSlotList();
}

// --- the grid ----------------------------------------------------------------------------

void SlotListShower::showMoreSlots() {
    if (!m_content) return;
    const int total = static_cast<int>(m_cards->count());
    // m_shownCount is both the number of slots and the index of the next card, so each call
    // carries on where the last one stopped. If kBatch were 20, 45 cards would appear in steps of
    // 20, 40 and 45.
    while (m_shownCount < total) {
        auto* slot = InventorySlot::create(m_cards->objectAt(static_cast<std::size_t>(m_shownCount)));
        slot->setOwner(this);
        // The remainder gives the column and the quotient the row: with 4 columns, index 6 would
        // land in column 2 of row 1, both counted from 0.
        slot->setxas3(kCellWidth * static_cast<float>(m_shownCount % kColumns) + 8);
        slot->setyas3(kCellHeight * static_cast<float>(m_shownCount / kColumns));
        m_content->addChild(slot, 0, m_shownCount);
        // Marks are taken from m_selection as the slot is made, so a preselected card in a later
        // batch is marked once it appears. State 0 has no choice to show, and entries that are not
        // cards get no mark.
        if (m_state != 0 && engine::as<UserCardInfo>(slot->getData())) {
            const bool chosen = indexOfId(m_selection, slot->getCardid()) >= 0;
            slot->setselected(chosen);
            slot->settwitter(!chosen);
        }
        ++m_shownCount;
        // The test follows the increment, so a full batch ends the loop. Tested before it, a count
        // already standing on a multiple of kBatch would stop the next call at once.
        if (m_shownCount % kBatch == 0) break;
    }
    if (m_shownCount < total) {
        if (!m_moreStrip) {
            m_moreStrip = ShowMoreUI::create("scale_bg_1.png", text("tqd_507"), 592, kMoreHeight);
            m_moreStrip->addTargetWithActionForControlEvents(
                this, engine::callfuncO(&SlotListShower::btnShowMoreTouchHandler));
            m_content->addChild(m_moreStrip, 10, kMoreTag);
        }
        m_moreStrip->setxas3(1);
        // This division rounds down, whereas scrollHeight() rounds up. The strip lies clear of the
        // slots as long as kBatch is a multiple of kColumns; a part-filled last row would be
        // covered by it.
        m_moreStrip->setyas3(kCellHeight * static_cast<float>(m_shownCount / kColumns));
    } else if (m_moreStrip) {
        m_moreStrip->removeFromParentAndCleanup(true);
        m_moreStrip = nullptr;
    }
}

// Must run before a reordered or replaced m_cards is shown, or old slots would stay and the new
// order would start in the middle. m_moreStrip is a bare pointer to a child of m_content, so it is
// set to null when the child goes.
void SlotListShower::clearSlots() {
    if (m_moreStrip) {
        m_moreStrip->removeFromParentAndCleanup(true);
        m_moreStrip = nullptr;
    }
    if (m_content) m_content->removeAllChildrenWithCleanup(true);
    m_shownCount = 0;
}

// Call this after m_shownCount changes: the cell size comes from scrollHeight(), and the new size
// has to be set before the refresh. It does nothing while the list is not yet built.
void SlotListShower::refreshListView() {
    if (!m_list) return;
    m_list->setItemSize({640, scrollHeight()});
    m_list->refresh(nullptr, false);
    // The content stays in its cell, which only grows: its top-left corner follows the top.
    if (m_content) m_content->setPosition(0, scrollHeight());
}

// Shows the first batch again, even if the player had opened more. The offset is the view height
// minus the content height: with a view of 400 and content of 1000 it is -600, which brings the
// top row into view.
void SlotListShower::reshowSlotList() {
    clearSlots();
    showMoreSlots();
    refreshListView();
    // A new order or a new set of cards starts at the top.
    if (m_list && m_list->getTable())
        m_list->getTable()->setContentOffset({0, static_cast<float>(kViewHeight) - scrollHeight()}, false);
}

void SlotListShower::btnShowMoreTouchHandler(engine::Object* /*sender*/) {
    if (!m_list || !m_list->getTable()) return;
    engine::TableView* table = m_list->getTable();
    // Height and offset must be read before showMoreSlots changes m_shownCount. Say the view is
    // 400, the content grows from 1000 to 1600 and the offset is 0, the bottom: the result is
    // -600, so the same rows stay visible. The clamp keeps it between -1200 and 0 here, and at 0
    // when the content is shorter than the view.
    const float before = scrollHeight();
    const float offset = table->getContentOffset().y;
    showMoreSlots();
    const float after = scrollHeight();
    refreshListView();
    // The content grows at its bottom: moving the offset down by the growth keeps the rows
    // in view where they were.
    const float kept = std::clamp(offset - (after - before), std::min(0.0f, kViewHeight - after), 0.0f);
    table->setContentOffset({0, kept}, false);
}

// --- function buttons --------------------------------------------------------------------

void SlotListShower::initFuncBtns() {
    // The old row goes first because setState calls this again for each new state; otherwise
    // buttons of both states would lie on top of each other.
    for (WQButton* button : m_funcButtons) button->removeFromParentAndCleanup(true);
    m_funcButtons.clear();
    struct Spec {
        const char* picture;
        const std::string* name;
        bool disabled;
    };
    // The order of the entries matters, as other methods reach the buttons by index. In state 3
    // index 0 selects or clears, 1 confirms and 2 goes back. In the other states with two buttons,
    // index 1 is the one that turns from back to confirm, except in state 0.
    std::vector<Spec> specs;
    switch (m_state) {
        case 0:
            specs = {{"btn_chushou_0.png", &Btn::NORMAL_CHUSHOU, false},
                     {"btn_extend_0.png", &Btn::NORMAL_ADDBEIBAO, false}};
            break;
        case 1:
            specs = {{"btn_quanxuan_0.png", &Btn::XISHOU_QUANXUAN, false},
                     {"btn_fanhui_0.png", &Btn::XISHOU_FANHUI, false}};
            break;
        case 2:
        case 6:
        case 7:
            specs = {{"btn_chakan_blue_0.png", &Btn::TIHUAN_CHAKAN, true},
                     {"btn_fanhui_0.png", &Btn::TIHUAN_FANHUI, false}};
            break;
        case 3:
            specs = {{"btn_quanxuan_0.png", &Btn::CHUSHOU_QUANXUAN, false},
                     {"btn_queding_0.png", &Btn::CHUSHOU_QUEDING, true},
                     {"btn_fanhui_0.png", &Btn::CHUSHOU_FANHUI, false}};
            break;
        case 4:
        case 5:
            specs = {{"btn_chakan_blue_0.png", &Btn::XUANZE_CHAKAN, true},
                     {"btn_fanhui_0.png", &Btn::XUANZE_FANHUI, false}};
            break;
        case 8:
            specs = {{"btn_fanhui_0.png", &Btn::ZHUANSHENG_XISHOU_FANHUI, false}};
            break;
        default:
            engine::log("SlotListShower: no buttons for state %d", m_state);
    }
    const int n = static_cast<int>(specs.size());
    for (int j = 0; j < n; ++j) {
        WQButton* button = WQButton::create(specs[static_cast<std::size_t>(j)].picture);
        button->setName(*specs[static_cast<std::size_t>(j)].name);
        // Spreads the row around the middle in whole numbers. Two buttons start at (670 - 402) / 2
        // = 134 and stand at 134 and 325; three start at 67 / 2 = 33 and stand at 33, 224 and 415.
        button->setxas3(static_cast<float>((670 - 201 * n) / 2 + 191 * j));
        button->setyas3(kButtonY);
        if (specs[static_cast<std::size_t>(j)].disabled) button->setEnable(false);
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&SlotListShower::funcBtnTouchHandler),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button, 5);
        m_funcButtons.push_back(button);
    }
}

// The picture is passed without ".png", which is added here. An empty name keeps the current one:
// state 8 changes its picture this way, while a tap still reaches the same branch of
// funcBtnTouchHandler. An index without a button is ignored.
void SlotListShower::renameButton(std::size_t index, const std::string& name, const std::string& picture) {
    WQButton* button = getFuncButton(index);
    if (!button) return;
    if (!name.empty()) button->setName(name);
    button->setupState(picture + ".png");
    button->setdownState(picture + ".png");
    button->setImage(picture + ".png");
}

void SlotListShower::updateFuncBtnsViewForSlotChange() {
    const bool any = m_selection->count() > 0;
    switch (m_state) {
        case 1:
            // Both names lead to finish(true), so in state 1 going back with nothing chosen still
            // hands the owner an array, an empty one.
            renameButton(1, any ? Btn::XISHOU_QUEDING : Btn::XISHOU_FANHUI, any ? "btn_queding_0" : "btn_fanhui_0");
            if (InventoryUI* bag = m_owner.get())
                bag->selectedInfoChangedHandler(
                    InventoryEvent::create(InventoryEvent::SELECTEDINFO_CHANGED, m_selection));
            break;
        case 3:
            if (WQButton* confirm = getFuncButton(1)) confirm->setEnable(any);
            break;
        case 4:
        case 5:
            if (WQButton* look = getFuncButton(0)) look->setEnable(any);
            renameButton(1, any ? Btn::XUANZE_QUEDING : Btn::XUANZE_FANHUI, any ? "btn_queding_0" : "btn_fanhui_0");
            break;
        case 8:
            renameButton(0, "", any ? "btn_queding_0" : "btn_fanhui_0");
            if (InventoryUI* bag = m_owner.get())
                bag->zhuanshengXishouChangedHandler(
                    InventoryEvent::create(InventoryEvent::ZHUANSHENG_XISHOU_CHANGED, m_selection));
            break;
        case 2:
        case 6:
        case 7:
            if (WQButton* look = getFuncButton(0)) look->setEnable(any);
            if (WQButton* confirm = getFuncButton(1)) confirm->setEnable(true);
            // Here the names do differ in effect: the confirm name closes with the selection, the
            // back name closes without one.
            renameButton(1, any ? Btn::TIHUAN_QUEDING : Btn::TIHUAN_FANHUI, any ? "btn_queding_0" : "btn_fanhui_0");
            break;
        default:
            break;
    }
}

void SlotListShower::funcBtnTouchHandler(engine::Object* sender, engine::ControlEvents /*event*/) {
    auto* button = engine::as<WQButton>(sender);
    if (!button) return;
    // A branch may make the owner close this list, so the guard holds it until the handler has
    // returned.
    engine::RetainGuard keep(this);
    const std::string name = button->getName();
    if (name == Btn::NORMAL_CHUSHOU) {
        setState(3);
    } else if (name == Btn::NORMAL_ADDBEIBAO) {
        InventoryUI::openExtendPopup(this, engine::callfuncO(&SlotListShower::onSureExtendInventory));
    } else if (name == Btn::CHUSHOU_QUANXUAN) {
        // The button swaps between select-all and clear by taking the other name, and the next tap
        // then runs the branch below.
        renameButton(0, Btn::CHUSHOU_QINGCHU, "btn_qingchu_0");
        selectAllShown();
        if (WQButton* confirm = getFuncButton(1)) confirm->setEnable(m_selection->count() > 0);
        showPrice();
    } else if (name == Btn::CHUSHOU_QINGCHU) {
        renameButton(0, Btn::CHUSHOU_QUANXUAN, "btn_quanxuan_0");
        clearSelection();
        showPrice();
        if (WQButton* confirm = getFuncButton(1)) confirm->setEnable(false);
    } else if (name == Btn::CHUSHOU_QUEDING) {
        if (m_selection->count() == 0) return;
        CNetWorkManager* network = Global::getNetworkManager();
        if (!network) {
            engine::log("SlotListShower: no connection to sell on");
            return;
        }
        // Keeps the ids that were sent, because the player can change the selection or leave state
        // 3 before the reply comes. onSellCards removes these ids, not whatever is selected by
        // then.
        engine::assignRetained(m_sold, engine::Array::createCopy(m_selection));
        network->getDataManager()->sendCmd(CardOperateReq::SELL_CARDS, engine::Array::createCopy(m_selection), this,
                                           engine::callfuncO(&SlotListShower::onSellCards), kRequestTimeout);
    } else if (name == Btn::CHUSHOU_FANHUI) {
        setState(0);
    } else if (name == Btn::TIHUAN_CHAKAN) {
        if (m_selection->count() > 0)
            if (UserCardInfo* card = cardOf(ArrayFactory::getInt(m_selection, 0)))
                showCardDetail(card, CardDetailBtnType::GENGHUAN, false);
    } else if (name == Btn::XUANZE_CHAKAN) {
        if (m_selection->count() > 0)
            if (UserCardInfo* card = cardOf(ArrayFactory::getInt(m_selection, 0)))
                showCardDetail(card, levelCapButton(card), false);
    } else if (name == Btn::TIHUAN_QUEDING || name == Btn::XUANZE_QUEDING || name == Btn::XISHOU_QUEDING ||
               name == Btn::XISHOU_FANHUI || name == Btn::ZHUANSHENG_XISHOU_FANHUI) {
        finish(true);
    } else if (name == Btn::TIHUAN_FANHUI || name == Btn::XUANZE_FANHUI) {
        finish(false);
    } else if (name == Btn::XISHOU_QUANXUAN) {
        selectAllMaterials();
    } else if (name == Btn::XISHOU_QINGCHU) {
        renameButton(0, Btn::XISHOU_QUANXUAN, "btn_quanxuan_0");
        clearSelection();
        updateFuncBtnsViewForSlotChange();
    }
}

// Sends a copy, so later changes to m_selection do not reach the receiver. A null payload means
// closing without a choice, which differs from the empty array sent when finish(true) runs with
// nothing selected.
void SlotListShower::finish(bool withSelection) {
    InventoryUI* bag = m_owner.get();
    if (!bag) return;
    bag->closeInventoryHandler(InventoryEvent::create(
        InventoryEvent::CLOSE_INVENTORY, withSelection ? engine::Array::createCopy(m_selection) : nullptr));
}

void SlotListShower::showCardDetail(UserCardInfo* card, const std::string& firstButton, bool withOwner) {
    InventoryUI* bag = m_owner.get();
    if (!bag || !card) return;
    engine::Array* names = engine::Array::createWith(
        {engine::String::create(firstButton), engine::String::create(CardDetailBtnType::GUANBI)});
    engine::Array* payload = engine::Array::createWith({card, names});
    if (withOwner) {
        // The payload is read by position: card, button names, a placeholder, then the bag. The
        // NullObject fills the third place so that the bag stays fourth.
        payload->add(NullObject::create());
        payload->add(bag);
    }
    bag->showCardDetailHandler(InventoryEvent::create(InventoryEvent::SHOW_CARDDETAIL, payload));
}

// --- selection ---------------------------------------------------------------------------

void SlotListShower::slotClickHandler(InventoryEvent* event) {
    const engine::Array* data = event ? event->getData() : nullptr;
    // Entry 1 carries the user card id, so shorter data is dropped.
    if (!data || data->count() < 2) return;
    engine::RetainGuard keep(this);
    const int id = ArrayFactory::getInt(data, 1);
    UserCardInfo* card = cardOf(id);
    switch (m_state) {
        case 0:
            if (card) showCardDetail(card, levelCapButton(card), true);
            break;
        case 1:
        case 3:
        case 8:
            completeTip();
            refreshSlotView(id);
            break;
        case 2:
            refreshSlotView(id);
            completeTip();
            break;
        case 4:
        case 6:
            // States 4 and 6 refuse a card at its level cap, while states 5 and 7 below accept
            // just such cards and also turn away the kSecretManualType. A refused tap shows a
            // message and leaves the selection as it was.
            if (FuncLogic::isCardMaxLevel(card))
                toast(text("tqd_508"));
            else
                refreshSlotView(id);
            break;
        case 5:
        case 7:
            if (card && card->getCardType() == InventoryUI::kSecretManualType)
                toast(text("tqd_509"));
            else if (FuncLogic::isCardMaxLevel(card))
                refreshSlotView(id);
            else
                toast(text("tqd_510"));
            break;
        default:
            break;
    }
}

// The experience test counts the cards already chosen, not the one being added, so the last card
// may overshoot. With 100 needed, 90 chosen still admits another card, but 110 does not. The cost
// test includes the new card: 400 chosen plus 150 against 500 coins is refused. Cards without a
// rarity row add nothing.
bool SlotListShower::checkXishouState(const UserCardInfo* adding) const {
    long long expSum = 0;
    long long costSum = 0;
    for (int id : selectedIds()) {
        const SysRareInfo* rarity = rarityOf(cardOf(id));
        if (!rarity) continue;
        expSum += rarity->getMinExp();
        costSum += rarity->getCostYin();
    }
    if (expSum > neededExp()) {
        toast(text("tqd_511"));
        return false;
    }
    const SysRareInfo* own = rarityOf(adding);
    if ((own ? own->getCostYin() : 0) + costSum > coins()) {
        toast(text("tqd_512"));
        return false;
    }
    return true;
}

void SlotListShower::refreshSlotView(int userCardId) {
    // Looked up before the selection is cleared, so a second tap on the chosen card can be
    // recognised. In a single-choice state, tapping 9 with {7} chosen gives {9}, and tapping 7
    // gives an empty selection.
    const long at = indexOfId(m_selection, userCardId);
    if (singleChoice(m_state)) {
        const std::vector<int> before = selectedIds();
        m_selection->clear();
        for (int id : before)
            if (InventorySlot* slot = slotOf(id)) {
                slot->setselected(false);
                slot->settwitter(true);
            }
        if (at < 0) m_selection->add(engine::Integer::create(userCardId));
    } else if (at >= 0) {
        m_selection->removeAt(static_cast<std::size_t>(at));
    } else {
        // Limits apply when a card is added, so removing one is not refused. The early return
        // leaves the slot, price and buttons untouched.
        if (m_state == 1 && !checkXishouState(cardOf(userCardId))) return;
        m_selection->add(engine::Integer::create(userCardId));
    }
    if (InventorySlot* slot = slotOf(userCardId)) {
        const bool chosen = indexOfId(m_selection, userCardId) >= 0;
        slot->setselected(chosen);
        slot->settwitter(!chosen);
    }
    // In state 3 the count label holds the sale price; in other states it holds the bag count and
    // must not be overwritten here.
    if (m_state == 3) showPrice();
    updateFuncBtnsViewForSlotChange();
}

// Brings the shown slots in line with m_selection after it changed as a whole. The strip and slots
// without a card are skipped.
void SlotListShower::markAll() {
    if (!m_content) return;
    for (engine::Node* child : m_content->getChildren()) {
        auto* slot = engine::as<InventorySlot>(child);
        if (!slot || !engine::as<UserCardInfo>(slot->getData())) continue;
        const bool chosen = indexOfId(m_selection, slot->getCardid()) >= 0;
        slot->setselected(chosen);
        slot->settwitter(!chosen);
    }
}

// Takes the cards of the batches shown so far; those still behind the strip are left out, so a
// player does not sell cards that have not been displayed.
void SlotListShower::selectAllShown() {
    m_selection->clear();
    for (int i = 0; i < m_shownCount; ++i)
        if (const auto* card = engine::as<UserCardInfo>(m_cards->objectAt(static_cast<std::size_t>(i))))
            m_selection->add(engine::Integer::create(card->getUserCardId()));
    markAll();
}

// Changes the selection and the marks; price and buttons are left to the caller.
void SlotListShower::clearSelection() {
    m_selection->clear();
    markAll();
}

// Adds up all shown cards from zero, since selectAllShown replaces any earlier choice. It is all
// or nothing: with 100 needed and 40 per card, two cards (80) are taken, but three (120) are
// refused. A refusal returns before the rename, so both selection and button stay as they were.
// Reaching the needed amount exactly also refuses.
void SlotListShower::selectAllMaterials() {
    const long long need = neededExp();
    const long long purse = coins();
    long long cost = 0;
    long long exp = 0;
    for (int i = 0; i < m_shownCount; ++i) {
        const SysRareInfo* rarity = rarityOf(engine::as<UserCardInfo>(m_cards->objectAt(static_cast<std::size_t>(i))));
        if (!rarity) continue;
        cost += rarity->getCostYin();
        if (cost > purse) {
            toast(text("tqd_512"));
            return;
        }
        exp += rarity->getMinExp();
        if (exp >= need) {
            toast(text("tqd_511"));
            return;
        }
    }
    renameButton(0, Btn::XISHOU_QINGCHU, "btn_qingchu_0");
    selectAllShown();
    updateFuncBtnsViewForSlotChange();
}

void SlotListShower::showPrice() {
    if (m_countLabel) m_countLabel->setString(FuncLogic::getCardlistPrice(m_selection));
}

// Writes held cards over capacity, such as "35/60". Missing user data counts as 0 on either side.
void SlotListShower::showCount() {
    if (!m_countLabel) return;
    const UserCardData* cards = store();
    m_countLabel->setString(std::to_string(cards ? cards->getCardSize() : 0) + "/" + std::to_string(capacity()));
}

// --- states ------------------------------------------------------------------------------

void SlotListShower::setState(int state) {
    engine::RetainGuard keep(this);
    // Set before everything else, because sorting, slot marks and the button row below all read
    // m_state.
    m_state = state;
    if (InventoryUI* bag = m_owner.get())
        bag->stateChangedHandler(InventoryEvent::create(InventoryEvent::STATE_CHANGED,
                                                        engine::Array::createWith({engine::Integer::create(state)})));
    UserCardData* cards = store();
    engine::Array* listed =
        cards ? (state == 3 ? cards->get_CanChushouCards(m_cardType) : cards->get_CardlistByType(m_cardType))
              : engine::Array::create();
    engine::assignRetained(m_cards, listed);
    sortDataList(true);
    // The selection must be emptied before reshowSlotList, which marks the new slots from it;
    // otherwise cards picked in the old state would come back marked.
    engine::assignRetained(m_selection, engine::Array::create());
    reshowSlotList();
    initFuncBtns();
    if (state == 3) {
        m_titleLabel->setString(text("tqd_506"));
        m_countLabel->setString("0");
    } else {
        m_titleLabel->setString(text("tqd_505"));
        showCount();
    }
}

// --- replies -----------------------------------------------------------------------------

void SlotListShower::onSellCards(engine::Object* data) {
    const ReplyReader reply(data, "CO.SELL_CARDS");
    if (reply.code() != 0) {
        toast(reply.code() == ReplyReader::kNoCode ? text("tqd_134") : ErrorStringUtil::getErrorString(reply.code()));
        return;
    }
    // The change record is checked before any step is taken, so a malformed reply alters neither
    // the resources nor the cards.
    UserResourceExchangeInfo* change = changeIn(reply, 1);
    if (!change || !GlobalData::user) {
        engine::log("SlotListShower: a sale reply without its coin change; nothing applied");
        toast(text("tqd_134"));
        return;
    }
    engine::RetainGuard keep(this);
    GlobalData::user->exchangeResource(change);
    engine::Array* sold = m_sold ? m_sold : engine::Array::create();
    for (const engine::Object* element : *sold) {
        const auto* id = engine::as<engine::Integer>(element);
        if (!id) continue;
        // Ends at the first match, so the index is not used again after removeAt has shifted the
        // later entries.
        for (std::size_t i = 0; i < m_cards->count(); ++i)
            if (const auto* card = engine::as<UserCardInfo>(m_cards->objectAt(i));
                card && card->getUserCardId() == id->getValue()) {
                m_cards->removeAt(i);
                break;
            }
    }
    // The sold cards leave the user's store as well as the shown list; otherwise the next
    // setState, which reads from the store, would list them again.
    if (UserCardData* cards = store()) cards->removeCards(sold);
    engine::safeRelease(m_sold);
    // The state is checked because the player may have left state 3 before the reply, and index 1
    // is then a different button.
    if (WQButton* confirm = getFuncButton(1); confirm && m_state == 3) confirm->setEnable(false);
    engine::assignRetained(m_selection, engine::Array::create());
    reshowSlotList();
    if (m_state == 3) {
        renameButton(0, Btn::CHUSHOU_QUANXUAN, "btn_quanxuan_0");
        showPrice();
    } else {
        showCount();
    }
    // Sent last, so listeners that read the user's data see the new resources and the reduced bag.
    WQEvent::dispatchEvent(ResChangeEvent::create(ResChangeEvent::RES_CHANGED));
}

// Called back from the extend popup with a boxed number, which is sent on as the purchase amount.
// Anything else is ignored and no request goes out.
void SlotListShower::onSureExtendInventory(engine::Object* count) {
    const auto* boxed = engine::as<engine::Integer>(count);
    if (!boxed) return;
    CNetWorkManager* network = Global::getNetworkManager();
    if (!network) {
        engine::log("SlotListShower: no connection to buy bag slots on");
        return;
    }
    network->getDataManager()->sendCmd(PlayerOperaterReq::BUY_BEIBAO,
                                       engine::Array::createWith({engine::Integer::create(boxed->getValue())}), this,
                                       engine::callfuncO(&SlotListShower::onBuyedBeibao), kRequestTimeout);
}

void SlotListShower::onBuyedBeibao(engine::Object* data) {
    const ReplyReader reply(data, "PO.BUY_BEIBAO");
    if (reply.code() != 0) {
        toast(reply.code() == ReplyReader::kNoCode ? text("tqd_134") : ErrorStringUtil::getErrorString(reply.code()));
        return;
    }
    UserResourceExchangeInfo* change = changeIn(reply, 1);
    // Charge and capacity are checked together before either is applied, so the player is not
    // charged locally without getting the new capacity.
    if (!change || !reply.hasInt(2) || !GlobalData::user || !GlobalData::user->getUserZhuJiaoData()) {
        engine::log("SlotListShower: a bag purchase reply without its charge or capacity; nothing applied");
        toast(text("tqd_134"));
        return;
    }
    GlobalData::user->exchangeResource(change);
    // The reply carries the new total, not the number of added slots: 65 sets the capacity to 65,
    // whatever it was before.
    GlobalData::user->getUserZhuJiaoData()->setBagCapacity(reply.intAt(2));
    toast(text("tqd_513") + std::to_string(reply.intAt(2)) + text("tqd_514"));
    // In state 3 the label shows the sale price, so the new capacity appears when setState(0)
    // writes the count again.
    if (m_state != 3) showCount();
    WQEvent::dispatchEvent(ResChangeEvent::create(ResChangeEvent::RES_CHANGED));
}
