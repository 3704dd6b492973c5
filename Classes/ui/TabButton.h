#pragma once

#include <string>
#include <vector>

#include "ui/WQButton.h"

class WQImage;
class WQLabel;

/// A button with a selected state, for tab bars: background frame 0 unselected, 1 selected,
/// and a title: a picture (title image 0 or 1 by state) or, without title images, an
/// outlined text, white unselected and black selected. The owner selects one tab of a bar
/// and unselects the others.
class TabButton : public WQButton {
public:
    /// An empty tab button at as3 (0, 0), autoreleased; filled by initView.
    static TabButton* create();

    /// Takes the background frames (frame 0 shown) and the title: the first title image
    /// centred on the button when there are title images, else `titleText` (DEFAULT_FONT 12,
    /// outlined, centred in the button's box) when it is not empty; then unselected.
    void initView(const std::vector<std::string>& frames, const std::string& titleText,
                  const std::vector<std::string>& titleImages);
    /// Shows the selected (true) or unselected look. A missing frame or title image for a
    /// state keeps the one shown.
    virtual void setselected(bool selected);
    [[nodiscard]] bool getselected() const { return m_selected; }
    /// The title text's nominal size.
    void setfontSize(int size);

    [[nodiscard]] const std::string& getTitleText() const { return m_titleText; }
    /// The title picture, or null.
    [[nodiscard]] WQImage* getTitleImage() const { return m_titleImage; }
    /// The title text label, or null.
    [[nodiscard]] WQLabel* getTitleTextLabel() const { return m_titleLabel; }

protected:
    TabButton() = default;
    /// Sets up an empty button of this class: empty background, empty title.
    static bool initEmpty(TabButton* button);
    /// Moves the title picture by dx from the button's centre, now and after every change.
    void setTitleImageShift(float dx);
    /// Puts the title picture and text at the button's centre (after a size change).
    void layoutTitle();

private:
    std::vector<std::string> m_titleImages;
    std::string m_titleText;
    bool m_selected = false;
    float m_titleShift = 0;
    WQImage* m_titleImage = nullptr;
    WQLabel* m_titleLabel = nullptr;
};
