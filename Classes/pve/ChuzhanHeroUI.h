#pragma once

#include <vector>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"

class List;
class UserFormationUnit;
class WQButton;
class WQCallbackContainer;
class WQLabel;

/// One hero of the pick: a small card that jitters until chosen. A tap posts
/// "chuzhanHeroClicked" [formation position].
class ChuzhanHeroSlot : public WQLayer {
public:
    static constexpr float kJitterSeconds = 0.1f;
    static constexpr int kTouchPriority = -64;

    static ChuzhanHeroSlot* create(UserFormationUnit* unit);
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;

    /// Selected: the card shows its selected look and stands still; unselected: it jitters.
    void setselected(bool selected);
    [[nodiscard]] bool getselected() const { return m_selected; }
    [[nodiscard]] int getFormPos() const;
    void startTwitter();
    void stopTwitter();
    [[nodiscard]] bool isTwittering() const { return m_twitter; }
    void onTwitter(float dt);
    void onTapped(engine::Object* sender);

    [[nodiscard]] WQLayer* getIcon() const { return m_icon; }

private:
    ChuzhanHeroSlot() = default;

    RetainPtr<UserFormationUnit> m_unit;
    WQLayer* m_icon = nullptr;
    bool m_phase = false;
    bool m_selected = false;
    bool m_twitter = false;
};

/// The hero pick before creating or joining a team: the heroes of one formation; OK hands
/// [position, user data] to the caller, return and close end it without a call. Closes by
/// posting "ChuzhanHeroUI.CLOSE".
class ChuzhanHeroUI : public PopUI {
public:
    static inline const std::string CLOSE = "ChuzhanHeroUI.CLOSE";
    static constexpr float kCellStepX = 116;
    static constexpr float kCellStepY = 150;

    static ChuzhanHeroUI* create(int formationType, engine::Object* target, engine::SelCallFuncO selector,
                                 engine::Object* userData);
    ~ChuzhanHeroUI() override;
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;

    /// Marks every cell unselected, which sets them jittering.
    void startTwitter();
    void onHeroClicked(engine::Object* event);
    void onButton(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] int getChosen() const { return m_chosen; }
    [[nodiscard]] const std::vector<ChuzhanHeroSlot*>& getCells() const { return m_cells; }
    [[nodiscard]] WQLayer* getContent() const { return m_content; }
    /// Height of the cells' content: 150 per row of four.
    [[nodiscard]] float getContentHeight() const { return m_contentHeight; }
    [[nodiscard]] WQButton* getViewButton() const { return m_view; }
    [[nodiscard]] WQButton* getRightButton() const { return m_right; }
    /// The right-hand button's picture: return or OK.
    [[nodiscard]] const std::string& getRightFrame() const { return m_rightFrame; }

private:
    ChuzhanHeroUI() = default;
    void setButtons();
    [[nodiscard]] ChuzhanHeroSlot* cellAt(int position) const;

    int m_formation = 1;
    int m_chosen = 0;
    WQCallbackContainer* m_callback = nullptr;
    std::vector<ChuzhanHeroSlot*> m_cells;
    WQLayer* m_content = nullptr;
    float m_contentHeight = 0;
    List* m_list = nullptr;
    WQButton* m_view = nullptr;
    WQButton* m_right = nullptr;
    std::string m_rightFrame;
};
