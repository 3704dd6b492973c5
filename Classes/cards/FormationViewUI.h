#pragma once

#include <array>
#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

class FormHeroList;
class FormPowerBar;
class HeroSkillListUIVertical;
class IconCardUI;
class ImgCardUI;
class UserCardInfo;
class UserFormationUnit;
class WQButton;

/// The position view of one of the player's formations: the formation's heroes on a strip at
/// the bottom, the selected slot's hero as a big card with its skills, the slot's four pieces
/// of equipment and the formation's power range, and buttons to upgrade (or reborn) and to
/// change the hero. An equipment icon opens the card detail with unequip ("FO.XIEXIA_ITEM"),
/// upgrade or rebirth, and change.
///
/// The view acts on the card notices only while it shows, and only about what it shows: its
/// own formation's slots, its own icons and its own big card.
class FormationViewUI : public FullScreenUI {
public:
    static constexpr const char* CARD_DETAIL_IMAGE_CLICKED = "cardDetailImageClicked";
    static constexpr std::array<float, 4> kEquipmentY{175, 280, 385, 490};
    static constexpr float kEquipmentX = 525;

    /// The view of `formation` on `slot` (or, without a slot, the one at `position`; else the
    /// first). Autoreleased.
    static FormationViewUI* create(int formation, UserFormationUnit* slot, int position);
    ~FormationViewUI() override;
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;
    /// Looks its slot up again by position (slot 1 when that one holds no hero), rebuilds the
    /// strip and the range, and closes the bag, the enhancement panel and the card detail.
    void refresh() override;
    /// Shows another slot of the formation.
    void initCardInfo(UserFormationUnit* slot);

    [[nodiscard]] int getFormation() const { return m_formation; }
    [[nodiscard]] int getPosition() const { return m_position; }
    [[nodiscard]] int getHeroCardId() const { return m_heroCardId; }
    [[nodiscard]] UserFormationUnit* getSlot() const { return m_slot.get(); }
    [[nodiscard]] ImgCardUI* getBigCard() const { return m_bigCard; }
    [[nodiscard]] IconCardUI* getEquipmentIcon(int index) const;
    [[nodiscard]] HeroSkillListUIVertical* getSkillList() const { return m_skillList; }
    [[nodiscard]] WQButton* getUpgradeButton() const { return m_upgradeButton; }
    [[nodiscard]] WQButton* getChangeButton() const { return m_changeButton; }
    [[nodiscard]] FormHeroList* getHeroStrip() const { return m_heroStrip; }
    [[nodiscard]] FormPowerBar* getPowerBar() const { return m_powerBar; }

    // The notices it observes and the detail's actions (each notice handler releases its event).
    void onShowCardInfo(engine::Object* event);
    void onShowItemCardInfo(engine::Object* event);
    void onBigCardClicked(engine::Object* event);
    /// "xiexia" [card kind, user card id, ...]: sends the unequip of that piece of this slot.
    void onUnequip(engine::Object* argument);
    /// "shengji" / "zhuansheng" [card kind, user card id, ...].
    void onEnhanceItem(engine::Object* argument);
    /// "genghuan" [card kind, slot, ...]: pick another piece in the bag.
    void onChangeItem(engine::Object* argument);
    /// The reply of "FO.XIEXIA_ITEM".
    void onUnequipReply(engine::Object* reply);

private:
    FormationViewUI() = default;
    /// True when the view shows and `slot` is one of its formation's.
    [[nodiscard]] bool ownsSlot(const engine::Object* slot) const;
    [[nodiscard]] bool showing() const;
    void bigCardTapped();
    void onSkillListTapped(engine::Object* sender);
    void onButton(engine::Object* sender, engine::ControlEvents event);
    void clearSlotView();

    ImgCardUI* m_bigCard = nullptr;
    std::array<IconCardUI*, 4> m_equipment{};
    HeroSkillListUIVertical* m_skillList = nullptr;
    RetainPtr<UserFormationUnit> m_slot;
    WQButton* m_upgradeButton = nullptr;
    WQButton* m_changeButton = nullptr;
    int m_heroCardId = 0;
    int m_position = 1;
    int m_formation = 1;
    FormHeroList* m_heroStrip = nullptr;
    FormPowerBar* m_powerBar = nullptr;
    bool m_upgradeIsRebirth = false;
};
