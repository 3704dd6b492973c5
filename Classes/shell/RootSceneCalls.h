#pragma once

#include <string>

/// The root scene's services that the login screens use: its floating message and its screen
/// mask. Each does nothing while there is no root scene.
namespace RootSceneCalls {

/// A floating message of `text` for 1.5 s; nothing for an empty text.
void floatingMsg(const std::string& text);
/// The screen mask with its loading ring, raised by a screen (not by a server call).
void addScreenMask();
/// Lowers the screen mask, whoever raised it.
void removeScreenMask();

}  // namespace RootSceneCalls
