/*
 * Draws a text through an engine label held as a child, and keeps that child in step with the
 * node. initWithString makes the text, showPureTextField attaches it, and the text setters act on
 * it, leaving early when nothing would change. For a label created as outlined, text, size and
 * alignment changes end in updateStroke, which applies the stored colour and width again.
 * Placement uses the fixed box rather than the text's size, so a longer text stays centred on the
 * same point.
 */
#include "ui/WQLabel.h"

#include <cmath>

#include "engine/base/Value.h"
#include "ui/UiGeometry.h"

namespace {
// getString returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoText;
}

WQLabel::WQLabel() {
    setAnchorPoint({0.5f, 0.5f});
    // The label hands its opacity to the text itself, or not at all (outlined).
    setCascadeOpacityEnabled(false);
}

WQLabel::~WQLabel() { engine::safeRelease(m_textLabel); }

WQLabel* WQLabel::create(float boxWidth, float boxHeight, const std::string& text, const std::string& font, int size,
                         bool outlined) {
    auto* label = new WQLabel();
    label->initWithString(boxWidth, boxHeight, text, font, size);
    // Set before showPureTextField, which reads it to choose between full opacity and the node's
    // own.
    label->m_outlined = outlined;
    label->showPureTextField();
    if (outlined) label->updateStroke();
    label->setxas3(0.0f);
    label->setyas3(0.0f);
    label->autorelease();
    return label;
}

WQLabel* WQLabel::create(float boxWidth, float boxHeight, const std::string& text, const std::string& font, int size,
                         const engine::Color3B& color, bool border, bool outlined) {
    WQLabel* label = create(boxWidth, boxHeight, text, font, size, outlined);
    label->m_border = border;
    label->setColor(color, false);
    label->setxas3(0.0f);
    label->setyas3(0.0f);
    return label;
}

