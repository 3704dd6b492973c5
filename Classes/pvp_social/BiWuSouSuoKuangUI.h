#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

namespace engine {
class EditBox;
}
class WQButton;

/// A one-line search bar for a player's name: a text box with a search button. It refuses an
/// empty text and the player's own name with a floating message; any other text goes to
/// `dispathHandler`, which posts it. The courtship and social bars derive from it and change
/// only what is posted.
class BiWuSouSuoKuangUI : public WQLayer {
public:
    /// [typed text]: the duel screen's name search.
    static inline const std::string SEARCH = "BiWuListItemUI_SEARCH";
    static constexpr const char* EMPTY_TID = "tqd_431";
    static constexpr const char* OWN_NAME_TID = "tqd_432";
    static constexpr const char* PLACEHOLDER_TID = "tqd_232";
    static constexpr float kWidth = 638;
    static constexpr float kHeight = 54;

    /// `a` and `b` are kept for the owner (it places the box). Autoreleased.
    static BiWuSouSuoKuangUI* create(int a, int b);
    ~BiWuSouSuoKuangUI() override;
    void wqviewinit() override;
    void onExit() override;
    /// The search button lies on the text box: it is served before the box (entering the
    /// stage hands every child the same priority again).
    void setTouchPriority(int priority) override;
    void onEnter() override;

    /// Posts the typed text; subclasses post their own event instead.
    virtual void dispathHandler();

    /// The search button's tap: the two refusals, else `dispathHandler`.
    void searchHandler(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] std::string getText() const;
    void setText(const std::string& text);
    /// Shows or hides the text box (the search button stays).
    void setInputVisible(bool visible);
    [[nodiscard]] engine::EditBox* getInput() const { return m_input; }
    [[nodiscard]] WQButton* getSearchButton() const { return m_button; }
    [[nodiscard]] int getA() const { return m_a; }
    [[nodiscard]] int getB() const { return m_b; }

protected:
    BiWuSouSuoKuangUI() = default;
    void valueinit(int a, int b);

private:
    engine::EditBox* m_input = nullptr;
    WQButton* m_button = nullptr;
    int m_a = 0;
    int m_b = 0;
};
