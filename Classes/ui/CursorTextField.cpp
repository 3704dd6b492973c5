/*
 * A one-line text input that keeps the whole text in UTF-8 but shows only the tail that fits its
 * width, with a blinking cursor after it. Beside the text it keeps the byte length of each
 * character, so the limit, deletion and scrolling work on whole characters. Each edit changes both
 * together, then recomputes the visible start and redraws. Taps open or close the keyboard, and
 * the open flag makes each opening and closing post one event, whichever path closes it.
 */
#include "ui/CursorTextField.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Global.h"
#include "engine/action/Actions.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Touch.h"
#include "engine/event/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kCursorWidth = 4;
constexpr float kBlinkSeconds = 0.25f;
// Height assumed for the touch area while the field has no measured height.
constexpr float kNoHeight = 20;
constexpr std::uint16_t kReplacement = 0xFFFD;

// UTF-8 continuation bytes have the form 10xxxxxx.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// Bytes a lead byte announces; 0 for a byte that starts no character.
std::size_t announcedLength(unsigned char lead) {
    // The number of leading one bits gives the length: 0xE4 is 11100100 and announces 3 bytes. A
    // continuation byte such as 0xBD matches no pattern and gives 0.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

/// Byte length of the character starting at `at`: a whole sequence, the part of a cut-off
/// one, or the one stray byte. Always at least 1.
std::size_t characterAt(const unsigned char* bytes, std::size_t size, std::size_t at) {
    const std::size_t announced = announcedLength(bytes[at]);
    // Stray bytes count as one character, so the loops that advance by this length always move on,
    // even through malformed text.
    if (announced <= 1) return 1;
    std::size_t length = 1;
    while (length < announced && at + length < size && isContinuation(bytes[at + length])) ++length;
    return length;
}

/// The byte length of every character of `text`.
std::vector<int> characterLengths(const std::string& text) {
    // The lengths add up to text.size(), so adding up the first of them gives a valid cut
    // position.
    std::vector<int> lengths;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterAt(bytes, text.size(), at);
        lengths.push_back(static_cast<int>(length));
        at += length;
    }
    return lengths;
}

}  // namespace

CursorTextField* CursorTextField::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& font,
                                                           float size) {
    auto* field = new CursorTextField();
    if (!field->initField(font, size)) {
        // The field is not autoreleased yet at this point, so a failed setup has to drop the
        // creating reference by hand.
        field->release();
        return nullptr;
    }
    field->setPlaceHolder(placeholder);
    return static_cast<CursorTextField*>(field->autorelease());
}

bool CursorTextField::initField(const std::string& font, float size) {
    if (!initWithString("", font, size, {kDefaultInputWidth, 0}, engine::TextHAlignment::Left,
                        engine::TextVAlignment::Top))
        return false;
    m_fontSize = size;
    // A separate label that is never added to the scene: strings can be measured on it without
    // changing what the field shows. It has no parent to keep it alive, hence the retain here and
    // the release in the destructor.
    m_measure = engine::Label::create("", font, size);
    if (!m_measure) return false;
    m_measure->retain();
    // The field is its own delegate, so keyboard input and deletion arrive at the onTextField
    // methods below.
    setDelegate(this);

    m_cursor = engine::Sprite::create();
    m_cursor->setTextureRect({0, 0, kCursorWidth, size});
    m_cursor->setVisible(false);
    addChild(m_cursor);
    moveCursorToEnd();
    return true;
}

CursorTextField::~CursorTextField() {
    // The global is a plain pointer that would otherwise outlive the field; it is left alone when
    // another field holds the keyboard.
    if (Global::curAttachedIME == this) Global::curAttachedIME = nullptr;
    engine::safeRelease(m_measure);
}

int CursorTextField::characterCount(const std::string& text) { return static_cast<int>(characterLengths(text).size()); }

int CursorTextField::Utf82Unicode(std::uint16_t* out, int capacity, const char* text, int length) {
    if (!text || length <= 0) return 0;
    // Capacity is compared with the byte length, not the character count, so 3 bytes forming one
    // character are refused with -1 when capacity is 2.
    if (length > capacity) return -1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const auto size = static_cast<std::size_t>(length);
    int count = 0;
    for (std::size_t at = 0; at < size;) {
        const std::size_t bytesOfChar = characterAt(bytes, size, at);
        const std::size_t announced = announcedLength(bytes[at]);
        // Stays in place for stray bytes, cut-off sequences and 4-byte characters, which do not
        // fit one 16-bit unit; each of them yields a single replacement.
        std::uint16_t unit = kReplacement;
        if (announced == 1) {
            unit = bytes[at];
        } else if (announced == 2 && bytesOfChar == 2) {
            unit = static_cast<std::uint16_t>(((bytes[at] & 0x1F) << 6) | (bytes[at + 1] & 0x3F));
        } else if (announced == 3 && bytesOfChar == 3) {
            // Joins 4, 6 and 6 bits: the bytes E4 BD A0 give 0x4000 + 0x0F40 + 0x20 = 0x4F60.
            unit = static_cast<std::uint16_t>(((bytes[at] & 0x0F) << 12) | ((bytes[at + 1] & 0x3F) << 6) |
                                              (bytes[at + 2] & 0x3F));
        }
        // Characters never outnumber bytes, and the bytes fit the capacity.
        if (out) out[count] = unit;
        ++count;
        at += bytesOfChar;
    }
    return count;
}

