#pragma once

#include "core/WQEvent.h"

/// Card-inventory notifications. Only REAL_CLOSE_INVENTORY and HIDE_EXTENDUI are posted; the
/// others travel from a slot to its list and from the list to its bag by direct calls, and
/// the receiver of a direct call releases nothing.
class InventoryEvent : public WQEvent {
public:
    /// A slot was tapped: [1, user card id], [0, card id] for a card row, [0, 0] else.
    static inline const std::string SLOT_CLICKED = "slotClicked";
    /// The list asks the bag to finish, with the selection or nothing.
    static inline const std::string CLOSE_INVENTORY = "closeInventory";
    /// Posted by the bag for the hub: [0] the card bag, [1] the material bag.
    static inline const std::string REAL_CLOSE_INVENTORY = "realCloseInventory";
    /// The material selection changed (state 1).
    static inline const std::string SELECTEDINFO_CHANGED = "selectedInfoChanged";
    /// The copy selection changed (state 8).
    static inline const std::string ZHUANSHENG_XISHOU_CHANGED = "zhuanshengXishouChanged";
    /// The list changed its state: [state].
    static inline const std::string STATE_CHANGED = "stateChanged";
    /// The list asks for the card detail: [card, button names, ...].
    static inline const std::string SHOW_CARDDETAIL = "showCardDetail";
    static inline const std::string EXTEND_INVENTORY = "extendInventory";
    /// Posted by the bag-extension popup; the hub removes it.
    static inline const std::string HIDE_EXTENDUI = "hideExtendUI";

    /// A new autoreleased event of this class; null when initialisation fails.
    static InventoryEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<InventoryEvent>(name, data);
    }
};
