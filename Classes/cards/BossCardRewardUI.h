#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

class DescUI;
class ImgCardUI;
class ResLabel;
class UserCardInfo;
class UserFormationUnit;
class WQButton;
class WQCallbackContainer;
class WQImage;
class WQLabel;

/// The result page after a won fight: a big card (or a pill's picture), its description, the
/// experience and coins gained, a message and two buttons whose pictures and actions the
/// caller chooses. A button without an action, and the back bar, remove the page.
class BossCardRewardUI : public FullScreenUI {
public:
    /// Kinds: 0 or 2 a card row by card id, 1 an owned card by user card id, 3 a manual
    /// fragment, 4 a stamina pill, 5 an inner-energy pill.
    static constexpr int kStaminaPill = 4;
    static constexpr int kEnergyPill = 5;

    /// How the page is removed: the hub that shows it installs this; without one the page
    /// detaches itself.
    using Remover = void (*)(BossCardRewardUI* page);
    static void setRemover(Remover remover);

    /// The page. The actions are (target, selector, argument); `keptFlag` is stored only;
    /// `buttonSet` 0, 1 or 2 chooses the button pictures; `fragment` is retained.
    /// Autoreleased.
    static BossCardRewardUI* create(int kind, int id, int coins, int exp, const std::string& message,
                                    engine::Object* leftTarget, engine::SelCallFuncO leftSelector,
                                    engine::Object* leftArgument, bool keptFlag, int buttonSet,
                                    engine::Object* rightTarget, engine::SelCallFuncO rightSelector,
                                    engine::Object* rightArgument, engine::Object* fragment = nullptr);
    ~BossCardRewardUI() override;
    void wqviewinit() override;

    /// The back bar runs the right action (when there is one) instead of removing the page.
    void setCloseWithFunc(bool closeWithFunc) { m_closeWithFunc = closeWithFunc; }
    [[nodiscard]] bool getCloseWithFunc() const { return m_closeWithFunc; }
    /// The fragment shown for kind 3 (retained, the previous one released).
    void setsuipianinfo(engine::Object* fragment);
    [[nodiscard]] engine::Object* getsuipianinfo() const { return m_fragment; }

    /// The pictures of a button set: {left, right}; empty for a set that keeps the first ones.
    [[nodiscard]] static std::pair<std::string, std::string> buttonPictures(int buttonSet);

    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] engine::Object* getShown() const { return m_shown; }
    [[nodiscard]] ImgCardUI* getBigCard() const { return m_bigCard; }
    [[nodiscard]] WQImage* getPillPicture() const { return m_pill; }
    [[nodiscard]] DescUI* getDescPanel() const { return m_descPanel; }
    [[nodiscard]] const std::string& getDescription() const { return m_description; }
    [[nodiscard]] WQButton* getLeftButton() const { return m_leftButton; }
    [[nodiscard]] WQButton* getRightButton() const { return m_rightButton; }
    [[nodiscard]] WQLabel* getMessageLabel() const { return m_messageLabel; }
    [[nodiscard]] ResLabel* getExpLabel() const { return m_expLabel; }
    [[nodiscard]] ResLabel* getCoinsLabel() const { return m_coinsLabel; }
    [[nodiscard]] UserFormationUnit* getHeroSlot() const { return m_heroSlot; }
    [[nodiscard]] bool getKeptFlag() const { return m_keptFlag; }

    void onLeft(engine::Object* sender, engine::ControlEvents event);
    void onRight(engine::Object* sender, engine::ControlEvents event);
    void onBackBarClicked(engine::Object* object) override;

private:
    BossCardRewardUI() = default;
    void addTexts();
    void showCard();
    void showPill();
    void runOrRemove(WQCallbackContainer* action);
    void remove();

    int m_kind = 0;
    int m_id = 0;
    int m_coins = 0;
    int m_exp = 0;
    std::string m_message;
    UserFormationUnit* m_heroSlot = nullptr;  // retained
    UserCardInfo* m_ownedCard = nullptr;      // retained
    engine::Object* m_shown = nullptr;        // retained
    DescUI* m_descPanel = nullptr;
    int m_buttonSet = 0;
    WQCallbackContainer* m_leftAction = nullptr;
    WQCallbackContainer* m_rightAction = nullptr;
    WQLabel* m_messageLabel = nullptr;
    ResLabel* m_expLabel = nullptr;
    ResLabel* m_coinsLabel = nullptr;
    WQImage* m_background = nullptr;
    WQButton* m_leftButton = nullptr;
    WQButton* m_rightButton = nullptr;
    engine::Object* m_fragment = nullptr;
    bool m_closeWithFunc = false;
    bool m_keptFlag = false;
    ImgCardUI* m_bigCard = nullptr;
    WQImage* m_pill = nullptr;
    std::string m_description;
};