// --- editing ---

void CursorTextField::setInpuntText(const std::string& text) { insertPiece(text); }

void CursorTextField::insertPiece(const std::string& piece) {
    // A piece that starts with a newline is dropped whole, so the Return key adds nothing.
    if (piece.empty() || piece.front() == '\n') return;
    const int limit = std::max(0, static_cast<int>(m_inputMaxLength));
    const int count = static_cast<int>(m_pieceSizes.size());
    if (count >= limit) return;
    // One line: what follows a newline inside a piece is not taken.
    const std::string line = piece.substr(0, piece.find('\n'));
    const std::vector<int> lengths = characterLengths(line);
    const std::size_t room = static_cast<std::size_t>(limit - count);
    std::size_t offset = 0;
    // Stops at the limit on a character boundary: with room for 2, a piece with lengths 3, 1, 3
    // adds 4 bytes and drops the last character.
    for (std::size_t i = 0; i < lengths.size() && i < room; ++i) {
        m_pieceSizes.push_back(lengths[i]);
        offset += static_cast<std::size_t>(lengths[i]);
    }
    m_text.append(line, 0, offset);
    fitWindow();
    showWindow();
}

void CursorTextField::deleteLastCharacter() {
    if (m_pieceSizes.empty()) return;
    const auto bytes = static_cast<std::size_t>(m_pieceSizes.back());
    m_pieceSizes.pop_back();
    // Removes all bytes of the last character at once, so no partial UTF-8 sequence is left at the
    // end.
    m_text.erase(m_text.size() - std::min(bytes, m_text.size()));
    fitWindow();
    showWindow();
}

void CursorTextField::clearInputText() {
    m_text.clear();
    m_pieceSizes.clear();
    m_windowStart = 0;
    m_hiddenPieces = 0;
    showWindow();
}

void CursorTextField::setInputWidth(float width) {
    m_inputWidth = std::max(0.0f, width);
    // The visible tail depends on the width, so it has to be fitted again after the dimensions
    // change.
    setDimensions({m_inputWidth, 0});
    fitWindow();
    showWindow();
}

void CursorTextField::setInputMaxLength(float length) { m_inputMaxLength = std::max(0.0f, length); }

float CursorTextField::widthOf(const std::string& text) const {
    m_measure->setString(text);
    return m_measure->getTextSize().width;
}

void CursorTextField::fitWindow() {
    // The shown part is the longest tail, cut at a character, that fits the width; the last
    // character shows even when it alone is wider.
    const std::size_t pieces = m_pieceSizes.size();
    // Byte offset of each character plus the end: lengths 1, 3, 1 give 0, 1, 4, 5. The extra entry
    // also makes starts[0] valid for an empty text.
    std::vector<std::size_t> starts(pieces + 1, 0);
    for (std::size_t i = 0; i < pieces; ++i) starts[i + 1] = starts[i] + static_cast<std::size_t>(m_pieceSizes[i]);
    std::size_t first = 0;
    if (pieces > 0) {
        std::size_t low = 0;
        std::size_t high = pieces - 1;
        // A tail does not get wider as its start moves right, so the first fitting start can be
        // found by halving. With four characters of width 10 and a field of 25, start 1 is too
        // wide (30) and start 2 fits (20), so two are hidden. The range ends at the last
        // character, which is therefore never hidden.
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (widthOf(m_text.substr(starts[middle])) <= m_inputWidth)
                high = middle;
            else
                low = middle + 1;
        }
        first = low;
    }
    m_hiddenPieces = static_cast<int>(first);
    m_windowStart = starts[first];
}

void CursorTextField::showWindow() {
    // Only the visible tail goes to the label; m_text keeps everything, so hidden characters
    // return when later ones are deleted.
    setString(m_text.substr(std::min(m_windowStart, m_text.size())));
    moveCursorToEnd();
}

void CursorTextField::moveCursorToEnd() {
    // Guards against a call made before initField has created the cursor.
    if (!m_cursor) return;
    // An empty field may have no height, so the font size keeps the cursor vertically placed.
    const float height = getContentSize().height > 0 ? getContentSize().height : m_fontSize;
    const float x = m_text.empty() ? 0 : widthOf(getShownText());
    m_cursor->setPosition(x, height / 2);
}

