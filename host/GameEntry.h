#pragma once

#include <memory>

#include "engine/platform/Application.h"

/// The game the host runs: its own boot (the logo, then the root scene).
std::unique_ptr<engine::Application> createGameApplication();
/// A panel of the game's widgets, for tooling (`--test-panel`).
std::unique_ptr<engine::Application> createTestPanelApplication();
