#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Label.h"

namespace engine {
class Array;
class Node;
}  // namespace engine
class ReplyReader;
class WQImage;
class WQLabel;
class WQLayer;

/// What the event pages share: texts, requests, the pictures the server names, the cell rows.
namespace huodong {

constexpr int kTimeout = 20;
constexpr float kDesignWidth = 640;

[[nodiscard]] std::string text(const char* tid);
void floatText(const std::string& text);
void floatCode(int code);
/// A failed reply: the text of its code, or of code 1 (failed) for a code without one, for
/// an empty reply or one lacking what success reads.
void floatFailure(int code);

/// Sends `command` on the game-data connection with the owner's callback; false (logged)
/// without a connection.
bool send(engine::Object* owner, const char* command, engine::Array* params, engine::SelCallFuncO selector);

/// The event rows of a list reply, each record read into a `SysHuodongInfo`; an element that
/// is no record is skipped (logged under `who`).
[[nodiscard]] engine::Array* eventRows(const ReplyReader& reply, const char* who);

/// True (logged) when a reply reaches a page that has left the stage (replaced by another
/// event's page): such a reply is dropped.
[[nodiscard]] bool replaced(const engine::Node* page, const char* what);

/// A sprite frame that the server names; never a download or a file: a name holding "/",
/// "\\" or ":" is refused (logged), and so is a frame not loaded. Null when refused.
[[nodiscard]] WQImage* serverPicture(const std::string& name, const char* what);
/// The frame `name` added to `parent` with its top-left corner at as3 (x, y); null when absent.
WQImage* addPicture(WQLayer* parent, const std::string& name, float x, float y, int z = 0);
/// The same centred horizontally on the 640-wide page, its top at y.
WQImage* addCentred(WQLayer* parent, WQImage* picture, float y);
/// A label with its box's top-left at as3 (x, y).
WQLabel* addLabel(WQLayer* parent, float w, float h, const std::string& content, int size,
                  const engine::Color3B& colour, engine::TextHAlignment align, float x, float y);

/// Seconds from now until `endTime` (seconds since 1970, device clock), 0 when past.
[[nodiscard]] int secondsUntil(int endTime);
/// "tqd_350" and the time left in days, hours, minutes and seconds.
[[nodiscard]] std::string countdownText(int seconds);

/// The x of cell `index` of a row of `count` cells (materials, tier rewards): 1 from 110; 2
/// from 60 gap 120; 3 from 15 gap 60; other counts from 0 gap 0; each next 90 + gap on.
[[nodiscard]] float cellX(int count, int index);
[[nodiscard]] float cellGap(int count);

/// Applies each resource change record of `records` (UserData::giveReward) and returns their
/// display lines merged (UserResourceData); elements that are not records are skipped.
engine::Array* giveRewards(const engine::Array* records);

}  // namespace huodong
