#pragma once

#include "cards/BaseCardSlot.h"

class SysBookInfo;
class WQLabel;

/// One manual of the secret-manual top bar: its icon and "parts held-parts needed", where a
/// part counts as held when the player has a fragment record of it, whatever its count. Taps
/// are the bar's (its list reports them).
class MiJiTopBarCardSlotUI : public BaseCardSlot {
public:
    /// The slot of `book` (retained). Autoreleased.
    static MiJiTopBarCardSlotUI* create(SysBookInfo* book);
    ~MiJiTopBarCardSlotUI() override;
    void wqviewinit() override;

    /// Counts the parts held again.
    void refresh();
    void onTapped(engine::Object* /*sender*/) override {}

    [[nodiscard]] SysBookInfo* getBook() const { return m_book; }
    [[nodiscard]] int getBookId() const { return m_bookId; }
    [[nodiscard]] int getPartNumber() const { return m_partNumber; }
    [[nodiscard]] int getBarPosition() const { return m_position; }
    void setBarPosition(int position) { m_position = position; }
    [[nodiscard]] WQLabel* getCountLabel() const { return m_countLabel; }

private:
    explicit MiJiTopBarCardSlotUI(SysBookInfo* book);

    SysBookInfo* m_book = nullptr;
    int m_bookId = 0;
    int m_partNumber = 0;
    int m_position = 0;
    WQLabel* m_countLabel = nullptr;
};
