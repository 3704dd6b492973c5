#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
}
class List;
class SysXiaLvLevelInfo;
class WQButton;
class WQLabel;

/// One partner level: its number, name, the luck that reaches it and its bonus.
class QiangQinXiaLvDengJiListItemUI : public WQLayer {
public:
    static constexpr float kHeight = 50;
    static QiangQinXiaLvDengJiListItemUI* create(SysXiaLvLevelInfo* row);
    ~QiangQinXiaLvDengJiListItemUI() override;
    void wqviewinit() override;
    /// The four labels, left to right.
    [[nodiscard]] WQLabel* getLabel(std::size_t i) const { return i < 4 ? m_labels[i] : nullptr; }

private:
    QiangQinXiaLvDengJiListItemUI() = default;
    RetainPtr<SysXiaLvLevelInfo> m_row;
    WQLabel* m_labels[4] = {};
};

/// The table of every partner level, read-only; no request.
class QiangQinXiaLvDengJiListUI : public PopUI {
public:
    static inline const std::string CLOSE = "QiangQinXiaLvDengJiListUI_close";

    static QiangQinXiaLvDengJiListUI* create();
    void wqviewinit() override;
    void onExit() override;
    void returnHandler() override;
    void onOk(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQButton* getOkButton() const { return m_ok; }
    [[nodiscard]] List* getList() const { return m_list; }
    /// The rows in table order.
    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }

private:
    QiangQinXiaLvDengJiListUI() = default;
    WQButton* m_ok = nullptr;
    List* m_list = nullptr;
    RetainPtr<engine::Array> m_rows;
};
