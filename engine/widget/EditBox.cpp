/*
 * Runs a one-line text box whose stored text, fonts and flags are the source, and whose label and
 * caret are derived from them by refresh. A tap or openKeyboard attaches the box to the keyboard;
 * the attach and detach callbacks then switch the caret and border and tell the delegate. Typed
 * text goes through filter, then fit, joins m_text, is redrawn by refresh and is reported last.
 * Delegate calls may drop the box or the delegate itself, so both are kept alive where they are
 * still needed afterwards.
 */
#include "engine/widget/EditBox.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Utf8.h"
#include "engine/event/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Judges ASCII bytes only; filter decides about bytes from 0x80 up itself. Modes without a case of
// their own, such as EmailAddress and Url, let every character through.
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

/// A plain rectangle of `color`, drawn from its bottom-left corner.
Sprite* makeBar(const Color3B& color) {
    // The bar has no useful size yet: layoutFocusMark or refresh gives it one through
    // setTextureRect.
    Sprite* bar = Sprite::create();
    bar->setAnchorPoint({0, 0});
    bar->setColor(color);
    return bar;
}

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    if (!box->initWithSize(size, background)) {
        // The box is not in the autorelease pool yet, so a failed init has to delete it here.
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
    // This second label never joins the node tree. fittingTail tries candidate strings on it, so
    // the search leaves the visible label alone.
    m_measure = Label::create("", m_fontName, m_fontSize);
    if (!m_measure) return false;
    m_measure->retain();
    m_clip = ClippingNode::create();
    m_clip->retain();
    // With the anchor ignored, the position set in setContentSize is the clip's bottom-left
    // corner.
    m_clip->ignoreAnchorPointForPosition(true);
    m_clip->addChild(m_label);
    if (background) {
        m_background = background;
        m_background->retain();
        m_background->setAnchorPoint({0.5f, 0.5f});
        addChild(m_background, -1);
    }
    addChild(m_clip);
    m_caret = makeBar(m_fontColor);
    m_caret->setVisible(false);
    // As a child of the clip, the caret shares the label's coordinates and is clipped with the
    // text; the focus border sits outside the clip, on the box itself.
    m_clip->addChild(m_caret, 1);
    m_focusMark = Node::create();
    for (int side = 0; side < 4; ++side) m_focusMark->addChild(makeBar(kDefaultFocusColor));
    m_focusMark->setVisible(false);
    addChild(m_focusMark, 1);
    // Must come after the children are built: it sizes the clip and background, lays out the
    // border and calls refresh, which uses both labels and the caret.
    setContentSize(size);
    return true;
}

EditBox::~EditBox() {
    // The caret and the focus mark are not released below, because init took no reference of its
    // own on them; their parents hold them.
    TouchDispatcher::getInstance()->removeReceiver(this);
    safeRelease(m_label);
    safeRelease(m_measure);
    safeRelease(m_clip);
    safeRelease(m_background);
}

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // Without a clip the children are not built yet, so only the node's own size is stored.
    if (!m_clip) return;
    if (m_background) {
        m_background->setPreferredSize(size);
        m_background->setPosition(size.width / 2, size.height / 2);
    }
    m_clip->setPosition(kPadding, 0);
    // A box 200 wide gets a clip 184 wide starting at x = 8. One narrower than 16 gets a width of
    // 0 instead of a negative one.
    m_clip->setContentSize({std::max(0.0f, size.width - 2 * kPadding), size.height});
    layoutFocusMark();
    refresh();
}

void EditBox::layoutFocusMark() {
    if (!m_focusMark) return;
    const Size& size = getContentSize();
    // Half the shorter side is the limit, so opposite bars never overlap. A 200 x 40 box gets bars
    // 3 thick, with side bars 34 high between the top and bottom ones; a box 4 high gets bars 2
    // thick and side bars of height 0.
    const float w = std::min(kFocusMarkWidth, std::min(size.width, size.height) / 2);
    // Bottom, top, left, right, inside the box's edge so that a neighbour never covers it.
    const Rect sides[4] = {{0, 0, size.width, w},
                           {0, size.height - w, size.width, w},
                           {0, w, w, size.height - 2 * w},
                           {size.width - w, w, w, size.height - 2 * w}};
    int i = 0;
    for (Node* child : m_focusMark->getChildren()) {
        // The cast and the index both rely on the mark holding exactly the four bars added in
        // initWithSize.
        auto* bar = static_cast<Sprite*>(child);
        const Rect& r = sides[i++];
        bar->setTextureRect({0, 0, std::max(0.0f, r.width), std::max(0.0f, r.height)});
        bar->setPosition(r.x, r.y);
    }
}

