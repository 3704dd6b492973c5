#pragma once

/// The one ordered teardown of the game's process-wide state, for the host at exit and for
/// every test that ran the game: scenes first (their layers let go of touches, observers and
/// timers), then the network (its last cross-thread notices are delivered while the player's
/// state still exists), then the player's state, the caches, the settings stores and the
/// dispatchers. Harmless to call again; afterwards the game can boot anew in the same process.
class GameShutdown {
public:
    GameShutdown() = delete;

    static void run();
};
