#pragma once

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
class Sprite;
}  // namespace engine
class List;
class SysHuodongInfo;
class WQButton;
class WQImage;

/// One icon of the event strip: the event's picture (a frame the server names), outlined while
/// selected.
class HuodongListItem : public WQLayer {
public:
    static constexpr unsigned int kOutlineColour = 0x00fffc;
    static constexpr float kOutlineRadius = 2;

    /// Autoreleased; the row is retained.
    static HuodongListItem* create(SysHuodongInfo* row);
    ~HuodongListItem() override;
    void wqviewinit() override;

    [[nodiscard]] SysHuodongInfo* getHuodongInfo() const { return m_row.get(); }
    /// Adds or removes the outline; the same state again does nothing.
    void setselected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] WQImage* getIcon() const { return m_icon; }
    [[nodiscard]] engine::Sprite* getOutline() const { return m_outline; }

private:
    HuodongListItem() = default;

    RetainPtr<SysHuodongInfo> m_row;
    WQImage* m_icon = nullptr;
    engine::Sprite* m_outline = nullptr;
    bool m_selected = false;
};

/// The strip of event icons at the top of the event hub (and of the trials screen): a
/// horizontal list between two arrows. Every selection posts "huodongSlotClicked" [row] naming
/// the strip as its sender. Its view is built by the caller's own `wqviewinit` call, which also
/// selects the preselected row.
class HuodongListUI : public WQLayer {
public:
    static constexpr int kListWidth = 529;
    static constexpr int kListHeight = 100;
    static constexpr float kCell = 100;

    /// Over `rows` (SysHuodongInfo, retained); the row whose id is `id` is preselected, else row 0.
    static HuodongListUI* create(engine::Array* rows, int id);
    ~HuodongListUI() override;
    /// Builds the strip once (a second call does nothing) and selects the preselected row.
    void wqviewinit() override;

    /// Marks the row's icon (same id) and no other, remembers it and posts the selection.
    void setHuodongInfo(SysHuodongInfo* row);
    void onPrev(engine::Object* sender, engine::ControlEvents event);
    void onNext(engine::Object* sender, engine::ControlEvents event);
    void onItemTapped(engine::Object* item);

    [[nodiscard]] int getSelectedIndex() const { return m_selected; }
    [[nodiscard]] engine::Array* getItems() const { return m_items.get(); }
    [[nodiscard]] List* getList() const { return m_list; }
    /// The height of the strip's background picture (0 without it).
    [[nodiscard]] float getBackgroundHeight() const;

private:
    HuodongListUI() = default;

    RetainPtr<engine::Array> m_rows;
    RetainPtr<engine::Array> m_items;
    int m_selected = 0;
    bool m_ready = false;
    bool m_built = false;
    List* m_list = nullptr;
    WQImage* m_background = nullptr;
    WQButton* m_prev = nullptr;
    WQButton* m_next = nullptr;
};
