#pragma once

#include <string>

#include "cards/BaseCardSlot.h"

class SysBookInfo;
class WQLabel;

/// The owned-manual cell of the synthesis panel: the manual's icon with a badge counting the
/// player's copies of it. A tap posts "MiJiYongYouUI_click_yongyou_miji" with [book id].
class MiJiYongYouUI : public BaseCardSlot {
public:
    static inline const std::string CLICK_YONGYOU = "MiJiYongYouUI_click_yongyou_miji";

    /// The cell of `book` (retained). Autoreleased.
    static MiJiYongYouUI* create(SysBookInfo* book);
    ~MiJiYongYouUI() override;
    void wqviewinit() override;

    /// The player's cards of the manual's kind whose card id is the book id.
    [[nodiscard]] static int ownedCount(const SysBookInfo* book);
    [[nodiscard]] int getCount() const { return m_count; }
    [[nodiscard]] WQLabel* getCountLabel() const { return m_countLabel; }
    /// Counts the copies again after one was made (building the badge when it is missing).
    void refresh();
    void onTapped(engine::Object* sender) override;

private:
    explicit MiJiYongYouUI(SysBookInfo* book);
    void showCount();

    SysBookInfo* m_book = nullptr;
    int m_bookId = 0;
    WQLabel* m_countLabel = nullptr;
    int m_count = 0;
};
