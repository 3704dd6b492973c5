#pragma once

#include <string>

#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class UserCardInfo;
class UserResourceData;
class WQImage;
class WQLabel;

/// The framed cell of one resource line: a frame, the icon centred in it and a label under
/// it. Its need mode checks what the player holds and picks the idle card to give, as the
/// small cell's does.
class BigExchangeItemSlot : public WQLayer {
public:
    /// A cell for `data` (retained). Autoreleased; null without data.
    static BigExchangeItemSlot* create(UserResourceData* data, bool needMode);
    ~BigExchangeItemSlot() override;
    void wqviewinit() override;

    [[nodiscard]] UserCardInfo* getSelectedCard() const { return m_selectedCard; }
    [[nodiscard]] bool isEnough() const { return m_enough; }
    void setLbText(const std::string& text);
    /// The count in decimal directly followed by the resource name.
    [[nodiscard]] std::string getResInfoStr() const;
    [[nodiscard]] WQLabel* getLabel() const { return m_label; }
    [[nodiscard]] WQLayer* getIcon() const { return m_icon; }

private:
    BigExchangeItemSlot() = default;
    void onTouched(engine::Object* sender);

    UserResourceData* m_data = nullptr;
    WQImage* m_frame = nullptr;
    WQLayer* m_icon = nullptr;
    WQLabel* m_label = nullptr;
    bool m_enough = true;
    bool m_needMode = false;
    UserCardInfo* m_selectedCard = nullptr;
};
