#pragma once

#include "data/RetainPtr.h"
#include "ui/WQLayer.h"

class SysCardInfo;
class WQImage;

/// A face-up card of the nine-grid lottery, centred on its origin: the face, the card's icon
/// (a tap opens its detail) and its name; the obtained mark once drawn.
class JiuGongGeCardUI : public WQLayer {
public:
    static JiuGongGeCardUI* create(SysCardInfo* card);
    void wqviewinit() override;

    /// Adds the obtained mark "yihuode.png", centred (once).
    void showDuiHao();
    [[nodiscard]] bool hasDuiHao() const { return m_mark != nullptr; }
    [[nodiscard]] SysCardInfo* getCard() const { return m_card.get(); }
    /// Opens the card detail of this card.
    void onIconTapped(engine::Object* sender);
    /// Opens the card detail of `card`, returning to the full-screen panel that holds `from`.
    static void showDetail(SysCardInfo* card, engine::Node* from);

private:
    JiuGongGeCardUI() = default;

    RetainPtr<SysCardInfo> m_card;
    WQLayer* m_icon = nullptr;
    WQImage* m_mark = nullptr;
};
