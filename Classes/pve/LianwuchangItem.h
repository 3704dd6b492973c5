#pragma once

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/ScrollItemLarge.h"

class SysLianwuchangInfo;
class WQButton;
class WQLabel;

/// One training ground in the list: its name, opening window, description, picture, entries
/// used today, progress along its bosses, what locks it, and the challenge button.
class LianwuchangItem : public ScrollItemLarge {
public:
    static constexpr const char* ENTER_LIANWUCHANG = "LianwuchangItem.ENTER_LIANWUCHANG";
    static constexpr float WIDTH = 620;
    static constexpr float HEIGHT = 240;

    static LianwuchangItem* create();
    /// Builds the row over `row` (retained).
    void setsysinfo(SysLianwuchangInfo* row);
    [[nodiscard]] SysLianwuchangInfo* getsysinfo() const { return m_row.get(); }

    /// Posts ENTER_LIANWUCHANG [ground id].
    void onChallenge(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQButton* getChallengeButton() const { return m_challenge; }
    [[nodiscard]] WQLabel* getCountLabel() const { return m_count; }
    [[nodiscard]] WQLabel* getProgressLabel() const { return m_progress; }
    /// The lock line, or null when the ground is open for the player.
    [[nodiscard]] WQLabel* getLockLabel() const { return m_lock; }

private:
    LianwuchangItem() = default;

    RetainPtr<SysLianwuchangInfo> m_row;
    WQButton* m_challenge = nullptr;
    WQLabel* m_count = nullptr;
    WQLabel* m_progress = nullptr;
    WQLabel* m_lock = nullptr;
};
