/*
 * Puts a text box and a search button on one bar and filters what may be searched. A tap goes to
 * searchHandler, which refuses some texts with a message and passes the rest to the virtual
 * dispathHandler, where the event is posted. The button overlaps the box, so its touch priority
 * must stay ahead of the box's whenever priorities are handed out.
 */
#include "pvp_social/BiWuSouSuoKuangUI.h"

#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/widget/EditBox.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQScale9Image.h"

namespace {
constexpr float kInputCentreX = 321;
constexpr float kInputCentreY = 25;
constexpr float kButtonX = 550;
constexpr float kButtonY = 9;
constexpr int kFontSize = 30;

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }
}  // namespace

BiWuSouSuoKuangUI* BiWuSouSuoKuangUI::create(int a, int b) {
    auto* box = new BiWuSouSuoKuangUI();
    box->valueinit(a, b);
    return finishCreate(box);
}

BiWuSouSuoKuangUI::~BiWuSouSuoKuangUI() = default;

void BiWuSouSuoKuangUI::valueinit(int a, int b) {
    m_a = a;
    m_b = b;
}

void BiWuSouSuoKuangUI::wqviewinit() {
    m_input = engine::EditBox::create(engine::Size{kWidth, kHeight},
                                      WQScale9Image::createScaleImage("sousuobg.png", kWidth, kHeight));
    m_input->setFont(TextFieldManager::DEFAULT_FONT, kFontSize);
    m_input->setFontColor(TextFieldManager::WHITE_TEXT_COLOR);
    m_input->setPlaceHolder(text(PLACEHOLDER_TID));
    m_input->setPlaceholderFont(TextFieldManager::DEFAULT_FONT, kFontSize);
    m_input->setReturnType(engine::KeyboardReturnType::Done);
    m_input->setInputMode(engine::EditBoxInputMode::Any);
    m_input->setName("searchinput");
    // The box is placed by its centre, with y counted from the bottom, hence the subtraction from
    // the design height. At 638 wide around 321 it covers x 2 to 640, so the button at 550 lies on
    // top of it.
    m_input->setPosition(kInputCentreX, design_size::kHeight - kInputCentreY);
    addChild(m_input);

    m_button = WQButton::create("sou.png");
    m_button->setName("search_button");
    m_button->setxas3(kButtonX);
    m_button->setyas3(kButtonY);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&BiWuSouSuoKuangUI::searchHandler),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button, 1);
    // A lower number is served earlier: with the layer at -130 the button gets -132. Without this
    // the box beneath could take the tap.
    m_button->setTouchPriority(getTouchPriority() - 2);
    SetRealSize(engine::Size{kWidth, kHeight});
}

void BiWuSouSuoKuangUI::onEnter() {
    WQLayer::onEnter();
    // Repeated after the base call, which has just given the button the same priority as the other
    // children.
    if (m_button) m_button->setTouchPriority(getTouchPriority() - 2);
}

void BiWuSouSuoKuangUI::setTouchPriority(int priority) {
    WQLayer::setTouchPriority(priority);
    // The base call comes first because it would otherwise overwrite the button's value. The null
    // test allows a priority to be set before the view is built.
    if (m_button) m_button->setTouchPriority(priority - 2);
}

void BiWuSouSuoKuangUI::onExit() {
    if (m_button)
        m_button->removeTargetWithActionForControlEvents(
            this, engine::controlSelector(&BiWuSouSuoKuangUI::searchHandler), engine::ControlEvent::kTouchUpInside);
    WQLayer::onExit();
}

// Gives an empty string while there is no text box, which searchHandler then treats as nothing
// typed.
std::string BiWuSouSuoKuangUI::getText() const { return m_input ? m_input->getText() : std::string(); }

void BiWuSouSuoKuangUI::setText(const std::string& value) {
    if (m_input) m_input->setText(value);
}

void BiWuSouSuoKuangUI::setInputVisible(bool visible) {
    if (m_input) m_input->setVisible(visible);
}

void BiWuSouSuoKuangUI::searchHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    // The text is taken exactly as typed, without trimming: a single space is not empty, and the
    // own name followed by a space is not the own name.
    const std::string typed = getText();
    if (typed.empty()) {
        RootServices::floatingMsg(text(EMPTY_TID));
        return;
    }
    const UserBaseData* own = GlobalData::user ? GlobalData::user->getUserBaseData() : nullptr;
    // Without user data there is no name to compare with, so this refusal is skipped and the text
    // goes through.
    if (own && typed == own->getName()) {
        RootServices::floatingMsg(text(OWN_NAME_TID));
        return;
    }
    dispathHandler();
}

void BiWuSouSuoKuangUI::dispathHandler() {
    // Reads the box again, since the method takes no argument. An override has to fetch the text
    // through getText() in the same way.
    WQEvent::dispatchEvent(WQEvent::create(SEARCH, engine::Array::createWith({engine::String::create(getText())})));
}
