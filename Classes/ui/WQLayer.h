#pragma once

#include <vector>

#include "engine/scene/Layer.h"

class WQCallbackContainer;

namespace engine {
class Touch;
}

/// Marks a widget that takes its container's own touch priority rather than one less: the dim
/// masks laid behind popups, so that the popup's buttons are served before the mask.
class SharesParentTouchPriority {
public:
    virtual ~SharesParentTouchPriority() = default;
};

/// Base of every panel, bar, list row and composite widget.
///
/// Geometry: anchored at its top-left corner, which its position places, and 640 x 960 like
/// the design, so as3 coordinates (x right, y down from the parent layer's top-left corner)
/// nest: a child at as3 (x, y) lies x right of and y below its parent's corner.
///
/// Children added without a tag are numbered 0, 1, 2 ... (`getChildAt`). Every child added,
/// and every child again when the layer enters the stage or changes priority, receives the
/// layer's touch priority minus 1 (a `SharesParentTouchPriority` child the same priority;
/// children without a touch priority nothing), so a widget is offered a touch before the
/// panel holding it.
///
/// Taps: `wqEnableTouch(true)` registers the layer as a targeted, never swallowing receiver at
/// its priority of that moment; a sooner priority given later (its container's, handed down)
/// moves the registration there. A touch that begins and ends inside the hit area (`realSize`
/// hanging from the top-left corner) within 5 points of its start on both axes, while the
/// layer is on stage and visible up its chain, is a tap and calls the tap callback.
///
/// Construction, followed by every subclass: a static `create(...)` constructs, calls
/// `valueinit(...)` (stores the arguments), then `init()` runs the engine layer's set-up and
/// the virtual `wqviewinit()` that builds the children; `finishCreate` does the last step.
class WQLayer : public engine::Layer {
public:
    /// Largest movement on either axis between touch start and end that is still a tap.
    static constexpr float kTapSlop = 5.0f;

    /// An empty layer at as3 (0, 0), autoreleased; null when initialisation fails.
    static WQLayer* create();
    ~WQLayer() override;

    /// Engine layer set-up (design size), then `wqviewinit()`.
    bool init() override;
    /// Builds the view from the stored values; empty here.
    virtual void wqviewinit() {}

    // --- as3 placement ---
    void setxas3(float x);
    void setyas3(float y);
    [[nodiscard]] float getxas3() const;
    [[nodiscard]] float getyas3() const;
    [[nodiscard]] bool isXPlaced() const { return m_xPlaced; }
    [[nodiscard]] bool isYPlaced() const { return m_yPlaced; }
    [[nodiscard]] float getwidth() const { return getContentSize().width; }
    [[nodiscard]] float getheight() const { return getContentSize().height; }
    /// In the parent's space: origin = position - anchor x content size, size = content size.
    [[nodiscard]] engine::Rect getRect() const;

    // --- hit area ---
    void SetRealWidth(int width) { m_realSize.width = static_cast<float>(width); }
    void SetRealHeight(int height) { m_realSize.height = static_cast<float>(height); }
    void SetRealSize(const engine::Size& size) { m_realSize = size; }
    [[nodiscard]] const engine::Size& getRealSize() const { return m_realSize; }
    /// Grows the hit area by dw x dh.
    void ExpandSize(int dw, int dh);
    /// True when the design point lies in the hit area (edges included).
    [[nodiscard]] virtual bool isPtInRange(const engine::Point& point) const;

    /// Own visible flag and every ancestor's.
    [[nodiscard]] bool isVisible() const override;

    // --- children ---
    /// The child whose tag is `index`, or null.
    [[nodiscard]] virtual engine::Node* getChildAt(int index) const;
    /// Content size of the child with tag `index`; 0 x 0 when there is none.
    [[nodiscard]] engine::Size getChildSizeAt(int index) const;
    /// Hands the priority down and attaches with z 0 and the next automatic tag.
    void addChild(engine::Node* child) override;
    /// The same with the given z.
    void addChild(engine::Node* child, int zOrder) override;
    /// Hands the priority down and attaches with z and tag; automatic tags do not advance.
    void addChild(engine::Node* child, int zOrder, int tag) override;
    /// A layer child not yet placed is put at as3 (0, 0) first; then as addChild(node).
    virtual void addChild(WQLayer* child);
    /// Gives one child the priority it receives from this layer (see the class comment).
    void setChildTouchPriority(engine::Node* child);

    // --- touches ---
    /// Hands every child p - 1 (by the rule above), then takes p. A tap registration moves to
    /// p when p is sooner than the one it was made with, and stays otherwise.
    void setTouchPriority(int priority) override;
    /// Registers (true) or unregisters (false) as a non-swallowing targeted receiver.
    void wqEnableTouch(bool enable);
    [[nodiscard]] bool isWQTouchEnabled() const { return isTouchRegistered(); }
    /// Stores the tap callback (called with this layer) and enables taps.
    void addTargetWithActionForControlEvents(engine::Object* target, engine::SelCallFuncO selector);
    /// With a stored callback: disables taps and clears it; otherwise nothing.
    void removeTargetWithActionForControlEvents();
    /// Tap test of a claimed touch's end (see the class comment).
    [[nodiscard]] bool NeedReactTouchEnd(const engine::Touch* touch) const;
    /// True when visible up the chain and `touches` is exactly one touch inside the hit area.
    [[nodiscard]] bool NeedReactTouchesEnd(const std::vector<engine::Touch*>& touches) const;
    /// Where the last claimed touch began (design points).
    [[nodiscard]] const engine::Point& getTouchStart() const { return m_touchStart; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onEnter() override;

    // --- look ---
    /// Opacity = f x 255 (truncated, low 8 bits).
    void setalpha(float alpha);
    [[nodiscard]] float getalpha() const;
    /// Text filters do not exist here; kept for the panels that clear them.
    void clearTextFilters() {}

    /// Runs `init()` on a layer just constructed (and given its values): autoreleased when it
    /// succeeds, destroyed (null) when it fails. The last step of every `create`.
    template <class T>
    static T* finishCreate(T* layer) {
        if (!layer) return nullptr;
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

protected:
    WQLayer();

private:
    void handDown(engine::Node* child, int priority);
    void attachChild(engine::Node* child, int zOrder, int tag);

    bool m_xPlaced = true;
    bool m_yPlaced = true;
    int m_nextChildTag = 0;
    engine::Size m_realSize;
    engine::Point m_touchStart;
    WQCallbackContainer* m_tapCallback = nullptr;
};