bool WQLabel::initWithString(float boxWidth, float boxHeight, const std::string& text, const std::string& font,
                             int size) {
    m_boxWidth = boxWidth;
    m_boxHeight = boxHeight;
    // A nominal size of 24 is stored and rendered as 22.
    m_fontSize = size - 2;
    m_fontName = font;
    engine::Label* label = engine::Label::create(text, font, static_cast<float>(m_fontSize), {boxWidth, boxHeight},
                                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (label) label->setColor(engine::colors::kBlack);
    // On a repeated call the old text leaves the node before its reference is given up; the new
    // one is attached only by showPureTextField.
    if (m_textLabel && m_textLabel->getParent() == this) removeChild(m_textLabel);
    engine::assignRetained(m_textLabel, label);
    return true;
}

void WQLabel::showPureTextField() {
    if (!m_textLabel) return;
    m_textLabel->setAnchorPoint(getAnchorPoint());
    // The text shares the node's anchor and sits at its origin, so with the middle anchor it
    // spreads evenly around that point.
    m_textLabel->setPosition(0.0f, 0.0f);
    if (!m_textLabel->getParent()) addChild(m_textLabel);
    m_textLabel->setOpacity(m_outlined ? 255 : getOpacity());
}

void WQLabel::applyOutlineWhenOutlined() {
    if (m_outlined) updateStroke();
}

void WQLabel::setString(const std::string& text) {
    if (!m_textLabel || m_textLabel->getString() == text) return;
    m_textLabel->setString(text);
    applyOutlineWhenOutlined();
}

void WQLabel::setString(const engine::String* text) { setString(text ? text->getString() : std::string()); }

void WQLabel::setString(int number) { setString(std::to_string(number)); }

const std::string& WQLabel::getString() const { return m_textLabel ? m_textLabel->getString() : kNoText; }

void WQLabel::setColor(const engine::Color3B& color, bool reapply) {
    if (!m_textLabel || m_textLabel->getColor() == color) return;
    m_textLabel->setColor(color);
    if (reapply) applyOutlineWhenOutlined();
}

const engine::Color3B& WQLabel::getColor() const {
    return m_textLabel ? m_textLabel->getColor() : engine::Node::getColor();
}

void WQLabel::sethAlign(engine::TextHAlignment alignment) {
    if (!m_textLabel || m_textLabel->getHorizontalAlignment() == alignment) return;
    m_textLabel->setHorizontalAlignment(alignment);
    applyOutlineWhenOutlined();
}

engine::TextHAlignment WQLabel::gethAlign() const {
    return m_textLabel ? m_textLabel->getHorizontalAlignment() : engine::TextHAlignment::Center;
}

void WQLabel::setvAlign(engine::TextVAlignment alignment) {
    if (!m_textLabel || m_textLabel->getVerticalAlignment() == alignment) return;
    m_textLabel->setVerticalAlignment(alignment);
    applyOutlineWhenOutlined();
}

engine::TextVAlignment WQLabel::getvAlign() const {
    return m_textLabel ? m_textLabel->getVerticalAlignment() : engine::TextVAlignment::Center;
}

void WQLabel::setfontSize(int size) {
    // With 22 rendered, a size of 24 changes nothing and 30 renders at 28.
    if (!m_textLabel || getRenderedFontSize() + 2 == size) return;
    m_textLabel->setFontSize(static_cast<float>(size - 2));
    applyOutlineWhenOutlined();
}

int WQLabel::getRenderedFontSize() const {
    // Rounded, not cut off, so that a stored 21.999 still reads as 22 and setfontSize's comparison
    // holds.
    return m_textLabel ? static_cast<int>(std::lround(m_textLabel->getFontSize())) : 0;
}

void WQLabel::setStrokeInfo(const engine::Color3B& color, int /*a*/, int /*b*/, float width, bool /*flag*/) {
    m_strokeColor = color;
    m_strokeWidth = width;
    // m_outlined keeps its value from creation, so only a label created as outlined applies this
    // outline again after later changes.
    m_border = true;
    updateStroke();
}

void WQLabel::updateStroke() {
    if (!m_textLabel) return;
    // The outline takes whole widths: 1.4 becomes 1 and 1.5 becomes 2.
    m_textLabel->enableOutline(m_strokeColor, static_cast<int>(std::lround(m_strokeWidth)));
}

float WQLabel::getTextWidth() const { return m_textLabel ? m_textLabel->getContentSize().width : 0.0f; }

float WQLabel::getTextHeight() const { return m_textLabel ? m_textLabel->getContentSize().height : 0.0f; }

void WQLabel::setwidth(float width) { setContentSize({width, getContentSize().height}); }

// The box width counts here, not the content width that setwidth changes; for a box of width 0 the
// left edge and the centre coincide.
void WQLabel::setxas3(float x) { setPositionX(ui_geometry::centredPositionX(x, m_boxWidth)); }

void WQLabel::setyas3(float y) { setPositionY(ui_geometry::centredPositionY(y, m_boxHeight)); }

float WQLabel::getxas3() const { return ui_geometry::centredAs3X(getPositionX(), m_boxWidth); }

float WQLabel::getyas3() const { return ui_geometry::centredAs3Y(getPositionY(), m_boxHeight); }

void WQLabel::setalpha(float alpha) { setOpacity(ui_geometry::alphaToOpacity(alpha)); }

float WQLabel::getalpha() const { return static_cast<float>(getOpacity()) / 255.0f; }

void WQLabel::setOpacity(std::uint8_t opacity) {
    // The node keeps the value even when outlined, so getalpha reports it while the text stays
    // opaque.
    engine::Node::setOpacity(opacity);
    if (m_outlined)
        updateStroke();
    else if (m_textLabel)
        m_textLabel->setOpacity(opacity);
}

// A label does not fade with its panel.
void WQLabel::updateDisplayedOpacity(std::uint8_t /*parentOpacity*/) {
    // Passing 255 leaves the parent out: under a panel at 128, a label at 200 without an outline
    // still gives its text 200.
    engine::Node::updateDisplayedOpacity(255);
    if (m_outlined)
        updateStroke();
    else if (m_textLabel)
        m_textLabel->setOpacity(getOpacity());
}

// Also runs from the constructor, where there is no text yet and only the node's anchor is set.
void WQLabel::setAnchorPoint(const engine::Point& anchor) {
    engine::Node::setAnchorPoint(anchor);
    if (m_outlined)
        updateStroke();
    else if (m_textLabel && m_textLabel->getAnchorPoint() != anchor)
        m_textLabel->setAnchorPoint(anchor);
}
