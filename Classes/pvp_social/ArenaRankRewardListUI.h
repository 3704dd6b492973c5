#pragma once

#include "data/RetainPtr.h"
#include "engine/base/Array.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"

class List;
class SysArenaRankAward;
class WQButton;
class WQLabel;

/// One rank reward: the range of ranks over its description.
class ArenaRankRewardItem : public WQLayer {
public:
    static constexpr int HEIGHT = 110;
    static constexpr int WIDTH = 470;

    static ArenaRankRewardItem* create();
    /// The caption of a range: "tqd_319" + start (+ "-" + end when they differ) + "tqd_411".
    [[nodiscard]] static std::string rangeText(int rankStart, int rankEnd);
    void setrewardInfo(SysArenaRankAward* row);
    [[nodiscard]] SysArenaRankAward* getrewardInfo() const { return m_row.get(); }
    [[nodiscard]] WQLabel* getRangeLine() const { return m_range; }

private:
    ArenaRankRewardItem() = default;
    RetainPtr<SysArenaRankAward> m_row;
    WQLabel* m_range = nullptr;
};

/// The list of the rank rewards, in the table's order. OK and close post
/// "ArenaRankRewardListUI.close".
class ArenaRankRewardListUI : public PopUI {
public:
    static constexpr const char* CLOSE = "ArenaRankRewardListUI.close";

    static ArenaRankRewardListUI* create();
    void wqviewinit() override;
    /// Builds a row per table row and the list.
    void initshow();
    void returnHandler() override;
    void onButton(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }
    [[nodiscard]] List* getList() const { return m_list; }
    [[nodiscard]] WQButton* getOkButton() const { return m_ok; }

private:
    ArenaRankRewardListUI() = default;
    RetainPtr<engine::Array> m_rows;
    RetainPtr<WQLayer> m_content;
    List* m_list = nullptr;
    WQButton* m_ok = nullptr;
};
