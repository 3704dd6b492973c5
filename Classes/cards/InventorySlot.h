#pragma once

#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class BaseCardSlot;
class SlotListShower;
class WQImage;
class WQLabel;

/// One cell of the card bag: the card's icon cell in a turning inner layer, the bag frame,
/// the level and the name, and the formation marks of an owned card. While it can be picked
/// it wobbles; the slots that start wobbling within one second flip on the same beat.
class InventorySlot : public WQLayer {
public:
    /// Seconds between the wobble's turns, and its angle.
    static constexpr float kWobbleInterval = 0.1f;
    static constexpr float kWobbleDegrees = 1.0f;
    /// The point of the slot the inner layer turns around (as3).
    static constexpr float kPivot = 55.0f;

    /// The slot of an owned card (`UserCardInfo`) or a card row (`SysCardInfo`); retained.
    /// Autoreleased.
    static InventorySlot* create(engine::Object* data);
    ~InventorySlot() override;
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;

    /// Hands its taps to `owner` (held weakly).
    void setOwner(SlotListShower* owner);
    /// The cell's selected look.
    void setselected(bool selected);
    [[nodiscard]] bool getselected() const;
    /// Wobble on or off.
    void settwitter(bool on);
    [[nodiscard]] bool isWobbling() const { return m_wobbling; }
    /// User card id of an owned card, card id of a row, -1 otherwise.
    [[nodiscard]] int getCardid() const;
    [[nodiscard]] engine::Object* getData() const { return m_data; }
    [[nodiscard]] BaseCardSlot* getCell() const { return m_cell; }
    [[nodiscard]] WQLayer* getInner() const { return m_inner; }
    [[nodiscard]] WQImage* getAtkMark() const { return m_atkMark; }
    [[nodiscard]] WQImage* getDefMark() const { return m_defMark; }
    [[nodiscard]] WQLabel* getLevelText() const { return m_levelText; }
    [[nodiscard]] WQLabel* getNameText() const { return m_nameText; }

    void onTapped(engine::Object* sender);
    /// "Render::GlobalTimerEvent": restarts the wobble's timer once, on the first tick.
    void onGlobalTimer(engine::Object* object);

private:
    InventorySlot() = default;
    void wobble(float dt);
    void startTimer();
    void stopTimer();
    void addMarks(bool attack, bool defence);

    engine::WeakRef<SlotListShower> m_owner;
    bool m_wobbling = false;
    bool m_wobbleSynced = false;
    bool m_wobbleSide = false;
    WQLabel* m_levelText = nullptr;
    WQImage* m_frame = nullptr;
    WQLabel* m_nameText = nullptr;
    bool m_wobbleWanted = false;
    BaseCardSlot* m_cell = nullptr;
    WQLayer* m_inner = nullptr;
    WQImage* m_atkMark = nullptr;
    WQImage* m_defMark = nullptr;
    engine::Object* m_data = nullptr;
};
