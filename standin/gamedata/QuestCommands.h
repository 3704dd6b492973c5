#pragma once

namespace standin {
class GameDataServer;
}

namespace standin::gamedata {

/// Marks quest `questId` of the player finished, as the game server does when its condition
/// is met, and pushes the new quest state ("PO.QUEST_STATE_N" [0, quest state]) to the
/// player's clients; false when the player has no such current quest.
bool finishQuest(GameDataServer& server, int playerId, int questId);

}  // namespace standin::gamedata
