#pragma once

#include <string>

#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class BattleNumberBar;
class UserCardData;
class UserCardInfo;
class UserFormationUnit;
class WQImage;
class WQLabel;

/// One slot of a formation: the hero or one piece of equipment of a `UserFormationUnit` in
/// its rarity frame, or the picture of an empty or locked slot, optionally with the card's
/// name, stage and fight range beside it. A tap posts the event of its touch mode.
class IconCardUI : public WQLayer {
public:
    static inline const std::string DISPATCH_FORMATIONLISTUI = "dispatch_formationListUI";
    static inline const std::string DISPATCH_FORMATIONVIEWUI = "dispatch_formationViewUI";
    static inline const std::string SHOW_CARD_INFO = "show_card_info";
    static inline const std::string DIS_PACKAGEUI = "dis_packageui";
    static inline const std::string SHOW_ITEM_CARD_INFO = "show_item_card_info";
    /// Touch mode of an icon without action.
    static constexpr int kNoAction = 999;
    /// Side of the back and the rarity frame at scale 1.
    static constexpr float kSide = 95;

    /// Builds the icon of `unit`'s card of `cardKind` (5 hero, 6 weapon, 7 armour, 8 horse,
    /// 9 manual; any other kind the hero) looked up in `cards` (both retained, either may be
    /// null). Frame styles: 0 normal, 1 locked, 2 locked grey, 3 locked yellow, 4 normal with
    /// the yellow empty-hero picture. `numberKind` 1 shows the attack range, 2 the defence
    /// range (with `detail`). Autoreleased.
    static IconCardUI* create(UserCardData* cards, UserFormationUnit* unit, int cardKind, bool detail, int numberKind,
                              int frameStyle, int touchMode, float scale = 1.0f);
    ~IconCardUI() override;
    void wqviewinit() override;

    /// The highlight frame "carframe_sel.png" at (-10, -10), on or off.
    void setSel(bool on);
    [[nodiscard]] bool isSel() const { return m_highlight != nullptr; }
    /// The layer carried by the events of mode 3 (held weakly).
    void setOwner(WQLayer* owner) { m_owner.reset(owner); }

    /// The picture shown for an empty slot of a card kind and frame style.
    [[nodiscard]] static std::string emptyPicture(int cardKind, int frameStyle);
    /// The locked picture of a frame style 1-3; "" for the others.
    [[nodiscard]] static std::string lockedPicture(int frameStyle);
    /// The user card id the slot holds for a card kind.
    [[nodiscard]] static int userCardIdOf(const UserFormationUnit* unit, int cardKind);

    [[nodiscard]] int getTouchMode() const { return m_touchMode; }
    [[nodiscard]] bool isEmpty() const { return m_empty; }
    [[nodiscard]] const std::string& getPictureName() const { return m_pictureName; }
    [[nodiscard]] const std::string& getFrameName() const { return m_frameName; }
    [[nodiscard]] WQImage* getPicture() const { return m_picture; }
    [[nodiscard]] WQImage* getRarityFrame() const { return m_rarityFrame; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_nameLabel; }
    [[nodiscard]] WQLabel* getHintLabel() const { return m_hintLabel; }
    [[nodiscard]] BattleNumberBar* getNumberBar() const { return m_numberBar; }
    [[nodiscard]] int getPosition() const { return m_position; }

private:
    IconCardUI() = default;
    void buildDetail(const UserCardInfo* card);
    void buildLockedHint();
    void tapped(engine::Object* sender);

    int m_touchMode = 0;
    UserFormationUnit* m_unit = nullptr;
    int m_cardKind = 5;
    WQImage* m_picture = nullptr;
    WQImage* m_rarityFrame = nullptr;
    WQImage* m_background = nullptr;
    std::string m_frameName;
    std::string m_pictureName;
    int m_position = 0;
    engine::WeakRef<WQLayer> m_owner;
    bool m_detail = false;
    int m_numberKind = 0;
    int m_frameStyle = 0;
    float m_scale = 1.0f;
    bool m_empty = true;
    UserCardData* m_cards = nullptr;
    WQImage* m_highlight = nullptr;
    WQLabel* m_nameLabel = nullptr;
    WQLabel* m_hintLabel = nullptr;
    BattleNumberBar* m_numberBar = nullptr;
};
