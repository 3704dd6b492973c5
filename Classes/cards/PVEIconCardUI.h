#pragma once

#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class BattleNumberBar;
class ImageSlot;
class WQLabel;

/// One enemy card row of a PvE battle report: the configuration card's icon, name and
/// defence range. Built once the icon sheets are loaded.
class PVEIconCardUI : public WQLayer {
public:
    /// The row of the boxed configuration card id `cardId` (retained); anything else builds
    /// nothing. Autoreleased.
    static PVEIconCardUI* create(engine::Object* cardId);
    ~PVEIconCardUI() override;
    void wqviewinit() override;

    [[nodiscard]] ImageSlot* getIcon() const { return m_icon; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_nameLabel; }
    [[nodiscard]] BattleNumberBar* getNumberBar() const { return m_numberBar; }

private:
    PVEIconCardUI() = default;
    void heroSheetLoaded(engine::Object* path);
    void build(engine::Object* path);

    engine::Object* m_cardId = nullptr;
    ImageSlot* m_icon = nullptr;
    WQLabel* m_nameLabel = nullptr;
    BattleNumberBar* m_numberBar = nullptr;
};
