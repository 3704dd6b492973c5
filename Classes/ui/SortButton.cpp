/*
 * Adds an arrow to a tab button and keeps it in step with the sort mode. Changes of selection and
 * of mode both end in showArrow, which picks the image and places the arrow for the button's
 * current size. The mode outlives initView, so a rebuilt button shows the arrow of the mode set
 * before.
 */
#include "ui/SortButton.h"

#include "ui/WQImage.h"

namespace {

constexpr float kTitleShift = -20;
constexpr float kArrowInset = 5;
constexpr int kArrowZ = 3;

}  // namespace

SortButton* SortButton::create() {
    auto* button = new SortButton();
    if (!initEmpty(button)) {
        button->release();
        return nullptr;
    }
    return static_cast<SortButton*>(button->autorelease());
}

void SortButton::initView(const std::vector<std::string>& frames, const std::vector<std::string>& arrowImages,
                          const std::string& titleText, const std::vector<std::string>& titleImages) {
    m_arrowImages = arrowImages;
    // The base initView calls the virtual setselected, which leads back to showArrow, so the
    // pointer has to be null by then or the removed arrow would be used.
    if (m_arrow) removeChild(m_arrow, true);
    m_arrow = nullptr;
    TabButton::initView(frames, titleText, titleImages);
    setTitleImageShift(kTitleShift);
    if (!m_arrowImages.empty()) {
        m_arrow = WQImage::create(m_arrowImages.front());
        if (m_arrow) addChild(m_arrow, kArrowZ);
    }
    setselected(false);
}

void SortButton::setselected(bool selected) {
    TabButton::setselected(selected);
    showArrow();
}

void SortButton::setsortmode(int mode) {
    m_sortMode = mode;
    showArrow();
}

void SortButton::showArrow() {
    if (!m_arrow) return;
    const std::size_t index = m_sortMode == 0 ? 0 : 1;
    if (index < m_arrowImages.size()) m_arrow->changeImage(m_arrowImages[index]);
    const engine::Size size = getContentSize();
    // The width is read after changeImage because the images may differ in size. A button 100 wide
    // with an arrow 20 wide puts the arrow's centre at 100 - 5 - 10 = 85.
    m_arrow->setPosition(size.width - kArrowInset - m_arrow->getwidth() / 2, size.height / 2);
}
