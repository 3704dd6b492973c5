#pragma once

#include <string>
#include <vector>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class List;
class TabButton;
class WQButton;

/// The collection book's tab bar: the heroes and equipment tabs and, below them, the
/// scrolling row of the kind's category tabs (named by their filter number) with two arrows.
/// The row's scroll offset outlives the bar, so a new bar opens where the last one was.
class UserTujianTabBtn : public WQLayer {
public:
    static inline const std::string HEROS = "tujian_heros_btn";
    static inline const std::string EQUIPMENTS = "tujian_equipments_btn";
    static inline const std::string TAB_C_CLICK = "tujian_tab_c_btn";
    /// The last bar's horizontal scroll offset of its category row (0 at start).
    static float listX;

    /// Autoreleased; `initShow` builds it.
    static UserTujianTabBtn* create();
    /// Builds the bar of `kind` with the first category selected.
    void initShow(int kind, int filter);
    void onExit() override;

    /// The filters and button names of a kind's categories.
    [[nodiscard]] static const std::vector<int>& filtersOf(int kind);
    [[nodiscard]] static const std::vector<std::string>& namesOf(int kind);

    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] int getFilter() const { return m_filter; }
    [[nodiscard]] TabButton* getHeroesTab() const { return m_heroesTab; }
    [[nodiscard]] TabButton* getEquipmentTab() const { return m_equipmentTab; }
    [[nodiscard]] const std::vector<TabButton*>& getSubTabs() const { return m_subTabs; }
    [[nodiscard]] List* getList() const { return m_list; }

private:
    UserTujianTabBtn() = default;
    void onMainTab(engine::Object* sender, engine::ControlEvents event);
    void onSubTab(engine::Object* sender, engine::ControlEvents event);
    void onArrow(engine::Object* sender, engine::ControlEvents event);

    int m_kind = 0;
    int m_filter = 999;
    TabButton* m_heroesTab = nullptr;
    TabButton* m_equipmentTab = nullptr;
    std::vector<TabButton*> m_subTabs;
    List* m_list = nullptr;
    WQButton* m_leftButton = nullptr;
    WQButton* m_rightButton = nullptr;
};
