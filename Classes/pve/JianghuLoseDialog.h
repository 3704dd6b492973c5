#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"

class ResLabel;
class WQButton;
class WQCallbackContainer;
class WQImage;

/// The popup of a lost special round: the defeat picture, what was won (nothing: "+0"), and
/// two buttons: compare (the battle report; the popup stays) and attack again (the same
/// enemies come in again; the popup closes). Its close button and the back key attack again;
/// while it is open it takes the back key alone.
class JianghuLoseDialog : public PopUI {
public:
    static JianghuLoseDialog* create(const std::string& text, engine::Object* attackTarget,
                                     engine::SelCallFuncO attackSelector, engine::Object* attackData,
                                     engine::Object* compareTarget, engine::SelCallFuncO compareSelector,
                                     engine::Object* compareData);
    ~JianghuLoseDialog() override;
    void wqviewinit() override;

    void onAttack(engine::Object* sender, engine::ControlEvents event);
    void onCompare(engine::Object* sender, engine::ControlEvents event);
    void returnHandler() override;
    void keyBackClicked() override;
    [[nodiscard]] bool takesBackKeyAlone() const override { return true; }

    [[nodiscard]] const std::string& getText() const { return m_text; }
    [[nodiscard]] WQButton* getAttackButton() const { return m_attackButton; }
    [[nodiscard]] WQButton* getCompareButton() const { return m_compareButton; }
    [[nodiscard]] ResLabel* getExpLabel() const { return m_expLabel; }
    [[nodiscard]] ResLabel* getCoinLabel() const { return m_coinLabel; }

private:
    JianghuLoseDialog() = default;
    /// Calls `container`'s callback with its data, keeping the pair for a later tap.
    static void call(WQCallbackContainer* container);

    std::string m_text;
    WQCallbackContainer* m_attack = nullptr;
    WQCallbackContainer* m_compare = nullptr;
    WQImage* m_picture = nullptr;
    ResLabel* m_expLabel = nullptr;
    ResLabel* m_coinLabel = nullptr;
    WQButton* m_compareButton = nullptr;
    WQButton* m_attackButton = nullptr;
};
