#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "data/UserRankInfo.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class BattleNumberBar;
class ImageSlot;
class WQButton;
class WQLabel;

/// One opponent row of the duel and snatching lists (630 x 134): the portrait, name and
/// level, attack range, a third line and the row's button. Subclasses give the line and the
/// button and say what a tap does.
class DuelRow : public WQLayer {
public:
    static constexpr float kWidth = 630;
    static constexpr float kHeight = 134;

    /// The button keeps its handler off stage: the list takes rows off and puts them back as
    /// it scrolls (the button holds this row weakly).
    void wqviewinit() override;

    [[nodiscard]] UserRankInfo* getRecord() const { return m_record.get(); }
    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] ImageSlot* getHead() const { return m_head; }
    [[nodiscard]] WQLabel* getLine() const { return m_line; }

    void onButton(engine::Object* sender, engine::ControlEvents event);

protected:
    DuelRow() = default;
    /// Keeps `record` (retained; a new empty one for null).
    void setRecord(UserRankInfo* record);
    [[nodiscard]] virtual std::string lineText() const = 0;
    [[nodiscard]] virtual const char* buttonFrame() const = 0;
    [[nodiscard]] virtual float lineHeight() const { return 35; }
    virtual void onTapped() = 0;
    /// Rewrites the third line from the record.
    void refreshLine();

    ImageSlot* m_head = nullptr;

private:
    RetainPtr<UserRankInfo> m_record;
    WQLabel* m_name = nullptr;
    BattleNumberBar* m_attack = nullptr;
    WQLabel* m_line = nullptr;
    WQButton* m_button = nullptr;
};

/// The record's portrait: "hero_h_" + element 12, or the custom picture of element 17 by the
/// image rules (web pictures by http or https into the cache, asset files without absolute or
/// ".." paths, else a frame).
[[nodiscard]] ImageSlot* makeOpponentHead(const UserRankInfo* record);
