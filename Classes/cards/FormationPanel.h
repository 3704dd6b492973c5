#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/base/Array.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class List;
class WQButton;
class WQLabel;

/// One formation on the formation screen: its title and a vertical list of slot icons with
/// name, stage and fight range, then the slots still locked by level, and an enter button
/// for its position view. The locked form (the defence formation below its level) shows only
/// the level hint.
class FormationPanel : public WQLayer {
public:
    /// Opens the formation view of a slot: [boxed formation, slot, boxed position]; the
    /// position is missing when the enter button sends it, the slot too for an empty list.
    static inline const std::string SHOWFORMATIONVIEW = "showformationview";
    static constexpr float kWidth = 317;

    /// The panel of `formation` over `slots` (retained), or its locked form. Autoreleased.
    static FormationPanel* create(int formation, engine::Array* slots, bool locked);
    void wqviewinit() override;
    /// Rebuilds the slot list (the open form only).
    void refresh(engine::Array* slots);

    /// Slots shown locked after the open ones: the next level step's count minus today's.
    [[nodiscard]] static int lockedSlotCount();

    [[nodiscard]] int getFormation() const { return m_formation; }
    [[nodiscard]] bool isLocked() const { return m_locked; }
    [[nodiscard]] engine::Array* getSlots() const { return m_slots.get(); }
    [[nodiscard]] engine::Array* getIcons() const { return m_icons.get(); }
    [[nodiscard]] List* getList() const { return m_list; }
    [[nodiscard]] WQButton* getEnterButton() const { return m_enterButton; }
    [[nodiscard]] WQLabel* getLockedHint() const { return m_lockedHint; }

private:
    FormationPanel() = default;
    void buildOpen();
    void buildLocked();
    void buildList();
    void addTitle(const std::string& picture);
    void onEnterButton(engine::Object* sender, engine::ControlEvents event);

    int m_formation = 1;
    RetainPtr<engine::Array> m_slots;
    RetainPtr<engine::Array> m_icons;
    List* m_list = nullptr;
    bool m_locked = false;
    WQButton* m_enterButton = nullptr;
    WQLabel* m_lockedHint = nullptr;
};