// --- keyboard ---

void CursorTextField::openIME() {
    m_cursor->setVisible(true);
    m_cursor->stopAllActions();
    m_cursor->setOpacity(255);
    m_cursor->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(kBlinkSeconds), engine::FadeIn::create(kBlinkSeconds)})));
    // The cursor is already blinking here, so a refused keyboard has to go through keyboardClosed
    // to hide it again.
    if (!attachWithIME()) {
        keyboardClosed();
        return;
    }
    // Tapping a field that is already open restarts the blink but posts no second opening event.
    if (m_keyboardOpen) return;
    m_keyboardOpen = true;
    Global::curAttachedIME = this;
    postKeyboardEvent(1);
}

void CursorTextField::closeIME() {
    if (isAttachedWithIME()) detachWithIME();
    // Detaching may already have led here through didDetachWithIME; the second call finds the open
    // flag cleared and posts nothing.
    keyboardClosed();
}

void CursorTextField::keyboardClosed() {
    m_cursor->stopAllActions();
    m_cursor->setVisible(false);
    if (!m_keyboardOpen) return;
    // Only the field that had the keyboard reports its closing: a tap that moves the keyboard
    // to another field must not end with "closed".
    m_keyboardOpen = false;
    if (Global::curAttachedIME == this) Global::curAttachedIME = nullptr;
    postKeyboardEvent(0);
}

void CursorTextField::postKeyboardEvent(int open) {
    engine::NotificationCenter::getInstance()->postHandingReferences(TEXTFIELD_KEYBOARD_EVENT,
                                                                     engine::Integer::create(open));
}

void CursorTextField::didAttachWithIME() { moveCursorToEnd(); }

void CursorTextField::didDetachWithIME() { keyboardClosed(); }

bool CursorTextField::onTextFieldAttachWithIME(engine::TextFieldTTF* /*sender*/) { return false; }

bool CursorTextField::onTextFieldDetachWithIME(engine::TextFieldTTF* /*sender*/) { return false; }

bool CursorTextField::onTextFieldInsertText(engine::TextFieldTTF* /*sender*/, const std::string& text) {
    // Typed text takes the same path as setInpuntText, so the length limit and the newline rule
    // apply to it too.
    insertPiece(text);
    return true;
}

bool CursorTextField::onTextFieldDeleteBackward(engine::TextFieldTTF* /*sender*/, const std::string& /*deleted*/) {
    // The reported text is ignored; the stored length of the last character decides how many bytes
    // go.
    deleteLastCharacter();
    return true;
}

// --- touches ---

bool CursorTextField::isInTextField(const engine::Touch* touch) const {
    if (!touch) return false;
    const engine::Point local = convertTouchToNodeSpaceAR(touch);
    const float height = getContentSize().height > 0 ? getContentSize().height : kNoHeight;
    // The local point is relative to the anchor and the bounds are symmetric around it: an input
    // width of 200 accepts x from -100 to 100.
    return std::fabs(local.x) <= m_inputWidth / 2 && std::fabs(local.y) <= height / 2;
}

void CursorTextField::onEnter() {
    engine::TextFieldTTF::onEnter();
    setDelegate(this);
    registerTouch(m_touchPriority, false);
}

void CursorTextField::onExit() {
    // The keyboard is given up before the node leaves the scene, so a removed field does not stay
    // attached and observers still get the closing event.
    if (isAttachedWithIME()) detachWithIME();
    keyboardClosed();
    unregisterTouch();
    engine::TextFieldTTF::onExit();
}

bool CursorTextField::onTouchBegan(engine::Touch* touch) {
    if (!touch || !engine::Node::isVisible()) return false;
    m_touchStart = touch->getLocation();
    // Touches anywhere on the screen are accepted, not just those on the field, because a tap
    // outside must reach onTouchEnded to close the keyboard.
    return true;
}

void CursorTextField::onTouchEnded(engine::Touch* touch) {
    if (!touch) return;
    const engine::Point end = touch->getLocation();
    // Fractions are cut off before the comparison, so a movement less than one point past the slop
    // still counts as a tap.
    const int dx = std::abs(static_cast<int>(end.x - m_touchStart.x));
    const int dy = std::abs(static_cast<int>(end.y - m_touchStart.y));
    // A drag neither opens nor closes the keyboard, so scrolling the surroundings leaves the input
    // as it is.
    if (dx > kTapSlop || dy > kTapSlop) {
        m_touchStart = {-1, -1};
        return;
    }
    if (isInTextField(touch))
        openIME();
    else
        closeIME();
}
