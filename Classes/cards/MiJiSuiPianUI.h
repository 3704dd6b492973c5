#pragma once

#include <string>

#include "ui/WQLayer.h"

class SysBookInfo;
class WQImage;
class WQLabel;

/// One fragment cell of the synthesis panel: the slot picture, the fragment's icon and the
/// number of that fragment the player holds. A tap posts "MiJiSuiPianUI_click_suipian" with
/// [a new fragment record (book id, part index, count)].
class MiJiSuiPianUI : public WQLayer {
public:
    static inline const std::string CLICK_SUIPIAN = "MiJiSuiPianUI_click_suipian";

    /// The cell of part `partIndex` (from 0) of `book` (retained). Autoreleased.
    static MiJiSuiPianUI* create(SysBookInfo* book, int partIndex);
    ~MiJiSuiPianUI() override;
    void wqviewinit() override;

    [[nodiscard]] int getindex() const { return m_partIndex; }
    [[nodiscard]] int getCount() const { return m_count; }
    [[nodiscard]] WQLabel* getCountLabel() const { return m_countLabel; }
    /// One fewer (not below 0).
    void refresh();
    /// `n` more (not below 0).
    void refreshOne(int n);
    /// Reads the count again from the player's fragments.
    void recount();

private:
    MiJiSuiPianUI() = default;
    void setCount(long long count);
    void onTapped(engine::Object* sender);

    int m_count = 0;
    SysBookInfo* m_book = nullptr;
    int m_partIndex = 0;
    WQLabel* m_countLabel = nullptr;
};
