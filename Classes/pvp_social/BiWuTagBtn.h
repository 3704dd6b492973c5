#pragma once

#include <array>
#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class TabButton;

/// The duel screen's two tabs: the duel list and the nemesis list. A tap on the unselected
/// tab selects it and posts its event; a tap on the selected one does nothing.
class BiWuTagBtn : public WQLayer {
public:
    static inline const std::string DANTIAO = "BiWuTagBtn_dantiao";
    static inline const std::string SUDI = "BiWuTagBtn_sudi";

    /// The first tab is selected and its event posted while it is built.
    static BiWuTagBtn* create();
    void wqviewinit() override;
    void onExit() override;

    void onTab(engine::Object* sender, engine::ControlEvents event);
    /// Selects tab 0 or 1 and posts its event, unless it is selected already.
    void select(int index);

    [[nodiscard]] TabButton* getTab(int index) const {
        return index >= 0 && index < 2 ? m_tabs[static_cast<std::size_t>(index)] : nullptr;
    }
    [[nodiscard]] int getSelected() const { return m_selected; }

private:
    BiWuTagBtn() = default;

    std::array<TabButton*, 2> m_tabs{};
    int m_selected = -1;
};
