#pragma once

#include <string>

#include "engine/base/Object.h"

namespace engine {
class Array;
}
class SysBookInfo;

/// What the secret-manual screen, its synthesis panel and the truce popups share.
namespace miji {

/// The manual the screen opens on when no position is given.
constexpr int kDefaultBookId = 14009;
/// A synthesis and a truce each last an hour.
constexpr int kDurationSeconds = 3600;
/// The truce item's resource code and price in copper coins (resource code 1).
constexpr int kTruceItem = 13;
constexpr int kCoins = 1;
constexpr int kIngots = 2;
constexpr int kTrucePrice = 1000;

/// What the screen asks of the main shell, installed by the scene-switching layer (cards/
/// cannot reach the shell itself); a call with nothing installed does nothing.
struct Shell {
    /// The snatch screen for [fragment record, screen to return to].
    void (*showDuoJingUI)(engine::Array* payload) = nullptr;
    /// Removes the card detail panel and the snatch screen (the screen shows again).
    void (*hideCoveringPanels)() = nullptr;
    /// The manual background follows the screen's visibility.
    void (*setBackgroundVisible)(bool visible) = nullptr;
    /// Removes the secret-manual page (with its background).
    void (*removePage)() = nullptr;
    /// The main tool bar takes taps (true) or ignores them.
    void (*setToolBarEnabled)(bool enabled) = nullptr;
};
void installShell(const Shell& shell);
[[nodiscard]] const Shell& shell();

/// Seconds as minutes ":" seconds, both without leading zeros ("60:0", "9:5"); a negative
/// value reads "0:0".
[[nodiscard]] std::string clockText(int seconds);

/// How requests leave; tests install their own (null restores the game-data connection).
using Sender = void (*)(const std::string& command, engine::Array* params, engine::Object* target,
                        engine::SelCallFuncO selector);
void setSender(Sender sender);
/// Sends a game-data request (params null for none); a callback makes it a timed call.
void send(const std::string& command, engine::Array* params, engine::Object* target = nullptr,
          engine::SelCallFuncO selector = nullptr);
/// Floats the text of `textId` for 1.5 s.
void floatText(const std::string& textId);
/// The text of a text id.
[[nodiscard]] std::string text(const std::string& textId);
/// Tells the bars that a counter changed ("resChanged").
void postResChanged();

/// The manual row of `bookId`, or null.
[[nodiscard]] SysBookInfo* bookRow(int bookId);
/// Part indexes 0 to partnumber - 1 of `book` that have a fragment record, whatever their count.
[[nodiscard]] int partsHeld(const SysBookInfo* book);
/// The player's fragment count of (book, part); 0 without a record.
[[nodiscard]] int fragmentCount(int bookId, int part);

/// Applies a made manual: the card packet becomes a card of the player's and the fragment
/// list replaces the player's fragments. Both must be arrays and the packet a card of a
/// known row; otherwise nothing changes and false is returned (logged).
bool applyMadeManual(engine::Object* cardPacket, engine::Object* fragments, const char* what);

}  // namespace miji
