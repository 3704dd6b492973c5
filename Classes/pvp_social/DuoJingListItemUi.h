#pragma once

#include <string>

#include "pvp_social/DuelRow.h"

/// A row of the snatching list: a holder of the fragment with the snatch button.
class DuoJingListItemUi : public DuelRow {
public:
    /// [opponent record].
    static inline const std::string DUOJING = "DuoJingListItemUiDUOJING";

    static DuoJingListItemUi* create(UserRankInfo* record);

protected:
    [[nodiscard]] std::string lineText() const override;
    [[nodiscard]] const char* buttonFrame() const override { return "btn_qiangshu_0.png"; }
    [[nodiscard]] float lineHeight() const override { return 45; }
    void onTapped() override;

private:
    DuoJingListItemUi() = default;
};
