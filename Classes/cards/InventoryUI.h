#pragma once

#include <vector>

#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

class InventoryEvent;
class ResLabel;
class SlotListShower;
class TabButton;
class UserCardInfo;
class WQCallbackContainer;
class WQLabel;

namespace engine {
class Array;
}

/// The card bag: one full-screen panel in nine states: 0 browse, 1 upgrade materials, 2 a card
/// for a formation slot, 3 sell, 4 an upgrade target, 5 a rebirth target, 6 another upgrade
/// target, 7 another rebirth target, 8 same-name copies for a rebirth. Tabs by card type (or,
/// in state 8, a header of copies), the list of the state's cards (`SlotListShower`) and, in
/// state 1, the running coin and experience totals of the chosen materials. When the list
/// finishes, the opener's callback runs with [selection or `NullObject`, its argument array
/// or `NullObject`, the return layer] and "realCloseInventory" is posted for the hub.
class InventoryUI : public FullScreenUI {
public:
    /// Card types of the tabs, and their title picture prefixes.
    static const std::vector<int> INVENTORY_TABBTNS;
    static constexpr int kSecretManualType = 9;

    /// How the list's extend button reaches the hub's bag-extension popup (the hub installs
    /// it; null uninstalls): the popup calls (target, selector) back with the boxed count.
    using ExtendOpener = void (*)(engine::Object* target, engine::SelCallFuncO selector);
    static void setExtendOpener(ExtendOpener opener);
    /// Opens the popup through the installed opener; logged and nothing without one.
    static void openExtendPopup(engine::Object* target, engine::SelCallFuncO selector);

    /// An empty bag; `initView` fills it. Autoreleased.
    static InventoryUI* create();
    ~InventoryUI() override;

    /// Opens on the tab of `cardType` (the first when it has none) in `state`; the callback
    /// (target, selector) and its argument array `args` (retained; may be null) run when the
    /// bag finishes; `formationContext` is not 0 when the bag fills a formation slot;
    /// `targetCard` is the card upgraded, reborn or replaced; `preselected` boxed user card ids.
    void initView(int cardType, int state, engine::Object* target, engine::SelCallFuncO selector, engine::Array* args,
                  int formationContext, UserCardInfo* targetCard, engine::Array* preselected);
    /// Marks the bag as the hub's material bag: its "realCloseInventory" then carries [1].
    void setMaterialBag(bool material) { m_materialBag = material; }
    [[nodiscard]] bool isMaterialBag() const { return m_materialBag; }

    /// Shows the list's cards again (on being shown).
    void refresh() override;

    // Called by the list.
    void closeInventoryHandler(InventoryEvent* event);
    void stateChangedHandler(InventoryEvent* event);
    void showCardDetailHandler(InventoryEvent* event);
    void selectedInfoChangedHandler(InventoryEvent* event);
    void zhuanshengXishouChangedHandler(InventoryEvent* event);
    void onTab(engine::Object* sender, engine::ControlEvents event);

    /// The cards the bag lists for a state, a card type and the target.
    [[nodiscard]] static engine::Array* cardsFor(int state, int cardType, int formationContext,
                                                 const UserCardInfo* target);
    /// Experience the target still takes to its stage's highest level; 0 without one.
    [[nodiscard]] static int neededExpOf(const UserCardInfo* target);

    [[nodiscard]] int getState() const { return m_state; }
    [[nodiscard]] int getTab() const { return m_tab; }
    [[nodiscard]] int getTabType() const;
    [[nodiscard]] int getFormationContext() const { return m_formationContext; }
    [[nodiscard]] SlotListShower* getList() const { return m_list; }
    [[nodiscard]] const std::vector<TabButton*>& getTabButtons() const { return m_tabButtons; }
    [[nodiscard]] ResLabel* getCoinsLabel() const { return m_coinsLabel; }
    [[nodiscard]] ResLabel* getExpLabel() const { return m_expLabel; }
    [[nodiscard]] WQLabel* getCopiesLabel() const { return m_copiesLabel; }
    [[nodiscard]] int getCostSum() const { return m_costSum; }
    [[nodiscard]] int getExpSum() const { return m_expSum; }
    [[nodiscard]] engine::Array* getArgs() const;

private:
    InventoryUI();
    void build();
    void buildList();
    void buildTabs();
    void recomputeTotals(const engine::Array* selection);
    void showTotals();
    void showCopies(int selected);

    std::vector<TabButton*> m_tabButtons;
    SlotListShower* m_list = nullptr;
    ResLabel* m_expLabel = nullptr;
    WQLabel* m_copiesLabel = nullptr;
    int m_state = 0;
    int m_tab = 0;
    int m_formationContext = 0;
    UserCardInfo* m_targetCard = nullptr;
    engine::Array* m_preselected = nullptr;
    WQCallbackContainer* m_callback = nullptr;
    ResLabel* m_coinsLabel = nullptr;
    int m_costSum = 0;
    int m_expSum = 0;
    bool m_materialBag = false;
    bool m_built = false;
};