void EditBox::setFocusColor(const Color3B& color) {
    for (Node* bar : m_focusMark->getChildren()) bar->setColor(color);
}

void EditBox::setText(const std::string& text) {
    // The new text replaces the old, so nothing counts as existing. It is cut to the maximum
    // length but does not pass through filter, and the delegate is not told.
    m_text = fit(text, 0);
    refresh();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    m_fontName = fontName;
    m_fontSize = fontSize;
    // The first font name given also serves the placeholder until setPlaceholderFont is called;
    // later calls here leave the placeholder's font as it is.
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

void EditBox::setKeyDelegate(EditBoxKeyDelegate* delegate) {
    m_keyDelegate = delegate;
    // The raw pointer is used for calls, the weak reference to the same object tells whether it
    // still lives. A delegate that is not an Object makes the cast null, and getKeyDelegate then
    // returns null.
    m_keyDelegateObject.reset(dynamic_cast<Object*>(delegate));
}

EditBoxKeyDelegate* EditBox::getKeyDelegate() const { return m_keyDelegateObject.get() ? m_keyDelegate : nullptr; }

void EditBox::setDelegate(EditBoxDelegate* delegate) {
    m_delegate = delegate;
    m_delegateObject.reset(dynamic_cast<Object*>(delegate));
}

EditBoxDelegate* EditBox::getDelegate() const { return m_delegateObject.get() ? m_delegate : nullptr; }

const std::string& EditBox::getDisplayedText() const { return m_label->getString(); }

void EditBox::refresh() {
    if (!m_label) return;
    const bool placeholder = m_text.empty();
    const std::string& font = placeholder ? m_placeholderFontName : m_fontName;
    const float size = placeholder ? m_placeholderFontSize : m_fontSize;
    std::string shown = placeholder                                 ? m_placeholder
                        : m_inputFlag == EditBoxInputFlag::Password ? std::string(utf8::length(m_text), '*')
                                                                    : m_text;
    m_label->setFontName(font);
    m_label->setFontSize(size);
    m_measure->setFontName(font);
    m_measure->setFontSize(size);
    // The end of a long text stays in view, with room for the caret: that is where the typing
    // happens. The view moves by whole characters, so the first one shown is never cut.
    const float room = m_clip->getContentSize().width - (placeholder ? 0.0f : kCaretWidth + 1);
    // The mask is cut the same way as plain text. A placeholder keeps its beginning instead, and
    // the clip hides what runs over.
    if (!placeholder) shown.erase(0, fittingTail(shown, room));
    m_label->setString(shown);
    m_label->setColor(placeholder ? m_placeholderColor : m_fontColor);
    const float middle = getContentSize().height / 2;
    m_label->setPosition(0, middle);
    if (m_caret) {
        // A 20-point font gives a caret 24 high; in a box 40 high its bottom is then at 20 - 12 =
        // 8.
        const float caretHeight = std::min(m_fontSize * 1.2f, getContentSize().height);
        static_cast<Sprite*>(m_caret)->setTextureRect({0, 0, kCaretWidth, caretHeight});
        m_caret->setColor(m_fontColor);
        m_caret->setPosition(placeholder ? 0.0f : m_label->getContentSize().width + 1, middle - caretHeight / 2);
        // restartBlink makes the caret visible, so it may run only while the box is being edited.
        if (isEditing()) restartBlink();
    }
}

std::size_t EditBox::fittingTail(const std::string& text, float room) const {
    m_measure->setString(text);
    if (m_measure->getTextSize().width <= room) return 0;
    std::vector<std::size_t> starts;
    // Bytes of the form 10xxxxxx continue a character and are skipped: "aé" is 61 C3 A9, with
    // starts 0 and 1. Offset 0 is taken in any case, so a non-empty text gives at least one start
    // and the size minus one below cannot wrap.
    for (std::size_t at = 0; at < text.size(); ++at)
        if (at == 0 || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) starts.push_back(at);
    // The last character shows even when it alone is wider than the room.
    std::size_t low = 0;
    std::size_t high = starts.size() - 1;
    // Binary search for the first start whose tail fits, counting on a shorter tail being no
    // wider. With five characters of which the last two fit: middle 2 fails, low becomes 3; middle
    // 3 fits, high becomes 3; the answer is starts[3].
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        m_measure->setString(text.substr(starts[middle]));
        if (m_measure->getTextSize().width <= room)
            high = middle;
        else
            low = middle + 1;
    }
    return starts[low];
}

