#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;
class WQLabel;

/// A page switcher: previous and next buttons around the page number, on a 620 x 180 panel.
/// Each step posts "PageSplitUI.PAGE_CHANGED" as a `WQEvent` carrying [page].
class PageSplitUI : public WQLayer {
public:
    static inline const std::string PAGE_CHANGED = "PageSplitUI.PAGE_CHANGED";

    /// A switcher on page `current` of `count` (brought into range at once).
    static PageSplitUI* create(int current, int count);

    void wqviewinit() override;
    /// Brings the page into 1..count (a count below 1 wins), sets the buttons and the label.
    /// The previous button is left as it is while the page is below 1.
    void updateState();

    [[nodiscard]] int getcp() const { return m_page; }
    [[nodiscard]] int getmp() const { return m_count; }
    [[nodiscard]] WQButton* getPrevButton() const { return m_prev; }
    [[nodiscard]] WQButton* getNextButton() const { return m_next; }
    [[nodiscard]] WQLabel* getPageLabel() const { return m_label; }

private:
    PageSplitUI() = default;
    void initControls();
    void onPrev(engine::Object* sender, engine::ControlEvents event);
    void onNext(engine::Object* sender, engine::ControlEvents event);
    void postPage();

    int m_page = 0;
    int m_count = 0;
    WQLabel* m_label = nullptr;  // children
    WQButton* m_prev = nullptr;
    WQButton* m_next = nullptr;
};
