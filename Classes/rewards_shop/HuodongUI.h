#pragma once

#include "data/RetainPtr.h"
#include "engine/scene/Geometry.h"
#include "ui/FullScreenUI.h"

namespace engine {
class Array;
}
class HuodongListUI;
class List;
class SysHuodongInfo;
class WQImage;

/// The timed-events screen: asks for the running events ("HD.GET_HDDATA"), shows them in the
/// strip at the top and below it the page of the selected event, by the event's type. It has
/// no back bar: showing it shows the main tool bar. Posts "HuodongUI.initOKEvent" (no object)
/// once the list is shown; a reply that is no list posts nothing (the opener gives up).
class HuodongUI : public FullScreenUI {
public:
    static constexpr const char* initOKEvent = "HuodongUI.initOKEvent";
    static constexpr float kListTop = 120;
    static constexpr float kListWidth = 640;
    static constexpr float kListSpace = 780;

    /// The hub selecting the event `id` first (the first event when it is not listed).
    static HuodongUI* create(int id);
    ~HuodongUI() override;
    void wqviewinit() override;
    void setVisible(bool visible) override;

    void onGetHuodongList(engine::Object* data);
    /// Observer of "huodongSlotClicked": only its own strip's selections count.
    void slotClickHandler(engine::Object* event);
    /// Builds the page of `row` (nothing for null or the event already shown).
    void setHuodongInfo(SysHuodongInfo* row);

    [[nodiscard]] int getFirstId() const { return m_firstId; }
    [[nodiscard]] int getShownId() const { return m_shownId; }
    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }
    [[nodiscard]] HuodongListUI* getStrip() const { return m_strip; }
    /// The page holder (its one child is the page), or null before a page.
    [[nodiscard]] WQLayer* getHolder() const { return m_holder.get(); }
    /// The page itself, or null (an empty holder).
    [[nodiscard]] engine::Node* getPage() const;
    [[nodiscard]] List* getPageList() const { return m_pageList; }
    [[nodiscard]] const engine::Size& getPageSize() const { return m_pageSize; }
    [[nodiscard]] bool getPageBounce() const { return m_pageBounce; }

private:
    HuodongUI() = default;
    void initControls();
    /// Creates the page of `row`'s type into the holder; sets the page size and bounce.
    void makePage(SysHuodongInfo* row);

    int m_firstId = 0;
    int m_shownId = 0;
    WQImage* m_background = nullptr;
    RetainPtr<engine::Array> m_rows;
    HuodongListUI* m_strip = nullptr;
    RetainPtr<WQLayer> m_holder;  // held: its list releases it when it leaves the stage
    List* m_pageList = nullptr;
    engine::Size m_pageSize;
    bool m_pageBounce = true;
};
