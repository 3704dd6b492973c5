#pragma once

#include <memory>

#include "engine/platform/Application.h"

/// The game the host runs. The one place to swap when the game's own boot takes over.
std::unique_ptr<engine::Application> createGameApplication();
