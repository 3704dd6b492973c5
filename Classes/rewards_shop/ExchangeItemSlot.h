#pragma once

#include <string>

#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class UserCardInfo;
class UserResourceData;
class WQLabel;

/// The small cell of one resource line [type, count, id, extra]: its icon and a label under
/// it. With the show-count flag the label adds "x" and the count; in need mode the cell checks
/// what the player holds (`isEnough`) and, for a card, picks the idle copy to give.
class ExchangeItemSlot : public WQLayer {
public:
    /// A cell for `data` (retained). Autoreleased; null without data.
    static ExchangeItemSlot* create(UserResourceData* data, bool needMode, bool showCount);
    ~ExchangeItemSlot() override;
    void wqviewinit() override;

    /// The card to give in need mode, or null.
    [[nodiscard]] UserCardInfo* getSelectedCard() const { return m_selectedCard; }
    [[nodiscard]] bool isEnough() const { return m_enough; }
    void setLbText(const std::string& text);
    void setLbTextColor(const engine::Color3B& color);
    void setLbTextColor(unsigned int rgb);
    /// The count in decimal directly followed by the resource name.
    [[nodiscard]] std::string getResInfoStr() const;
    [[nodiscard]] WQLabel* getLabel() const { return m_label; }
    [[nodiscard]] WQLayer* getIcon() const { return m_icon; }
    [[nodiscard]] UserResourceData* getData() const { return m_data; }

private:
    ExchangeItemSlot() = default;
    void onTouched(engine::Object* sender);

    UserResourceData* m_data = nullptr;
    WQLayer* m_icon = nullptr;
    WQLabel* m_label = nullptr;
    bool m_enough = true;
    bool m_needMode = false;
    bool m_showCount = false;
    UserCardInfo* m_selectedCard = nullptr;
};
