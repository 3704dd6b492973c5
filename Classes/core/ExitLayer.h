#pragma once

#include "engine/scene/Layer.h"

/// The root scene's back-key layer: the back key asks the host to confirm the exit. The host
/// answers through its exports (`HostExports::exitApp` or `cancelExitApp`).
class ExitLayer : public engine::Layer {
public:
    /// Title and message of the exit confirmation.
    static constexpr const char* EXIT_TITLE_TID = "tqd_61";
    static constexpr const char* EXIT_MESSAGE_TID = "tqd_60";

    /// A layer that takes key input while on stage; autoreleased.
    static ExitLayer* create();
    bool init() override;

    /// Asks the host for the exit confirmation.
    void keyBackClicked() override;

private:
    ExitLayer() = default;
};
