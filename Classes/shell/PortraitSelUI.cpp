/*
 * Runs a wrapping carousel in which the index of the selection decides the rest. getDiffvalue
 * turns a list index into a signed distance from the selection, and that distance picks the x,
 * opacity, scale and drawing order of a portrait. A swipe changes the index and calls arrangePngs,
 * which counts the moves it starts in m_pendingMoves; moveEndHandler counts them down, and
 * m_moving blocks further swipes until none is left. wqviewinit has to create both portrait lists
 * first, as arrangePngs does nothing without them.
 */
#include "shell/PortraitSelUI.h"

#include <stdlib.h>

#include <cstdlib>

#include "core/DesignSize.h"
#include "core/events/LoginEvent.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/Touch.h"
#include "shell/LoginDefines.h"
#include "ui/UiGeometry.h"
#include "ui/WQImage.h"

namespace {

// Portraits at or beyond this distance from the selection are all drawn alike.
constexpr int kMaxDistance = 4;
// A swipe must travel further than this, in points, to move the carousel.
constexpr int kSwipeSlop = 5;

}  // namespace

PortraitSelUI* PortraitSelUI::create() { return finishCreate(new PortraitSelUI()); }

PortraitSelUI::~PortraitSelUI() {
    // The portraits are children too: the node lets them go with the rest.
    engine::safeRelease(m_malePortraits);
    engine::safeRelease(m_femalePortraits);
}

void PortraitSelUI::wqviewinit() {
    m_malePortraits = engine::Array::create();
    m_malePortraits->retain();
    m_femalePortraits = engine::Array::create();
    m_femalePortraits->retain();
    loadPortraits(LoginDefines::malepngs.data(), m_malePortraits);
    loadPortraits(LoginDefines::femalepngs.data(), m_femalePortraits);
    // lrand48 is never negative, so the remainder is a valid index from 0 to pnglen - 1.
    m_selected = static_cast<int>(lrand48() % LoginDefines::pnglen);
    arrangePngs(false);
    setTouchEnabled(true);
}

void PortraitSelUI::loadPortraits(const int* ids, engine::Array* into) {
    for (int i = 0; i < LoginDefines::pnglen; ++i) {
        WQImage* portrait = WQImage::createWithTexture(PORTRAIT_PREFIX + std::to_string(ids[i]) + ".png");
        // A missing frame still takes its slot, so that indexes keep matching the id lists.
        if (!portrait) portrait = WQImage::createEmpty();
        portrait->setAnchorPoint({0.0f, 1.0f});
        // PORTRAIT_TOP is negative, so the subtraction puts the top edge 150 points above kHeight.
        portrait->setPosition(0.0f, design_size::kHeight - PORTRAIT_TOP);
        addChild(portrait);
        into->add(portrait);
    }
}

engine::Array* PortraitSelUI::getPortraits(int gender) const {
    return gender == 1 ? m_malePortraits : m_femalePortraits;
}

int PortraitSelUI::getSelectedId() const {
    const auto& ids = m_gender == 1 ? LoginDefines::malepngs : LoginDefines::femalepngs;
    return ids[static_cast<std::size_t>(m_selected)];
}

// A negative d belongs to a portrait further on in the list and lies to the right: -1 gives 315, 0
// gives 135 and 1 gives 10.
int PortraitSelUI::getPngXPos(int d) {
    switch (d) {
        case -4:
            return 700;
        case -3:
            return 650;
        case -2:
            return 480;
        case -1:
            return 315;
        case 0:
            return 135;
        case 1:
            return 10;
        case 2:
            return -60;
        case 3:
            return -135;
        case 4:
            return -185;
        default:
            return 0;
    }
}

int PortraitSelUI::getDiffvalue(int i) const {
    // One correction is enough, because both indexes lie in 0..8. With 8 selected, portrait 0
    // starts at 8 and becomes -1, the next one to the right; with 0 selected, portrait 8 goes from
    // -8 to 1.
    int d = m_selected - i;
    if (d < -kMaxDistance) d += LoginDefines::pnglen;
    if (d > kMaxDistance) d -= LoginDefines::pnglen;
    return d;
}

void PortraitSelUI::setGender(int gender) {
    if (gender == m_gender) return;
    m_gender = gender;
    arrangePngs(false);
}

void PortraitSelUI::changeShowIdx(bool next) {
    if (next)
        m_selected = m_selected >= LoginDefines::pnglen - 1 ? 0 : m_selected + 1;
    else
        m_selected = m_selected <= 0 ? LoginDefines::pnglen - 1 : m_selected - 1;
}

