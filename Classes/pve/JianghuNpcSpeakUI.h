#pragma once

#include <string>

#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class WQCallbackContainer;
class WQImage;
class WQLabel;

/// The enemy's speech bubble under the enemy row; hidden until shown.
class JianghuNpcSpeakUI : public WQLayer {
public:
    static JianghuNpcSpeakUI* create();
    ~JianghuNpcSpeakUI() override;
    void wqviewinit() override;
    void setSpeak(const std::string& text);
    /// Shows the bubble and calls back at once.
    void showSpeakUI(engine::Object* target, engine::SelCallFuncO selector);
    /// Hides it and calls back at once.
    void hideSpeakUI(engine::Object* target, engine::SelCallFuncO selector);
    [[nodiscard]] WQLabel* getLabel() const { return m_label; }

private:
    JianghuNpcSpeakUI() = default;
    WQImage* m_bubble = nullptr;
    WQLabel* m_label = nullptr;
    WQCallbackContainer* m_callback = nullptr;
};
