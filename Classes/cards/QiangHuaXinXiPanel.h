#pragma once

#include <string>
#include <vector>

#include "ui/CommonInfoBus.h"
#include "ui/WQLayer.h"

class TuWenTiShiUI;
class UserCardInfo;
class WQImage;
class WQLabel;

/// What the two enhancement info panels share: the background with its title, a prompt text,
/// the stack of info lines (each under the previous, 10 apart) and the snapshot of the
/// target's values the result popup compares against.
class QiangHuaXinXiPanel : public WQLayer, public CommonInfoBus {
public:
    [[nodiscard]] const Snapshot& snapshot() const override { return m_snapshot; }
    [[nodiscard]] int getTargetCardId() const { return m_targetCardId; }
    void settargetCardID(int id) { m_targetCardId = id; }
    /// The state shown last ("" before any).
    [[nodiscard]] const std::string& getState() const { return m_state; }
    /// The values of the info lines, top to bottom.
    [[nodiscard]] std::vector<std::string> lineValues() const;

    static constexpr const char* XUAN_ZE = "xuan_ze_ka_pai_ti_shi";

protected:
    explicit QiangHuaXinXiPanel(std::string title) : m_title(std::move(title)) {}

    /// Removes every child, then lays the background and the title.
    void startOver(const std::string& state);
    /// A brown prompt text of `size` in a box (background width - 20) x `height` at (10, y).
    WQLabel* prompt(const std::string& textId, int size, float height, float y);
    /// An info line at (x, y) when given, else under the previous one.
    TuWenTiShiUI* line(const std::string& icon, const std::string& captionId, const std::string& value, int size,
                       int valueHeight);
    void placeNextAt(float x, float y) {
        m_nextX = x;
        m_nextY = y;
    }
    [[nodiscard]] float nextY() const { return m_nextY; }
    void keep(const UserCardInfo* card);
    [[nodiscard]] engine::Size backgroundSize() const;
    [[nodiscard]] UserCardInfo* target() const;

    Snapshot m_snapshot;

private:
    std::string m_title;
    std::string m_state;
    int m_targetCardId = 0;
    float m_nextX = 10;
    float m_nextY = 80;
    std::vector<TuWenTiShiUI*> m_lines;
    WQImage* m_background = nullptr;
};
