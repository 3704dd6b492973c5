#include "engine/widget/EditBox.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Utf8.h"
#include "engine/event/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine {

namespace {

bool allowedIn(EditBoxInputMode mode, unsigned char c) {
    const bool digit = c >= '0' && c <= '9';
    switch (mode) {
        case EditBoxInputMode::Numeric:
            return digit;
        case EditBoxInputMode::Decimal:
            return digit || c == '.';
        case EditBoxInputMode::PhoneNumber:
            return digit || std::strchr("+-()*# ", c) != nullptr;
        default:
            return true;
    }
}

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    if (!box->initWithSize(size, background)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool EditBox::initWithSize(const Size& size, Scale9Sprite* background) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    m_label = Label::create("", m_fontName, m_fontSize);
    if (!m_label) return false;
    m_label->retain();
    m_label->setAnchorPoint({0, 0.5f});
    m_clip = ClippingNode::create();
    m_clip->retain();
    m_clip->ignoreAnchorPointForPosition(true);
    m_clip->addChild(m_label);
    if (background) {
        m_background = background;
        m_background->retain();
        m_background->setAnchorPoint({0.5f, 0.5f});
        addChild(m_background, -1);
    }
    addChild(m_clip);
    setContentSize(size);
    return true;
}

EditBox::~EditBox() {
    TouchDispatcher::getInstance()->removeReceiver(this);
    safeRelease(m_label);
    safeRelease(m_clip);
    safeRelease(m_background);
}

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (!m_clip) return;
    if (m_background) {
        m_background->setPreferredSize(size);
        m_background->setPosition(size.width / 2, size.height / 2);
    }
    m_clip->setPosition(kPadding, 0);
    m_clip->setContentSize({std::max(0.0f, size.width - 2 * kPadding), size.height});
    refresh();
}

void EditBox::setText(const std::string& text) {
    m_text = fit(text, 0);
    refresh();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    m_fontName = fontName;
    m_fontSize = fontSize;
    if (m_placeholderFontName.empty()) m_placeholderFontName = fontName;
    refresh();
}

void EditBox::setFontName(const std::string& fontName) { setFont(fontName, m_fontSize); }

void EditBox::setFontSize(float fontSize) { setFont(m_fontName, fontSize); }

void EditBox::setFontColor(const Color3B& color) {
    m_fontColor = color;
    refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refresh();
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize) {
    m_placeholderFontName = fontName;
    m_placeholderFontSize = fontSize;
    refresh();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    m_placeholderColor = color;
    refresh();
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
    m_inputFlag = flag;
    refresh();
}

void EditBox::setDelegate(EditBoxDelegate* delegate) {
    m_delegate = delegate;
    m_delegateObject.reset(dynamic_cast<Object*>(delegate));
}

EditBoxDelegate* EditBox::getDelegate() const { return m_delegateObject.get() ? m_delegate : nullptr; }

const std::string& EditBox::getDisplayedText() const { return m_label->getString(); }

void EditBox::refresh() {
    if (!m_label) return;
    const bool placeholder = m_text.empty();
    if (placeholder) {
        m_label->setFontName(m_placeholderFontName);
        m_label->setFontSize(m_placeholderFontSize);
        m_label->setString(m_placeholder);
        m_label->setColor(m_placeholderColor);
    } else {
        m_label->setFontName(m_fontName);
        m_label->setFontSize(m_fontSize);
        m_label->setString(m_inputFlag == EditBoxInputFlag::Password ? std::string(utf8::length(m_text), '*') : m_text);
        m_label->setColor(m_fontColor);
    }
    // The end of a long text stays in view: that is where the typing happens.
    const float room = m_clip->getContentSize().width;
    const float width = m_label->getContentSize().width;
    m_label->setPosition(placeholder ? 0.0f : std::min(0.0f, room - width), getContentSize().height / 2);
}

std::string EditBox::filter(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\r') continue;  // one line
        if (u >= 0x80 ? m_inputMode == EditBoxInputMode::Numeric || m_inputMode == EditBoxInputMode::Decimal ||
                            m_inputMode == EditBoxInputMode::PhoneNumber
                      : !allowedIn(m_inputMode, u))
            continue;
        out += c;
    }
    return out;
}

std::string EditBox::fit(const std::string& text, std::size_t existing) const {
    if (m_maxLength <= 0) return text;
    const auto limit = static_cast<std::size_t>(m_maxLength);
    return existing >= limit ? std::string() : utf8::prefix(text, limit - existing);
}

void EditBox::notifyChanged() {
    if (EditBoxDelegate* delegate = getDelegate()) {
        RetainGuard guard(m_delegateObject.get());
        delegate->editBoxTextChanged(this, m_text);
    }
}

bool EditBox::openKeyboard() { return isVisibleInTree() && attachWithIME(); }

void EditBox::closeKeyboard() { detachWithIME(); }

void EditBox::didAttachWithIME() {
    if (EditBoxDelegate* delegate = getDelegate()) {
        RetainGuard guard(m_delegateObject.get());
        delegate->editBoxEditingDidBegin(this);
    }
}

void EditBox::didDetachWithIME() {
    RetainGuard self(this);
    EditBoxDelegate* delegate = getDelegate();
    if (!delegate) return;
    RetainGuard guard(m_delegateObject.get());
    delegate->editBoxEditingDidEnd(this);
    if (getDelegate()) delegate->editBoxReturn(this);
}

void EditBox::insertText(const std::string& text) {
    const std::string piece = fit(filter(text), utf8::length(m_text));
    if (piece.empty()) return;
    RetainGuard self(this);
    m_text += piece;
    refresh();
    notifyChanged();
}

void EditBox::deleteBackward() {
    if (m_text.empty()) return;
    RetainGuard self(this);
    m_text.erase(m_text.size() - utf8::lastCharBytes(m_text));
    refresh();
    notifyChanged();
}

void EditBox::keyboardReturn() { closeKeyboard(); }

void EditBox::setTouchPriority(int priority) {
    if (m_touchPriority == priority) return;
    m_touchPriority = priority;
    if (!isRunning()) return;
    TouchDispatcher::getInstance()->removeReceiver(this);
    TouchDispatcher::getInstance()->addTargetedReceiver(this, m_touchPriority, true);
}

void EditBox::onEnter() {
    TouchDispatcher::getInstance()->addTargetedReceiver(this, m_touchPriority, true);
    Node::onEnter();
}

void EditBox::onExit() {
    TouchDispatcher::getInstance()->removeReceiver(this);
    if (isEditing()) closeKeyboard();
    Node::onExit();
}

bool EditBox::containsTouch(const Touch* touch) const {
    const Point p = convertTouchToNodeSpace(touch);
    const Size& size = getContentSize();
    return Rect{0, 0, size.width, size.height}.containsPoint(p);
}

bool EditBox::onTouchBegan(Touch* touch) {
    if (!isVisibleInTree()) return false;
    if (containsTouch(touch)) {
        m_touchInside = true;
        return true;
    }
    // A touch elsewhere puts the keyboard away (and goes on to whoever it is for).
    if (isEditing()) closeKeyboard();
    return false;
}

void EditBox::onTouchEnded(Touch* touch) {
    const bool began = m_touchInside;
    m_touchInside = false;
    if (began && containsTouch(touch) && !isEditing()) openKeyboard();
}

}  // namespace engine
