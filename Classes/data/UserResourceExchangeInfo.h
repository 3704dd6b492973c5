#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Object.h"

namespace engine {
class Array;
}
class UserCardInfo;

/// One resource change as the server sends it after a reward, purchase or charge:
/// [type, delta, new value, payload].
class UserResourceExchangeInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserResourceExchangeInfo)

    /// Fills the change; no array changes nothing. The payload, taken from element 3 when the
    /// change has four elements: for types 5 to 9 a card built from it (none unless it is an
    /// array); for 10 a list of fragment records and for 30 a list of cards, one per array
    /// element (an empty list without a payload); for any other type the element as sent.
    void loadFromPack(const engine::Object* data);
    /// The display lines of the change (new autoreleased array of UserResourceData): one line
    /// [type, delta, card id, 0] for a card, one [10, 1, book, part] per fragment, one
    /// [card type, 1, card id, 0] per card of type 30, else one [type, delta, 0, 0].
    [[nodiscard]] engine::Array* makeUserResourceData() const;

    [[nodiscard]] int getType() const { return m_type; }
    [[nodiscard]] int getDelta() const { return m_delta; }
    [[nodiscard]] int getNewValue() const { return m_newValue; }
    /// The payload, or null.
    [[nodiscard]] engine::Object* getPayload() const { return m_payload.get(); }
    /// The payload card of a card change (types 5 to 9), or null.
    [[nodiscard]] UserCardInfo* getCard() const;
    /// The payload list of a fragment (10) or card list (30) change, or of any change whose
    /// payload is an array; null otherwise.
    [[nodiscard]] engine::Array* getPayloadArray() const;

    /// Whether a type's payload is one card.
    [[nodiscard]] static bool isCardType(int type) { return type >= 5 && type <= 9; }

private:
    int m_type = 0;
    int m_delta = 0;
    int m_newValue = 0;
    RetainPtr<engine::Object> m_payload;
};
