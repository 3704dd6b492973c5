#pragma once

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class SysLocalInfo;
class WQButton;
class WQImage;
class WQLabel;

/// One location on the chapter map: its picture as a button, the name plate below it and,
/// on the location being fought, the fight marker. A tap posts "PVE_LOCAL_CLICKED" with
/// [location id].
class LocalItem : public WQLayer {
public:
    static constexpr const char* LOCAL_CLICKED = "PVE_LOCAL_CLICKED";

    static LocalItem* create();
    ~LocalItem() override;

    void setChapterId(int chapterId) { m_chapterId = chapterId; }
    /// Keeps the row and builds the item (nothing without a row).
    void setLocalInfo(SysLocalInfo* row);
    /// Adds the fight marker above the button (the flag is not read).
    void showCombatIcon(bool flag);

    [[nodiscard]] SysLocalInfo* getLocalInfo() const { return m_row.get(); }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_name; }
    [[nodiscard]] WQImage* getCombatIcon() const { return m_combatIcon; }

private:
    LocalItem() = default;
    void initshow();
    void onTap(engine::Object* sender, engine::ControlEvents event);

    int m_chapterId = 0;
    RetainPtr<SysLocalInfo> m_row;
    WQButton* m_button = nullptr;
    WQImage* m_namePanel = nullptr;
    WQLabel* m_name = nullptr;
    WQImage* m_combatIcon = nullptr;
};
