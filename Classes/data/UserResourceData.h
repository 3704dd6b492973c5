#pragma once

#include <string>

#include "data/BasicInfo.h"

/// One display line of a reward or a cost: [type, amount, id, extra]. The id is the card id of
/// card and fragment lines (a shop-card id for type 30 costs), extra the fragment's part number.
class UserResourceData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserResourceData)
    /// A new line with the given values, autoreleased.
    static UserResourceData* createWith(int type, int amount, int id, int extra);

    /// Fills the four values from elements 0 to 3; no array changes nothing, and a missing or
    /// non-int element keeps its value.
    void loadFromPack(const engine::Object* data);
    /// The line's text: the resource name (or the card name) and "x" and the amount; for a
    /// fragment the card name, "x", the part text, the part number and the amount; "" for
    /// other types.
    [[nodiscard]] std::string getShowText() const;

    [[nodiscard]] int getType() const { return m_type; }
    [[nodiscard]] int getAmount() const { return m_amount; }
    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] int getExtra() const { return m_extra; }
    void setAmount(int amount) { m_amount = amount; }

private:
    int m_type = 0;
    int m_amount = 0;
    int m_id = 0;
    int m_extra = 0;
};
