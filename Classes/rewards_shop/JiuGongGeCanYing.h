#pragma once

#include "data/RetainPtr.h"
#include "ui/WQLayer.h"

class WQCallbackContainer;

/// The after-image of a selected card: three copies of its picture grow and fade one after
/// the other. Shared by the nine-grid lottery and the tower wheel.
class JiuGongGeCanYing : public WQLayer {
public:
    static constexpr float kGrowSeconds = 0.375f;
    static constexpr float kCopyDelay = 0.125f;
    static constexpr float kInfoAfterLast = 0.28f;
    static constexpr float kStartScale = 1.1f;
    static constexpr float kEndScale = 1.6f;
    static constexpr int kEndOpacity = 51;

    /// Starts the effect on three nodes (b and c are shown in turn): the show-info callback
    /// runs 0.53 s after the start, the end callback when the last copy is done (0.625 s).
    /// Targets are held weakly. The effect lives beside node A (in its parent) until it ends;
    /// without a parent only the end callback runs, at once.
    static JiuGongGeCanYing* play(engine::Node* a, engine::Node* b, engine::Node* c, engine::Object* infoTarget,
                                  engine::SelCallFuncO showInfo, engine::Object* endTarget, engine::SelCallFuncO end);
    ~JiuGongGeCanYing() override;

private:
    JiuGongGeCanYing() = default;
    void start();
    static void grow(engine::Node* node);
    void onInfo();
    void onEnd();

    RetainPtr<engine::Node> m_nodes[3];
    RetainPtr<WQCallbackContainer> m_info;
    RetainPtr<WQCallbackContainer> m_end;
};
