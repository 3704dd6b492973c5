#pragma once

#include <string>

#include "pvp_social/DuelRow.h"

/// A row of the duel list: the coins the opponent is worth and the duel button; a tap on the
/// portrait opens that player's dialog.
class BiWuListItemUI : public DuelRow {
public:
    /// [opponent record]: the duel button, with inner energy left.
    static inline const std::string BIWU = "BiWuListItemUI_biwu";
    /// The inner-energy popup a row opened has closed.
    static inline const std::string REFRESH_NEILIBAR = "BiWuListItemUI_refreshneilibar";

    static BiWuListItemUI* create(UserRankInfo* record);
    void wqviewinit() override;
    /// Replaces the record and rewrites the coins line.
    void updateInfo(UserRankInfo* record);

    void onHead(engine::Object* sender);
    /// The inner-energy popup's completion.
    void onEnergyPopupClosed(engine::Object* object);

protected:
    [[nodiscard]] std::string lineText() const override;
    [[nodiscard]] const char* buttonFrame() const override { return "btn_qiecuo_0.png"; }
    void onTapped() override;

private:
    BiWuListItemUI() = default;
};
