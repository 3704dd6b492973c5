#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class InventoryEvent;
class InventorySlot;
class InventoryUI;
class List;
class ShowMoreUI;
class SortButton;
class UserCardInfo;
class WQButton;
class WQLabel;
class WQScale9Image;

namespace engine {
class Array;
}

/// The body of the card bag: a title strip with the count and two sort buttons, a grid of
/// `InventorySlot`s five to a row filled in batches of twenty, and the function buttons of
/// the bag's state. It keeps the selection (user card ids), decides what a tap on a cell
/// does in each state, holds the material picker to the coins and the experience the target
/// can take, sells cards and buys bag slots, and hands its results to its bag by direct calls.
class SlotListShower : public WQLayer {
public:
    static constexpr int kBatch = 20;
    static constexpr int kColumns = 5;
    static constexpr float kCellWidth = 118;
    static constexpr float kCellHeight = 150;
    /// Extra scroll height while cards remain unshown: the "more" strip.
    static constexpr float kMoreHeight = 100;
    static constexpr int kMoreTag = 2000;
    static constexpr int kViewWidth = 600;
    static constexpr int kViewHeight = 450;
    static constexpr int kRequestTimeout = 20;
    /// Sort types of the card sort: ascending and descending.
    static constexpr int kSortAscending = 16;
    static constexpr int kSortDescending = 18;

    /// A list of `cards` (retained) for the bag state 0-8 and card type 5-9; `preselected`
    /// (boxed user card ids; null or `NullObject` for none) is taken as the selection.
    /// Autoreleased.
    static SlotListShower* create(engine::Array* cards, int state, int cardType, engine::Object* preselected,
                                  UserCardInfo* targetCard);
    ~SlotListShower() override;
    void wqviewinit() override;

    /// The bag that receives the list's events (held weakly).
    void setOwner(InventoryUI* owner);
    [[nodiscard]] InventoryUI* getOwner() const { return m_owner.get(); }

    /// Removes every cell and the "more" strip and shows the first batch again, at the top.
    void reshowSlotList();
    /// Switches between browsing (0) and selling (3).
    void setState(int state);

    /// A cell's tap: "slotClicked" [kind, id]; element 1 is the user card id.
    void slotClickHandler(InventoryEvent* event);
    void funcBtnTouchHandler(engine::Object* sender, engine::ControlEvents event);
    void sortBtnTouchHandler(engine::Object* sender, engine::ControlEvents event);
    void btnShowMoreTouchHandler(engine::Object* sender);
    /// The extension popup's answer: boxed number of slots.
    void onSureExtendInventory(engine::Object* count);
    void onSellCards(engine::Object* reply);
    void onBuyedBeibao(engine::Object* reply);

    /// Experience the target still takes up to its stage's highest level.
    [[nodiscard]] int neededExp() const;

    [[nodiscard]] int getState() const { return m_state; }
    [[nodiscard]] int getCardType() const { return m_cardType; }
    [[nodiscard]] int getShownCount() const { return m_shownCount; }
    [[nodiscard]] int getSortByStar() const { return m_sortByStar; }
    [[nodiscard]] int getDescending() const { return m_descending; }
    [[nodiscard]] engine::Array* getCards() const { return m_cards; }
    [[nodiscard]] engine::Array* getSelection() const { return m_selection; }
    /// The selection as ints, in order.
    [[nodiscard]] std::vector<int> selectedIds() const;
    [[nodiscard]] const std::vector<WQButton*>& getFuncButtons() const { return m_funcButtons; }
    [[nodiscard]] WQButton* getFuncButton(std::size_t index) const;
    [[nodiscard]] SortButton* getLevelSortButton() const { return m_levelSortButton; }
    [[nodiscard]] SortButton* getStarSortButton() const { return m_starSortButton; }
    [[nodiscard]] WQLabel* getTitleLabel() const { return m_titleLabel; }
    [[nodiscard]] WQLabel* getCountLabel() const { return m_countLabel; }
    [[nodiscard]] ShowMoreUI* getMoreStrip() const { return m_moreStrip; }
    [[nodiscard]] WQLayer* getContent() const { return m_content; }
    [[nodiscard]] List* getList() const { return m_list; }
    /// The cell showing user card id `id`, or null.
    [[nodiscard]] InventorySlot* slotOf(int id) const;
    /// The list's scroll height for the cards shown now.
    [[nodiscard]] float scrollHeight() const;

private:
    SlotListShower() = default;
    void sortDataList(bool initial);
    void updateSortView();
    void initFuncBtns();
    void showMoreSlots();
    void clearSlots();
    void refreshListView();
    void refreshSlotView(int userCardId);
    bool checkXishouState(const UserCardInfo* adding) const;
    void markAll();
    void updateFuncBtnsViewForSlotChange();
    void renameButton(std::size_t index, const std::string& name, const std::string& picture);
    void selectAllMaterials();
    void selectAllShown();
    void clearSelection();
    void showPrice();
    void showCount();
    void showCardDetail(UserCardInfo* card, const std::string& firstButton, bool withOwner);
    void finish(bool withSelection);

    engine::WeakRef<InventoryUI> m_owner;
    ShowMoreUI* m_moreStrip = nullptr;
    SortButton* m_levelSortButton = nullptr;
    SortButton* m_starSortButton = nullptr;
    WQLabel* m_titleLabel = nullptr;
    WQLabel* m_countLabel = nullptr;
    std::vector<WQButton*> m_funcButtons;
    engine::Array* m_cards = nullptr;
    int m_shownCount = 0;
    int m_state = 0;
    int m_cardType = 5;
    int m_sortByStar = 1;
    int m_descending = 1;
    WQLayer* m_content = nullptr;
    engine::Array* m_selection = nullptr;
    UserCardInfo* m_targetCard = nullptr;
    List* m_list = nullptr;
    WQScale9Image* m_fill = nullptr;
    engine::Array* m_sold = nullptr;  // the ids of the sale waiting for its reply
};
