#pragma once

#include <array>

#include "data/RetainPtr.h"
#include "engine/base/Array.h"
#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

class IconCardUI;
class ImgCardUI;
class OtherFormHeroList;
class UserCardData;
class WQButton;

/// Another player's formation on the dialog hub: asked for with "FO.GETPLAYFORMATIONDATA",
/// shown as the first slot's big card and equipment over the strip of that player's heroes,
/// with a button for a friendly duel. The cards come with the reply into a card store of the
/// view's own; a refused reply leaves only the back bar.
class FormationViewDlgUI : public FullScreenUI {
public:
    /// No more slots are read from a reply than a formation can have.
    static constexpr std::size_t kMaxSlots = 20;

    /// Autoreleased; `initData` asks for the formation.
    static FormationViewDlgUI* create();
    ~FormationViewDlgUI() override;
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;
    /// Asks for formation `formation` of player `userId` (nothing for id 0).
    void initData(int userId, int formation);
    /// The reply of "FO.GETPLAYFORMATIONDATA".
    void onFormationData(engine::Object* reply);
    /// "show_card_info" [slot]: shows that slot when it is one of this view's.
    void onShowCardInfo(engine::Object* event);
    /// Hides the view and has the dialog hub drop it.
    void onBackBarClicked(engine::Object* object) override;

    [[nodiscard]] int getUserId() const { return m_userId; }
    [[nodiscard]] int getFormation() const { return m_formation; }
    [[nodiscard]] int getHeroCardId() const { return m_heroCardId; }
    [[nodiscard]] engine::Array* getSlots() const { return m_slots.get(); }
    [[nodiscard]] UserCardData* getCards() const { return m_cards.get(); }
    [[nodiscard]] ImgCardUI* getBigCard() const { return m_bigCard; }
    [[nodiscard]] IconCardUI* getEquipmentIcon(int index) const;
    [[nodiscard]] OtherFormHeroList* getHeroStrip() const { return m_heroStrip; }
    [[nodiscard]] WQButton* getDuelButton() const { return m_duelButton; }

private:
    FormationViewDlgUI() = default;
    void build();
    void showSlot(engine::Object* slot);
    void onDuel(engine::Object* sender, engine::ControlEvents event);

    ImgCardUI* m_bigCard = nullptr;
    std::array<IconCardUI*, 4> m_equipment{};
    int m_userId = 0;
    int m_formation = 1;
    int m_heroCardId = 0;
    RetainPtr<engine::Array> m_slots;
    RetainPtr<UserCardData> m_cards;
    OtherFormHeroList* m_heroStrip = nullptr;
    WQButton* m_duelButton = nullptr;
};
