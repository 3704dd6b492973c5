#pragma once

#include <string>

#include "ui/WQLayer.h"

class WQLabel;

/// The caption of the level band the player belongs to (640 x 40): "tqd_422" + start + "-" +
/// end of the first "playerlevelgroup" row holding the player's level; empty when none does.
class BiWuDengJiQuJianUI : public WQLayer {
public:
    static BiWuDengJiQuJianUI* create();
    void wqviewinit() override;

    /// The caption for a level.
    [[nodiscard]] static std::string captionFor(int level);
    [[nodiscard]] WQLabel* getLabel() const { return m_label; }

private:
    BiWuDengJiQuJianUI() = default;
    WQLabel* m_label = nullptr;
};
