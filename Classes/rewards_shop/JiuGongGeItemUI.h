#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/fx/ArmatureAnimation.h"
#include "ui/WQLayer.h"

class JiuGongGeCardUI;
class SysCardInfo;
class WQImage;

namespace engine {
class Armature;
}

/// One cell of the nine-grid lottery, centred on its origin: a card face up (with two hidden
/// copies for the after-image) or the back of a card. Posts "JiuGongGeItemUI_SELECTED" when
/// its selection has played.
class JiuGongGeItemUI : public WQLayer {
public:
    static inline const std::string SELECTED = "JiuGongGeItemUI_SELECTED";
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kFlipSeconds = 0.2f;

    /// A cell of `card` (null: face down); `obtained` marks a card drawn in this deal;
    /// `growIn` grows the card in.
    static JiuGongGeItemUI* create(SysCardInfo* card, bool obtained, bool growIn);
    void wqviewinit() override;

    void setCellNumber(int cell) { m_cell = cell; }
    [[nodiscard]] int getCellNumber() const { return m_cell; }
    [[nodiscard]] SysCardInfo* getCard() const { return m_card.get(); }
    /// The card id shown, 0 face down.
    [[nodiscard]] int getCardId() const;
    [[nodiscard]] bool isObtained() const { return m_obtained; }
    [[nodiscard]] bool isPassingOver() const { return m_passOver != nullptr; }
    [[nodiscard]] JiuGongGeCardUI* getFront() const { return m_copies[0]; }

    /// The light passes over the cell.
    void playJingGuoDongHua();
    /// The light passes over the cell, then it is selected.
    void playJingGuoDongHuaAndSelected();
    /// The flip squeeze: the x scale goes to 0.05.
    void playFanPaiEffect();
    /// Marks the card drawn and plays its after-image; posts SELECTED at the end.
    void selected();

    void onPassOver(engine::Armature* armature, engine::MovementEventType type, const std::string& name);
    void onShowInfo(engine::Object* object);
    void onSelectEnd(engine::Object* object);

private:
    JiuGongGeItemUI() = default;
    void endPassOver();

    int m_cell = 0;
    RetainPtr<SysCardInfo> m_card;
    bool m_obtained = false;
    bool m_growIn = false;
    bool m_selectAfter = false;
    WQImage* m_back = nullptr;
    JiuGongGeCardUI* m_copies[3] = {nullptr, nullptr, nullptr};
    engine::Armature* m_passOver = nullptr;
};
