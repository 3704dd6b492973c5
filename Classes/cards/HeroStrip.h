#pragma once

#include "engine/base/Array.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class List;
class WQButton;

/// The horizontal strip of a formation's hero icons under the position views: the board, the
/// list of icons and the two arrows that scroll it one cell back and forward. The strips of
/// the player's own formation and of another player's fill it with their own icons.
class HeroStrip : public WQLayer {
public:
    static constexpr float WIDTH = 631;
    static constexpr float kCell = 120;

    [[nodiscard]] List* getList() const { return m_list; }
    [[nodiscard]] WQButton* getPrevButton() const { return m_prevButton; }
    [[nodiscard]] WQButton* getNextButton() const { return m_nextButton; }

protected:
    HeroStrip() = default;
    /// The board "diban_hero.png" at (0, 0) and the arrows at y 39.
    void buildFrame();
    /// Replaces the list by one over `icons` (view `height` high) at (48, y); taps go to
    /// (target, selector) when given.
    void placeList(engine::Array* icons, int height, float y, engine::Object* target = nullptr,
                   engine::SelCallFuncO selector = nullptr);

private:
    void onArrow(engine::Object* sender, engine::ControlEvents event);

    List* m_list = nullptr;
    WQButton* m_prevButton = nullptr;
    WQButton* m_nextButton = nullptr;
};
