#pragma once

#include <string>

#include "engine/base/Object.h"
#include "ui/CardGridSlot.h"
#include "ui/WQLayer.h"

class MaskImage;
class WQCallbackContainer;
class WQImage;

/// The square icon cell of anything card-like: a card row, an owned card, a shop card or
/// item, a manual fragment row or a boxed resource type. The rarity frame is drawn at once;
/// the icon, under the frame, once its sprite sheet is loaded, after which the cell's
/// callback runs. Card grids build their cells with it (`makeGridCell`).
class BaseCardSlot : public WQLayer, public CardGridSlot {
public:
    /// Posted as a `WQEvent` carrying [this cell] by a tap while events are on.
    static inline const std::string TOUCHED = CardGridSlot::TOUCHED;
    /// Side of the shown icon, and the inner layer's offset inside the frame.
    static constexpr float kIconSide = 89;
    static constexpr float kIconInset = 3;
    /// The sheet group of data that has no icon of its own ("texture/hero.plist" does not exist).
    static inline const std::string NO_GROUP = "hero";

    /// A cell showing `data` (retained; null for an empty cell). Autoreleased.
    static BaseCardSlot* create(engine::Object* data = nullptr);
    /// The maker card grids use (`CardGridSlot::setMaker`).
    static WQLayer* makeGridCell(engine::Object* card);
    ~BaseCardSlot() override;
    void wqviewinit() override;

    /// Selected look: a dim mask and a tick; repeating a state changes nothing.
    void setselected(bool selected) override;
    [[nodiscard]] bool getselected() const override { return m_selected; }
    /// The highlight frame "carframe_sel.png" at (-10, -10), added once, removed on false.
    void setSel(bool on);
    /// Whether a tap posts TOUCHED. Off, the cell posts nothing itself (a grid row that
    /// took the tap callback posts for it).
    void setneedEvent(bool needEvent) override;
    [[nodiscard]] bool getneedEvent() const { return m_needEvent; }
    /// Called with no argument once the icon is built, at once when it already is (the
    /// target held weakly).
    void setCallback(engine::Object* target, engine::SelCallFuncO selector);
    [[nodiscard]] engine::Object* getdata() const { return m_data; }

    /// What the data gives: the frame and icon names and the sheet group.
    struct Look {
        std::string frame;
        std::string icon;
        std::string group;
    };
    [[nodiscard]] static Look lookOf(const engine::Object* data);
    [[nodiscard]] const std::string& getFrameName() const { return m_frameName; }
    [[nodiscard]] const std::string& getIconName() const { return m_iconName; }
    [[nodiscard]] const std::string& getGroupName() const { return m_group; }
    [[nodiscard]] WQLayer* getIconLayer() const { return m_iconLayer; }
    [[nodiscard]] MaskImage* getSelectMask() const { return m_selectMask; }
    [[nodiscard]] WQImage* getSelectTick() const { return m_selectTick; }
    [[nodiscard]] WQImage* getHighlight() const { return m_highlight; }

    /// The cell's own tap: posts TOUCHED [this] while events are on.
    virtual void onTapped(engine::Object* sender);

protected:
    /// A cell of `data` (retained); subclasses finish it with `finishCreate`.
    explicit BaseCardSlot(engine::Object* data);

private:
    void sheetLoaded(engine::Object* path);

    WQCallbackContainer* m_callback = nullptr;
    std::string m_frameName;
    std::string m_iconName;
    std::string m_group;
    engine::Object* m_data = nullptr;
    WQLayer* m_iconLayer = nullptr;
    MaskImage* m_selectMask = nullptr;
    WQImage* m_selectTick = nullptr;
    WQImage* m_highlight = nullptr;
    bool m_selected = false;
    bool m_needEvent = true;
};
