#pragma once

#include <string>

#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class BattleNumberBar;
class InfoNameBar;
class ProgressBar;
class RareLevelBackground;
class StarUI;
class UserCardInfo;
class WQImage;
class WQLabel;

/// One card at full size: its picture over the turning rarity background, name plate, level
/// in a red circle, rarity stars, experience bar and two value bars. Shows a formation slot
/// (its hero), an owned card, a card row, an owned fragment or a fragment row; without an
/// object only an empty frame. A tap on the picture posts "cardDetailImageClicked" [card],
/// on the empty frame "ImgCardUI.CLICK_EMPTY".
class ImgCardUI : public WQLayer {
public:
    static inline const std::string CLICK_EMPTY = "ImgCardUI.CLICK_EMPTY";

    /// Builds the view of `card` (may be null); `cards` is accepted and not consulted.
    /// Autoreleased.
    static ImgCardUI* create(engine::Object* card, bool touchOn, engine::Object* cards = nullptr, int rounds = 0,
                             bool animated = false);
    ~ImgCardUI() override;
    void wqviewinit() override;

    /// Shows another object in the view (the view must have been built with a card: an
    /// empty view has no parts to fill). Every value is taken from the new object: nothing
    /// of the previous card stays.
    void showCardInfo(engine::Object* card, int rounds = 0, bool animated = false);
    /// Refreshes the experience bar only (owned cards and card rows).
    void setExp(engine::Object* card, int rounds, bool animated);
    /// Moves picture, background, circle, level and bar 35 to the left and the stars 75.
    void setLeft();
    /// The picture folder of a card type: "hero", "weapon", "armor", "horse", "book",
    /// "boookpart" (so spelled); "" for other types.
    [[nodiscard]] static std::string getFileUrl(int cardType);
    /// "icon/<folder>/<imageid>.png".
    [[nodiscard]] static std::string picturePath(int cardType, const std::string& imageId);

    [[nodiscard]] engine::Object* getCard() const { return m_card; }
    [[nodiscard]] InfoNameBar* getNameBar() const { return m_nameBar; }
    [[nodiscard]] RareLevelBackground* getRarityBackground() const { return m_rarityBackground; }
    [[nodiscard]] ProgressBar* getExpBar() const { return m_expBar; }
    [[nodiscard]] WQLabel* getLevelText() const { return m_levelText; }
    [[nodiscard]] BattleNumberBar* getValueBar1() const { return m_valueBar1; }
    [[nodiscard]] BattleNumberBar* getValueBar2() const { return m_valueBar2; }
    [[nodiscard]] WQImage* getPicture() const { return m_picture; }
    [[nodiscard]] const std::string& getPicturePath() const { return m_picturePath; }
    [[nodiscard]] StarUI* getStars() const { return m_stars; }
    [[nodiscard]] WQImage* getEmptyFrame() const { return m_emptyFrame; }

    [[nodiscard]] bool isPtInRange(const engine::Point& point) const override;
    void onExit() override;

private:
    ImgCardUI() = default;
    void buildParts();
    void setPicture(const std::string& path);
    void setRarity(int rareLevel);
    void valueBarsOfCard(int cardType, int a, int b, int c, int d);
    void fragmentBars(int a, int b, int c, int d);
    void expOfCard(const UserCardInfo* card);
    void fitName();
    void finishShow();
    void tapped(engine::Object* sender);

    InfoNameBar* m_nameBar = nullptr;
    RareLevelBackground* m_rarityBackground = nullptr;
    ProgressBar* m_expBar = nullptr;
    WQImage* m_levelCircle = nullptr;
    WQLabel* m_levelText = nullptr;
    BattleNumberBar* m_valueBar1 = nullptr;
    BattleNumberBar* m_valueBar2 = nullptr;
    engine::Object* m_card = nullptr;
    int m_rounds = 0;
    bool m_animated = false;
    bool m_touchOn = false;
    WQImage* m_picture = nullptr;
    std::string m_picturePath;
    StarUI* m_stars = nullptr;
    WQImage* m_emptyFrame = nullptr;
    float m_shift = 0;  // setLeft's move of the picture
};