void PortraitSelUI::arrangePngs(bool animate) {
    if (!m_malePortraits || !m_femalePortraits) return;
    if (!animate) {
        for (engine::Array* portraits : {m_malePortraits, m_femalePortraits})
            for (std::size_t i = 0; i < portraits->count(); ++i)
                if (auto* node = engine::as<engine::Node>(portraits->objectAt(i))) {
                    node->stopAllActions();
                    node->setVisible(false);
                }
        // The actions stopped above will not reach moveEndHandler, so their count is cleared here;
        // a leftover count would keep m_moving true.
        m_pendingMoves = 0;
    }
    m_moving = true;
    engine::Array* portraits = getPortraits(m_gender);
    for (std::size_t i = 0; i < portraits->count(); ++i) {
        auto* portrait = engine::as<engine::Node>(portraits->objectAt(i));
        if (!portrait) continue;
        portrait->setVisible(true);
        const int a = std::abs(getDiffvalue(static_cast<int>(i)));
        const auto x = static_cast<float>(getPngXPos(getDiffvalue(static_cast<int>(i))));
        const auto opacity = static_cast<std::uint8_t>(static_cast<int>(LoginDefines::pngalphas[a] * 255.0f));
        const float scale = LoginDefines::pngscales[a];
        // When the selection moves to the next portrait, the one at distance 4 wraps to -4 and
        // keeps its opacity. It is therefore set at x 700 at once instead of sliding across the
        // whole row from -185.
        if (!animate || portrait->getOpacity() == opacity) {
            portrait->stopAllActions();
            portrait->setPositionX(x);
            portrait->setOpacity(opacity);
            portrait->setScale(scale);
            finishPortrait(portrait);
            continue;
        }
        portrait->stopAllActions();
        // Each count is matched by one moveEndHandler call at the end of the sequence. Start an
        // animated step only when no move is running, since stopAllActions drops a waiting handler
        // call but not its count.
        ++m_pendingMoves;
        portrait->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::MoveTo::create(MOVE_TIME, {x, portrait->getPositionY()}),
                                    engine::ScaleTo::create(MOVE_TIME, scale),
                                    engine::FadeTo::create(MOVE_TIME, opacity)}),
             engine::CallFuncN::create(this, engine::callfuncN(&PortraitSelUI::moveEndHandler))}));
    }
    if (m_pendingMoves == 0) m_moving = false;

    // The event goes out as the moves start, so listeners get the new id without waiting for the
    // animation.
    auto* data = engine::Array::create();
    data->add(engine::Integer::create(getSelectedId()));
    WQEvent::dispatchEvent(LoginEvent::create(LoginEvent::PORTRAIT_SELECTED, data));
}

void PortraitSelUI::moveEndHandler(engine::Node* portrait) {
    finishPortrait(portrait);
    if (m_pendingMoves > 0) --m_pendingMoves;
    // The carousel takes swipes again once every portrait has arrived.
    if (m_pendingMoves == 0) m_moving = false;
}

void PortraitSelUI::finishPortrait(engine::Node* portrait) {
    engine::Array* portraits = getPortraits(m_gender);
    const long index = portraits ? portraits->indexOf(portrait) : -1;
    if (index < 0) return;
    // Eighteen children, nine per gender, give the selected portrait 18 - 0 - 1 = 17 and the
    // farthest ones 18 - 8 - 1 = 9.
    const int a = std::abs(getDiffvalue(static_cast<int>(index)));
    // The selected portrait on top, the farthest ones at the bottom.
    const int z = static_cast<int>(getChildrenCount()) - 2 * a - 1;
    if (portrait->getZOrder() != z) reorderChild(portrait, z);
}

void PortraitSelUI::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // Cleared first, so that a touch begun during a move or with several fingers cannot end as a
    // swipe from an old start point.
    m_touchTracked = false;
    if (m_moving || touches.size() != 1) return;
    m_touchStartX = static_cast<int>(touches.front()->getLocation().x);
    m_touchTracked = true;
}

void PortraitSelUI::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (!m_touchTracked || m_moving || touches.size() != 1) return;
    m_touchTracked = false;
    const int dx = static_cast<int>(touches.front()->getLocation().x) - m_touchStartX;
    if (std::abs(dx) <= kSwipeSlop) return;
    // A swipe to the left brings in the portrait on the right, which is the next index. A dx of -5
    // is still ignored, -6 moves.
    changeShowIdx(dx < 0);
    arrangePngs(true);
}
