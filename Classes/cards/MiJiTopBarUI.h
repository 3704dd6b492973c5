#pragma once

#include <string>
#include <vector>

#include "ui/WQLayer.h"

class List;
class MiJiTopBarCardSlotUI;

/// The bar of every secret manual at the top of the secret-manual screen, rarest last (a
/// stable sort: equal rarities keep the table's order). Choosing a manual posts
/// "MiJiTopBarUI_click_miji" with [slot]; choosing the chosen one again posts nothing.
class MiJiTopBarUI : public WQLayer {
public:
    static inline const std::string CLICK_MIJI = "MiJiTopBarUI_click_miji";
    /// Position of the manual chosen last; it outlives the screen (the snatch screen reopens
    /// the screen with it). Negative: the default manual.
    static inline int _index = -1;

    /// The bar selecting the manual at `position` (which becomes `_index`); negative selects
    /// the manual 14009, or the first one when the table has none (logged).
    static MiJiTopBarUI* create(int position);
    void wqviewinit() override;

    /// The book rows in bar order.
    [[nodiscard]] static std::vector<engine::Object*> sortedBooks();
    /// The selected slot recounts its parts.
    void refresh();
    /// A tap on a slot of the list.
    void touchHandler(engine::Object* slot);

    [[nodiscard]] MiJiTopBarCardSlotUI* getSelected() const { return m_selected; }
    [[nodiscard]] const std::vector<MiJiTopBarCardSlotUI*>& getSlots() const { return m_slots; }
    [[nodiscard]] List* getList() const { return m_list; }

private:
    MiJiTopBarUI() = default;
    void select(MiJiTopBarCardSlotUI* slot);

    List* m_list = nullptr;
    MiJiTopBarCardSlotUI* m_selected = nullptr;
    std::vector<MiJiTopBarCardSlotUI*> m_slots;  // held by the list's items
};
