#pragma once

#include "data/RetainPtr.h"
#include "ui/WQLayer.h"

class MaskImage;
class UserResourceData;
class WQImage;

/// One cell of the reward wheel: the reward's icon and caption, the given-up mask, the
/// selected mark and the after-image of a draw.
class SingleChoujiangSlot : public WQLayer {
public:
    static constexpr float kSide = 95;

    /// The cell of `reward` (retained; may be null).
    static SingleChoujiangSlot* create(UserResourceData* reward);
    void wqviewinit() override;

    /// Shows or hides the selected mark (made on first use); the same flag again does nothing.
    void setselected(bool selected);
    [[nodiscard]] bool getselected() const { return m_selected; }
    /// Masks the cell as given up (once); the mask takes no touches.
    void setGiveUp();
    [[nodiscard]] bool isGivenUp() const { return m_giveUp != nullptr; }
    /// Plays the after-image over three copies of the icon; the cell is selected at its end.
    void startCanyingEffectSelect();
    /// The after-image's end: the copies go and the cell is selected.
    void onCanyingEnd(engine::Object* object);
    [[nodiscard]] bool isPlayingCanying() const { return m_copies[0] != nullptr; }

    /// The card row or fragment a detail can show (types 5 and 10), or null.
    [[nodiscard]] engine::Object* getDetailData() const { return m_detail.get(); }
    [[nodiscard]] UserResourceData* getReward() const { return m_reward.get(); }
    [[nodiscard]] WQLayer* getIcon() const { return m_icon; }

private:
    SingleChoujiangSlot() = default;
    /// What the icon shows for the reward's type, or null for a type without an icon.
    [[nodiscard]] engine::Object* iconData() const;

    RetainPtr<UserResourceData> m_reward;
    RetainPtr<engine::Object> m_detail;
    WQLayer* m_icon = nullptr;
    MaskImage* m_giveUp = nullptr;
    WQImage* m_mark = nullptr;
    bool m_selected = false;
    WQLayer* m_copies[3] = {nullptr, nullptr, nullptr};
};
