#pragma once

#include <string>
#include <vector>

#include "ui/WQLayer.h"

class WQImage;

namespace engine {
class Array;
class Node;
}  // namespace engine

/// The portrait carousel of the character-creation screen: nine portraits per gender, the
/// selected one large in the middle and the others smaller and fainter towards both sides,
/// wrapping round. A horizontal swipe of more than 5 points moves the selection by one; each
/// arrangement posts "portraitSelected" (`LoginEvent::PORTRAIT_SELECTED`) with [the selected
/// portrait id].
class PortraitSelUI : public WQLayer {
public:
    /// Frame of a portrait: PORTRAIT_PREFIX + id + ".png".
    static constexpr const char* PORTRAIT_PREFIX = "hero_a_";
    /// Top edge of every portrait, as3 inside the carousel.
    static constexpr float PORTRAIT_TOP = -150.0f;
    /// How long one step of the carousel takes, in seconds.
    static constexpr float MOVE_TIME = 0.3f;

    /// A carousel showing the female portraits (gender 0) at a random index, autoreleased.
    static PortraitSelUI* create();
    ~PortraitSelUI() override;

    /// Loads the portraits, picks the index, arranges without animation, turns touch on.
    void wqviewinit() override;

    /// Shows the other gender's list at the same index (1 male, else female); nothing when
    /// the gender is already shown.
    void setGender(int gender);
    /// Selects the next portrait (8 wraps to 0) or the previous one (0 wraps to 8).
    void changeShowIdx(bool next);
    /// Places every portrait of the current gender for the selection, animated or at once,
    /// and posts "portraitSelected".
    void arrangePngs(bool animate);

    /// x of a portrait's top-left corner at offset `d` from the selected one; 0 outside -4..4.
    [[nodiscard]] static int getPngXPos(int d);
    /// The offset of portrait `i` from the selected one, wrapped into -4..4.
    [[nodiscard]] int getDiffvalue(int i) const;

    [[nodiscard]] int getGender() const { return m_gender; }
    [[nodiscard]] int getSelectedIndex() const { return m_selected; }
    /// The id of the selected portrait in the current gender's list.
    [[nodiscard]] int getSelectedId() const;
    [[nodiscard]] bool isMoving() const { return m_moving; }
    /// The portraits of a gender (1 male, else female), in list order.
    [[nodiscard]] engine::Array* getPortraits(int gender) const;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

private:
    PortraitSelUI() = default;
    void loadPortraits(const int* ids, engine::Array* into);
    void moveEndHandler(engine::Node* portrait);
    void finishPortrait(engine::Node* portrait);

    int m_gender = 0;
    engine::Array* m_malePortraits = nullptr;
    engine::Array* m_femalePortraits = nullptr;
    int m_selected = 0;
    bool m_moving = false;
    int m_touchStartX = 0;
    bool m_touchTracked = false;
    int m_pendingMoves = 0;
};
