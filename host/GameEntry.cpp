/*
 * Gives the host a new AppDelegate as its game application.
 */
#include "host/GameEntry.h"

#include "core/AppDelegate.h"

std::unique_ptr<engine::Application> createGameApplication() { return std::make_unique<AppDelegate>(); }
