/*
 * Builds an account form with two input boxes and routes its buttons by name. A subclass calls
 * buildForm() with its texts and widths, then addButton() for its buttons; that order matters,
 * because addButton() can hand the login or OK button to the focus chain only once buildForm() has
 * made it. A tap reaches onTap(), which passes the button's name to the subclass's onButton(),
 * where firstText() and secondText() give the input.
 */
#include "shell/AccountFormWnd.h"

#include "core/DesignSize.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "engine/widget/EditBox.h"
#include "ui/FocusChain.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {

constexpr float kBackgroundTop = 270.0f;
constexpr float kTitleTop = 410.0f;
constexpr float kFirstLabelY = 530.0f;
constexpr float kSecondLabelY = 620.0f;
constexpr float kLabelHeight = 60.0f;
// The boxes are placed by their centres in the form's own (bottom-left) coordinates.
constexpr float kBoxCentreX = 350.0f;
// Measured upwards on the 960-high form: 402 is 558 from the top, close to 560, the middle of the
// first label (top 530, height 60). A label moved down by raising its Y therefore needs its box
// centre lowered by the same amount.
constexpr float kFirstBoxCentreY = 402.0f;
constexpr float kSecondBoxCentreY = 308.0f;
constexpr float kBoxWidth = 296.0f;
constexpr float kBoxHeight = 62.0f;
const char* const kBoxBackground = "ui/inputbg.png";

std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }

// Centred horizontally on the design, top edge at `top`.
template <class Picture>
void centreAt(Picture* picture, float top) {
    // On the 640-wide design a picture 600 wide starts at (640 - 600) / 2 = 20.
    picture->setxas3((design_size::kWidth - picture->getwidth()) / 2.0f);
    picture->setyas3(top);
}

}  // namespace

// The focus chain is the one member the form retains itself; the boxes are held as its children.
AccountFormWnd::~AccountFormWnd() { engine::safeRelease(m_focus); }

bool AccountFormWnd::onTouchBegan(engine::Touch* /*touch*/) { return false; }

void AccountFormWnd::onExit() {
    wqEnableTouch(false);
    // The keyboard goes with the form, and with it whatever was being typed.
    if (m_firstBox) m_firstBox->closeKeyboard();
    if (m_secondBox) m_secondBox->closeKeyboard();
    WQLayer::onExit();
}

void AccountFormWnd::buildForm(const Look& look) {
    SetRealSize(design_size::kSize);
    // A missing background or title picture is left out, and the form stays usable.
    if (WQImage* background = WQImage::createWithTexture("loginui.png")) {
        centreAt(background, kBackgroundTop);
        addChild(background);
    }
    if (WQImage* title = WQImage::createWithTexture(look.titleFrame)) {
        centreAt(title, kTitleTop);
        addChild(title);
    }
    const float widths[2] = {look.firstLabelWidth, look.secondLabelWidth};
    const float rows[2] = {kFirstLabelY, kSecondLabelY};
    // The three arrays run in parallel: index 0 describes the label of the first box, index 1 that
    // of the second.
    const std::string ids[2] = {look.firstLabelId, look.secondLabelId};
    for (int i = 0; i < 2; ++i) {
        WQLabel* label =
            TextFieldManager::createCommonText(widths[i], kLabelHeight, text(ids[i]), TextFieldManager::DEFAULT_FONT,
                                               kLabelFontSize, TextFieldManager::LOGIN_FONT);
        label->setxas3(look.labelX);
        label->setyas3(rows[i]);
        addChild(label);
    }
    m_firstBox = makeBox(kFirstBoxCentreY, look.firstPlaceholderId, look.firstHidden);
    m_secondBox = makeBox(kSecondBoxCentreY, look.secondPlaceholderId, true);
    engine::assignRetained(m_focus, FocusChain::create());
    // The order of these two calls sets the tab order.
    m_focus->addBox(m_firstBox);
    m_focus->addBox(m_secondBox);
}

engine::EditBox* AccountFormWnd::makeBox(float centreY, const std::string& placeholderId, bool hidden) {
    engine::EditBox* box = engine::EditBox::create(
        engine::Size{kBoxWidth, kBoxHeight}, WQScale9Image::createWithFile(kBoxBackground, kBoxWidth, kBoxHeight));
    box->setFont(TextFieldManager::DEFAULT_FONT, kInputFontSize);
    box->setFontColor(TextFieldManager::COMMON_TEXT_COLOR);
    box->setPlaceHolder(text(placeholderId));
    box->setPlaceholderFont(TextFieldManager::DEFAULT_FONT, kInputFontSize);
    box->setMaxLength(kMaxInputLength);
    box->setReturnType(engine::KeyboardReturnType::Done);
    box->setInputMode(engine::EditBoxInputMode::Any);
    if (hidden) box->setInputFlag(engine::EditBoxInputFlag::Password);
    box->setPosition(kBoxCentreX, centreY);
    addChild(box);
    return box;
}

WQButton* AccountFormWnd::addButton(const std::string& frame, float x, float y, const std::string& name) {
    // Names are the key for getButton() and onButton(), so a button with a name already in use
    // replaces the old one instead of standing beside it.
    removeButton(name);
    WQButton* button = WQButton::create(frame);
    button->setName(name);
    button->setxas3(x);
    button->setyas3(y);
    button->addTargetWithActionForControlEvents(this, engine::controlSelector(&AccountFormWnd::onTap),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(button);
    // Only these two names become the button that Return presses; a form with neither leaves the
    // chain without one.
    if (m_focus && (name == BTN_LOGIN || name == BTN_OK)) m_focus->setSubmitButton(button);
    return button;
}

void AccountFormWnd::removeButton(const std::string& name) {
    if (WQButton* button = getButton(name)) {
        // Detached first, so a button still held elsewhere can no longer call into this form.
        button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&AccountFormWnd::onTap),
                                                       engine::ControlEvent::kTouchUpInside);
        button->removeFromParentAndCleanup(true);
    }
}

WQButton* AccountFormWnd::getButton(const std::string& name) const {
    for (engine::Node* child : getChildren()) {
        // Labels, pictures and boxes are children too, and the cast filters them out before the
        // names are compared.
        auto* button = engine::as<WQButton>(child);
        if (button && button->getName() == name) return button;
    }
    return nullptr;
}

std::string AccountFormWnd::firstText() const { return m_firstBox ? m_firstBox->getText() : ""; }

std::string AccountFormWnd::secondText() const { return m_secondBox ? m_secondBox->getText() : ""; }

void AccountFormWnd::setTexts(const std::string& first, const std::string& second) {
    // Before buildForm() there are no boxes, and the texts are dropped.
    if (m_firstBox) m_firstBox->setText(first);
    if (m_secondBox) m_secondBox->setText(second);
}

void AccountFormWnd::refuse(const std::string& textId) { RootServices::floatingMsg(text(textId)); }

void AccountFormWnd::onTap(engine::Object* sender, engine::ControlEvents /*event*/) {
    auto* button = engine::as<WQButton>(sender);
    if (button) onButton(button->getName());
}
