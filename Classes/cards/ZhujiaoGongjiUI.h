#pragma once

#include <array>
#include <string>

#include "ui/WQLayer.h"

class SingleInfoBar;
class WQImage;
class WQLabel;

namespace engine {
class Array;
}

/// The hero panel's figures, read from the player's state and the statistics reply. Every
/// element missing from an array (or of another kind) counts as 0.
namespace zhujiao_stats {

/// The seven values of a statistics block: attack (type 0) or defence (1). `stats` is the
/// statistics array of the reply (elements 1 to 4 attack, 5 to 8 defence); below the defence
/// formation's level the defence block reads formation 1.
std::array<int, 7> blockValues(int type, const engine::Array* stats);
/// Value 4 x 100 / value 3 in whole numbers and "%"; "0%" when value 3 is 0.
std::string ratioText(const std::array<int, 7>& values);
/// Element `index` of `array` as an int; 0 when missing or not an int.
int intAt(const engine::Array* array, std::size_t index);

}  // namespace zhujiao_stats

/// A recovery box of the hero panel (stamina or inner energy): the title picture, the value and
/// the two countdowns.
class TiliUI : public WQLayer {
public:
    static TiliUI* create();
    void wqviewinit() override {}
    /// current + "/" + maximum.
    void setShowValue(int current, int maximum);
    /// The next point's and the full recovery's countdown texts.
    void setShowTime(int next, int full);
    /// Replaces the title picture.
    void setImgName(const std::string& name);
    /// The first caption's text.
    void setCaption(const std::string& text);
    [[nodiscard]] WQLabel* getValueLabel() const { return m_value; }
    [[nodiscard]] WQLabel* getNextLabel() const { return m_next; }
    [[nodiscard]] WQLabel* getFullLabel() const { return m_full; }
    [[nodiscard]] WQLabel* getCaptionLabel() const { return m_caption; }
    [[nodiscard]] const std::string& getImgName() const { return m_imgName; }

private:
    TiliUI();
    WQLabel* m_caption = nullptr;
    WQLabel* m_value = nullptr;
    WQLabel* m_next = nullptr;
    WQLabel* m_full = nullptr;
    WQImage* m_title = nullptr;
    std::string m_imgName = "bartitle_tili";
};

/// The partner bonus board and the partner board of the hero panel.
class ZhujiaoXialvInfoUI : public WQLayer {
public:
    static ZhujiaoXialvInfoUI* create();
    void wqviewinit() override;
    [[nodiscard]] SingleInfoBar* getBonusRow() const { return m_bonus; }
    [[nodiscard]] SingleInfoBar* getPartnerRow() const { return m_partner; }

private:
    ZhujiaoXialvInfoUI() = default;
    SingleInfoBar* m_bonus = nullptr;
    SingleInfoBar* m_partner = nullptr;
};

/// A statistics block of the hero panel: seven rows of attack (type 0) or defence (1)
/// figures. The defence block's last row counts its seconds down every second.
class ZhujiaoGongjiUI : public WQLayer {
public:
    static ZhujiaoGongjiUI* create(int type);
    void wqviewinit() override;
    /// Shows the seven values (see zhujiao_stats::blockValues).
    void setData(const std::array<int, 7>& values);
    [[nodiscard]] int getType() const { return m_type; }
    [[nodiscard]] int getCountdown() const { return m_countdown; }
    [[nodiscard]] SingleInfoBar* getRow(int index) const;
    /// The first row's value (the range).
    [[nodiscard]] WQLabel* getRangeLabel() const { return m_rangeValue; }
    /// One second of the defence countdown (not below 0).
    void tick(float dt);

private:
    ZhujiaoGongjiUI() = default;
    int m_type = 0;
    int m_countdown = 0;
    std::array<SingleInfoBar*, 7> m_rows{};
    WQLabel* m_rangeValue = nullptr;
};
