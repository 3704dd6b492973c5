#pragma once

#include "data/BasicInfo.h"

/// One kind of secret-manual fragment the player holds: [book id, part number, count].
class UserBookpartInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserBookpartInfo)

    /// Fills the three values from elements 0 to 2; no array changes nothing, and a missing or
    /// non-int element keeps its value.
    void loadFromPacket(const engine::Object* data);
    /// Copies the three values of `other`.
    void copy(const UserBookpartInfo* other);

    [[nodiscard]] int getBookId() const { return m_bookId; }
    [[nodiscard]] int getPart() const { return m_part; }
    [[nodiscard]] int getCount() const { return m_count; }
    void setCount(int count) { m_count = count; }

private:
    int m_bookId = 0;
    int m_part = 0;
    int m_count = 0;
};
