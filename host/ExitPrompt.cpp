/*
 * Builds a modal two-button panel from plain engine nodes and reports the choice through a single
 * callback. The factory lays out the whole tree at once, and both buttons share one tap handler,
 * which turns the sender into a yes or no and spends the stored callback. Touch registration
 * follows the scene: the prompt signs up with the dispatcher on entering and signs off on leaving,
 * and again when destroyed. Answering does not take the prompt off the screen; nothing here
 * removes it from its parent.
 */
#include "ExitPrompt.h"

#include <utility>

#include "engine/event/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widget/ControlButton.h"
#include "ui/TextFieldManager.h"

namespace {

constexpr float kWidth = 640;
constexpr float kHeight = 960;
constexpr float kPanelWidth = 520;
constexpr float kPanelHeight = 330;
constexpr float kBorder = 4;
constexpr float kButtonWidth = 190;
constexpr float kButtonHeight = 66;
constexpr float kButtonGap = 50;
constexpr float kTitleSize = 32;
constexpr float kMessageSize = 26;
constexpr float kCaptionSize = 28;
constexpr engine::Color3B kPanelFill{242, 230, 200};
constexpr engine::Color3B kButtonFill{120, 62, 24};
constexpr engine::Color3B kButtonPressed{80, 38, 12};

/// A plain rectangle of `color`, centred on its position.
engine::Sprite* rectangle(float width, float height, const engine::Color3B& color) {
    // The sprite has no picture, so its size comes only from the texture rect and its look only
    // from the colour.
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setTextureRect({0, 0, width, height});
    sprite->setColor(color);
    return sprite;
}

}  // namespace

ExitPrompt* ExitPrompt::create(const std::string& title, const std::string& message, const std::string& stayCaption,
                               const std::string& leaveCaption, std::function<void(bool leave)> answered) {
    // The new object starts with one reference. A failed build gives that reference up and returns
    // null, and the callback is then dropped without being called. On success autorelease hands
    // the reference to the pool, so the caller must add the prompt to a parent or retain it.
    auto* prompt = new ExitPrompt();
    prompt->m_answered = std::move(answered);
    if (!prompt->build(title, message, stayCaption, leaveCaption)) {
        prompt->release();
        return nullptr;
    }
    return static_cast<ExitPrompt*>(prompt->autorelease());
}

ExitPrompt::~ExitPrompt() { engine::TouchDispatcher::getInstance()->removeReceiver(this); }

bool ExitPrompt::build(const std::string& title, const std::string& message, const std::string& stayCaption,
                       const std::string& leaveCaption) {
    if (!engine::Node::init()) return false;
    setContentSize({kWidth, kHeight});
    setName("exit_prompt");
    addChild(engine::LayerColor::create({0, 0, 0, 150}, kWidth, kHeight));

    // The centre is (320, 480), so the panel spans y 315 to 645, with y growing upwards.
    const engine::Point centre{kWidth / 2, kHeight / 2};
    // Larger than the panel by kBorder on each side (528 by 338) and added first, so a thin frame
    // shows around the panel drawn over it.
    engine::Sprite* border =
        rectangle(kPanelWidth + 2 * kBorder, kPanelHeight + 2 * kBorder, TextFieldManager::BLACK_TEXT_COLOR);
    border->setPosition(centre);
    addChild(border);
    engine::Sprite* panel = rectangle(kPanelWidth, kPanelHeight, kPanelFill);
    panel->setPosition(centre);
    addChild(panel);

    const float top = centre.y + kPanelHeight / 2;
    const float bottom = centre.y - kPanelHeight / 2;
    engine::Label* heading = engine::Label::create(title, TextFieldManager::DEFAULT_FONT, kTitleSize,
                                                   {kPanelWidth - 40, 0}, engine::TextHAlignment::Center);
    heading->setColor(TextFieldManager::BLACK_TEXT_COLOR);
    heading->setPosition(centre.x, top - 50);
    addChild(heading);
    engine::Sprite* rule = rectangle(kPanelWidth - 80, 2, TextFieldManager::LOGIN_FONT);
    rule->setPosition(centre.x, top - 88);
    addChild(rule);
    engine::Label* text = engine::Label::create(message, TextFieldManager::DEFAULT_FONT, kMessageSize,
                                                {kPanelWidth - 60, 0}, engine::TextHAlignment::Center);
    text->setColor(TextFieldManager::LOGIN_FONT);
    // Halfway between the rule and the top edge of the buttons: (557 + 411) / 2 = 484.
    text->setPosition(centre.x, (top - 88 + bottom + 30 + kButtonHeight) / 2);
    addChild(text);

    m_stay = makeButton(stayCaption, STAY_BUTTON);
    m_leave = makeButton(leaveCaption, LEAVE_BUTTON);
    const float buttonY = bottom + 30 + kButtonHeight / 2;
    // Half a button plus half the gap is 120, which puts the centres at x 200 and 440 and leaves
    // exactly kButtonGap between the buttons.
    m_stay->setPosition(centre.x - (kButtonWidth + kButtonGap) / 2, buttonY);
    m_leave->setPosition(centre.x + (kButtonWidth + kButtonGap) / 2, buttonY);
    return true;
}

engine::ControlButton* ExitPrompt::makeButton(const std::string& caption, const std::string& name) {
    engine::Label* label = engine::Label::create(caption, TextFieldManager::DEFAULT_FONT, kCaptionSize);
    label->setColor(TextFieldManager::WHITE_TEXT_COLOR);
    engine::ControlButton* button =
        engine::ControlButton::create(label, rectangle(kButtonWidth, kButtonHeight, kButtonFill));
    button->setBackgroundForState(rectangle(kButtonWidth, kButtonHeight, kButtonPressed),
                                  engine::ControlState::Highlighted);
    button->setPreferredSize({kButtonWidth, kButtonHeight});
    button->setName(name);
    // One step ahead of the prompt itself. The prompt claims each touch it is offered, so with a
    // later priority the buttons would never see a tap.
    button->setTouchPriority(kTouchPriority - 1);
    button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ExitPrompt::onTap),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(button);
    return button;
}

// Both buttons end here; a sender other than m_leave counts as Stay.
void ExitPrompt::onTap(engine::Object* sender, unsigned /*events*/) { answer(sender == m_leave); }

void ExitPrompt::answer(bool leave) {
    // An empty callback means the answer was already given, so a second tap or a call after a tap
    // does nothing.
    if (!m_answered) return;
    // The callback is taken out before it runs, so a nested answer finds the member empty. A
    // moved-from std::function has no specified content, hence the explicit null.
    std::function<void(bool)> answered = std::move(m_answered);
    m_answered = nullptr;
    // The callback may remove the prompt and drop its last reference; the guard keeps it alive
    // until the call returns.
    engine::RetainGuard self(this);
    answered(leave);
}

void ExitPrompt::onEnter() {
    engine::TouchDispatcher::getInstance()->addTargetedReceiver(this, kTouchPriority, true);
    engine::Node::onEnter();
}

void ExitPrompt::onExit() {
    engine::TouchDispatcher::getInstance()->removeReceiver(this);
    engine::Node::onExit();
}

// Every touch is the dialog's: the game behind it waits for the answer.
bool ExitPrompt::onTouchBegan(engine::Touch* /*touch*/) { return true; }
