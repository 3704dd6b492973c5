/*
 * Builds a button whose background frame, title picture and text colour follow one selected flag.
 * A button is first made empty; initView then gives it frames and one title, a picture or a label,
 * and ends with the unselected look. A new frame can change the button's size, so the position is
 * saved and restored around the change and layoutTitle centres the title again.
 */
#include "ui/TabButton.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "ui/OldTextureChanger.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

constexpr int kTitleZ = 1;
constexpr engine::Color3B kUnselectedText{255, 255, 255};
constexpr engine::Color3B kSelectedText{0, 0, 0};

}  // namespace

bool TabButton::initEmpty(TabButton* button) {
    engine::Label* title = engine::Label::create("", TextFieldManager::DEFAULT_FONT, kTitleSize);
    title->setColor(kTitleColor);
    if (!button->initWithTitleAndBackground(title, engine::Scale9Sprite::create())) return false;
    button->setxas3(0);
    button->setyas3(0);
    return true;
}

TabButton* TabButton::create() {
    auto* button = new TabButton();
    // The object starts with one reference held here: release drops it when the setup fails, and
    // autorelease hands it to the pool when it succeeds.
    if (!initEmpty(button)) {
        button->release();
        return nullptr;
    }
    return static_cast<TabButton*>(button->autorelease());
}

void TabButton::initView(const std::vector<std::string>& frames, const std::string& titleText,
                         const std::vector<std::string>& titleImages) {
    const float x = getxas3();
    const float y = getyas3();
    setImages(frames);
    if (!frames.empty()) setCurrentFrame(0);
    // Keep the corner where it was placed while the size follows the frame.
    setxas3(x);
    setyas3(y);

    m_titleText = titleText;
    m_titleImages = titleImages;
    if (m_titleImage) removeChild(m_titleImage, true);
    if (m_titleLabel) removeChild(m_titleLabel, true);
    m_titleImage = nullptr;
    m_titleLabel = nullptr;

    const engine::Size size = getContentSize();
    // The choice depends on whether images are listed, not on whether the first one loads, so
    // titleText is used only with an empty list.
    if (!titleImages.empty()) {
        m_titleImage = WQImage::create(titleImages.front());
        if (m_titleImage) addChild(m_titleImage, kTitleZ);
    } else if (!titleText.empty()) {
        m_titleLabel = WQLabel::create(size.width, size.height, titleText, TextFieldManager::DEFAULT_FONT, 12, true);
        addChild(m_titleLabel, kTitleZ);
    }
    layoutTitle();
    // This call is virtual: a subclass's override runs here, before the subclass's own initView
    // has finished.
    setselected(false);
}

void TabButton::setselected(bool selected) {
    m_selected = selected;
    const int state = selected ? 1 : 0;
    const float x = getxas3();
    const float y = getyas3();
    if (static_cast<std::size_t>(state) < getImageNames().size()) setCurrentFrame(state);
    setxas3(x);
    setyas3(y);

    if (m_titleImage) {
        if (static_cast<std::size_t>(state) < m_titleImages.size()) m_titleImage->changeImage(m_titleImages[state]);
        reorderChild(m_titleImage, kTitleZ);
    }
    if (m_titleLabel) {
        m_titleLabel->setColor(selected ? kSelectedText : kUnselectedText, true);
        reorderChild(m_titleLabel, kTitleZ);
    }
    layoutTitle();
}

// The size goes to the present label and is not stored. initView makes a new label at size 12, so
// call this after it.
void TabButton::setfontSize(int size) {
    if (m_titleLabel) m_titleLabel->setfontSize(size);
}

void TabButton::setTitleImageShift(float dx) {
    m_titleShift = dx;
    layoutTitle();
}

void TabButton::layoutTitle() {
    const engine::Size size = getContentSize();
    // Only the picture is shifted: on a button 100 wide a shift of -20 puts it at 50 - 20 = 30,
    // while a text stays at 50.
    if (m_titleImage) m_titleImage->setPosition(size.width / 2 + m_titleShift, size.height / 2);
    if (m_titleLabel) m_titleLabel->setPosition(size.width / 2, size.height / 2);
}
