#pragma once

#include <string>

#include "ui/WQLayer.h"

class MaskImage;
class WQLabel;

namespace engine {
class Array;
}

/// The marquee of server notices: each queued text runs from the bar's right edge until it
/// has left at the left edge, in 10 seconds whatever its length, one after another, over a
/// dim band. When the queue is empty it posts "AutoScrollMsgBar.CLOSE" (a `WQEvent` without
/// data) and stops.
///
/// Unlike other layers its content size is its own width x height; its local y = 0 is its
/// bottom edge, and the band and the text run centred on that line. The band blocks no
/// touches.
class AutoScrollMsgBar : public WQLayer {
public:
    static inline const std::string CLOSE = "AutoScrollMsgBar.CLOSE";
    /// Seconds each text takes to cross.
    static constexpr float kScrollSeconds = 10;

    /// The marquee of width x height, idle; autoreleased.
    static AutoScrollMsgBar* create(float width, float height);
    ~AutoScrollMsgBar() override;

    /// Queues a text; an idle marquee stays idle until startShow.
    void addText(const std::string& text);
    /// Starts the next queued text, or posts the close notice when there is none. While a text
    /// runs it does nothing: the queue goes on after it.
    void startShow();

    [[nodiscard]] bool isShowing() const { return m_showing; }
    /// Texts waiting (not counting the one running).
    [[nodiscard]] std::size_t getQueuedCount() const;
    [[nodiscard]] WQLabel* getTextLabel() const { return m_label; }
    [[nodiscard]] MaskImage* getMask() const { return m_mask; }

    void wqviewinit() override;

private:
    AutoScrollMsgBar() = default;
    void showNext();

    MaskImage* m_mask = nullptr;
    WQLabel* m_label = nullptr;
    float m_width = 0;
    float m_height = 0;
    engine::Array* m_queue = nullptr;
    bool m_showing = false;
};
