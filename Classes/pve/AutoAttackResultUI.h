#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"
#include "ui/WQLayer.h"

class List;
class WQButton;
class WQCallbackContainer;
class WQLabel;
class WQScale9Image;

namespace engine {
class Array;
}

/// One line of the sweep results: the fight's number (or "last fight") over what it brought.
class AutoAttackResultItem : public WQLayer {
public:
    static constexpr int WIDTH = 420;
    static constexpr int HEIGHT = 110;

    static AutoAttackResultItem* create();
    void wqviewinit() override;
    /// `index` from 0; `last` labels the line as the last fight.
    void setData(int index, const std::string& text, bool last);

    [[nodiscard]] WQLabel* getTitleLabel() const { return m_title; }
    [[nodiscard]] WQLabel* getTextLabel() const { return m_text; }

private:
    AutoAttackResultItem() = default;
    WQScale9Image* m_background = nullptr;
    WQLabel* m_title = nullptr;
    WQLabel* m_text = nullptr;
};

/// The popup after a sweep: one line per swept fight, added to the list every half second,
/// and OK, which calls the caller back. It never closes itself.
class AutoAttackResultUI : public PopUI {
public:
    static constexpr int kLineGap = 5;
    static constexpr float kLineSeconds = 0.5f;

    static AutoAttackResultUI* create(engine::Object* target, engine::SelCallFuncO selector, engine::Object* data);
    ~AutoAttackResultUI() override;
    void wqviewinit() override;

    /// Replaces the callback and the lines (boxed strings) and starts showing them.
    void setData(engine::Array* lines, engine::Object* target, engine::SelCallFuncO selector, engine::Object* data);
    void onOK(engine::Object* sender, engine::ControlEvents event);
    void onTimer(float dt);

    [[nodiscard]] int getShownCount() const { return m_shown; }
    [[nodiscard]] bool isTimerRunning() const { return m_timerRunning; }
    [[nodiscard]] WQLayer* getContent() const { return m_content; }
    [[nodiscard]] List* getList() const { return m_list; }
    [[nodiscard]] WQButton* getOkButton() const { return m_ok; }

private:
    AutoAttackResultUI() = default;
    void showOneItem();
    void stopTimer();

    RetainPtr<engine::Array> m_lines;
    WQButton* m_ok = nullptr;
    List* m_list = nullptr;
    WQLayer* m_content = nullptr;
    int m_shown = 0;
    bool m_timerRunning = false;
    WQCallbackContainer* m_callback = nullptr;
};
