#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

class DescUI;
class ImgCardUI;
class SkillUI;
class WQButton;

namespace engine {
class Array;
}

/// The card detail screen: the big card, its description, a hero's skills and up to three
/// action buttons given by the opener as `ButtonHandlerObj`s. Any button posts
/// "closeCardDetailUI" after its action; a button without an action only closes.
class CardDetailedUI : public FullScreenUI {
public:
    static constexpr int kMaxButtons = 3;

    /// The screen of `card` (a card row, an owned card, a fragment or a formation slot;
    /// retained) with the actions `handlers` (retained, in button order; may be null) and
    /// the opener's `tag`. Autoreleased.
    static CardDetailedUI* create(engine::Object* card, engine::Array* handlers, const std::string& tag);
    ~CardDetailedUI() override;
    void wqviewinit() override;

    /// The picture of a button name; "btn_queding_0" for names without one.
    [[nodiscard]] static std::string getBtnTexture(const std::string& name);

    [[nodiscard]] engine::Object* getCard() const { return m_card; }
    /// What the big card shows: the card, or the formation slot holding it.
    [[nodiscard]] engine::Object* getShown() const { return m_shown; }
    [[nodiscard]] DescUI* getDescPanel() const { return m_descPanel; }
    [[nodiscard]] SkillUI* getSkillPanel() const { return m_skillPanel; }
    [[nodiscard]] ImgCardUI* getBigCard() const { return m_bigCard; }
    [[nodiscard]] WQButton* getButton(int index) const;
    [[nodiscard]] int getButtonRowY() const { return m_buttonRowY; }
    [[nodiscard]] const std::string& getTag() const { return m_tag; }
    /// The description shown ("" for none).
    [[nodiscard]] const std::string& getDescription() const { return m_description; }

    /// The buttons' tap.
    void onButton(engine::Object* sender, engine::ControlEvents event);

private:
    CardDetailedUI() = default;
    void fill();
    void buildButtons();

    engine::Array* m_handlers = nullptr;
    engine::Object* m_shown = nullptr;  // retained
    engine::Object* m_card = nullptr;
    DescUI* m_descPanel = nullptr;
    SkillUI* m_skillPanel = nullptr;
    std::string m_tag;
    WQButton* m_buttons[kMaxButtons] = {nullptr, nullptr, nullptr};
    ImgCardUI* m_bigCard = nullptr;
    int m_buttonRowY = 650;
    std::string m_description;
};