void EditBox::showEditing(bool editing) {
    m_focusMark->setVisible(editing);
    // A blink left running would show the caret again after it is hidden.
    m_caret->stopAllActions();
    m_caret->setVisible(editing);
    if (editing) restartBlink();
}

void EditBox::restartBlink() {
    // Solid after every change, so the caret is seen where the text went.
    m_caret->stopAllActions();
    // The stopped blink may have been in its hidden half.
    m_caret->setVisible(true);
    m_caret->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(kCaretBlinkSeconds), Hide::create(),
                                                DelayTime::create(kCaretBlinkSeconds), Show::create()})));
}

std::string EditBox::filter(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\r') continue;  // one line
        // The number modes drop each byte of a non-ASCII character and the other modes keep each
        // one, so a character is never split. In Decimal mode "1a.é2" becomes "1.2".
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
    // The comparison comes first because the subtraction is unsigned and would wrap; setMaxLength
    // does not shorten text already held, so existing can exceed the limit. With a limit of 5 and
    // 3 characters held, the first 2 of the piece are kept.
    return existing >= limit ? std::string() : utf8::prefix(text, limit - existing);
}

void EditBox::notifyChanged() {
    if (EditBoxDelegate* delegate = getDelegate()) {
        // Keeps the delegate alive until its callback returns, even if the callback drops the last
        // other reference to it.
        RetainGuard guard(m_delegateObject.get());
        delegate->editBoxTextChanged(this, m_text);
    }
}

bool EditBox::openKeyboard() { return isVisibleInTree() && attachWithIME(); }

void EditBox::closeKeyboard() { detachWithIME(); }

void EditBox::didAttachWithIME() {
    showEditing(true);
    if (EditBoxDelegate* delegate = getDelegate()) {
        RetainGuard guard(m_delegateObject.get());
        delegate->editBoxEditingDidBegin(this);
    }
}

void EditBox::didDetachWithIME() {
    // The delegate may release the box in either callback, and the box is still used between them.
    RetainGuard self(this);
    showEditing(false);
    EditBoxDelegate* delegate = getDelegate();
    if (!delegate) return;
    RetainGuard guard(m_delegateObject.get());
    delegate->editBoxEditingDidEnd(this);
    // The first callback may have removed the delegate, so it is looked up again.
    if (getDelegate()) delegate->editBoxReturn(this);
}

void EditBox::insertText(const std::string& text) {
    // Filtering comes before cutting, so dropped characters use up none of the room: in Numeric
    // mode with a limit of 2, "a1b2" gives "12" in an empty box. If nothing is left, the delegate
    // hears no change.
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
    // Takes off the whole last character, which may be several bytes, so the text stays valid
    // UTF-8.
    m_text.erase(m_text.size() - utf8::lastCharBytes(m_text));
    refresh();
    notifyChanged();
}

bool EditBox::offerKey(EditBoxKey key) {
    EditBoxKeyDelegate* delegate = getKeyDelegate();
    if (!delegate) return false;
    RetainGuard self(this);
    RetainGuard guard(m_keyDelegateObject.get());
    return delegate->editBoxKeyPressed(this, key);
}

void EditBox::keyboardReturn() {
    // A delegate that returns true for Return keeps the keyboard open.
    if (!offerKey(EditBoxKey::Return)) closeKeyboard();
}

void EditBox::keyboardTab(bool backward) { offerKey(backward ? EditBoxKey::BackTab : EditBoxKey::Tab); }

void EditBox::setTouchPriority(int priority) {
    if (m_touchPriority == priority) return;
    m_touchPriority = priority;
    // Off stage the new value is only stored; onEnter registers with it.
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
    // Detaching runs didDetachWithIME, so the delegate hears the end of editing when the box
    // leaves the stage.
    if (isEditing()) closeKeyboard();
    Node::onExit();
}

bool EditBox::containsTouch(const Touch* touch) const {
    // In node space the box starts at 0, 0, wherever its parents have moved or scaled it.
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
    // Opens only when the touch both began and ended in the box, so dragging out before letting go
    // does nothing. A box already being edited is not attached again.
    if (began && containsTouch(touch) && !isEditing()) openKeyboard();
}

}  // namespace engine
