#pragma once

#include <string>
#include <vector>

#include "ui/TabButton.h"

/// A tab button of a sorted list's header with an arrow for the sort direction: arrow image
/// 0 for sort mode 0, arrow image 1 for any other mode, selected or not.
class SortButton : public TabButton {
public:
    /// An empty sort button at as3 (0, 0), autoreleased; filled by initView.
    static SortButton* create();

    /// As the tab button's initView, with the title picture 20 points left of the centre and
    /// the arrow 5 points inside the right edge, vertically centred, above the title.
    void initView(const std::vector<std::string>& frames, const std::vector<std::string>& arrowImages,
                  const std::string& titleText, const std::vector<std::string>& titleImages);
    void setselected(bool selected) override;
    void setsortmode(int mode);
    [[nodiscard]] int getsortmode() const { return m_sortMode; }

    /// The arrow, or null.
    [[nodiscard]] WQImage* getArrow() const { return m_arrow; }

private:
    SortButton() = default;
    void showArrow();

    std::vector<std::string> m_arrowImages;
    WQImage* m_arrow = nullptr;
    int m_sortMode = 0;
};
