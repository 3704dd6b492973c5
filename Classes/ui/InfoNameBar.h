#pragma once

#include <string>

#include "ui/WQLayer.h"

class WQImage;
class WQLabel;

/// A name on its plate; kind 5 (a hero) also shows the faction badge.
class InfoNameBar : public WQLayer {
public:
    /// An empty plate, autoreleased.
    static InfoNameBar* create();

    /// Stores the three and builds the plate in place of the previous one.
    void setInfo(int kind, const std::string& name, int group);
    /// Stores the faction; for kind 5 the badge is replaced.
    void setGroup(int group);

    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] const std::string& getPlayerName() const { return m_name; }
    [[nodiscard]] int getGroup() const { return m_group; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_nameLabel; }
    /// The faction badge, or null.
    [[nodiscard]] WQImage* getGroupBadge() const { return m_badge; }

    static constexpr int kHeroKind = 5;

private:
    InfoNameBar() = default;
    void showBadge();

    int m_kind = 0;
    std::string m_name;
    int m_group = 0;
    WQImage* m_badge = nullptr;
    WQLabel* m_nameLabel = nullptr;
};
