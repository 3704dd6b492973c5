#pragma once

namespace engine {
class Array;
}

/// The feature-unlock rows shown when the player reaches a level. Each row is an array
/// [unlock level (int), picture names (array of strings), title (text), description (text),
/// go-to target (int), close button shown (bool)].
class FuncUnlockDef {
public:
    /// Builds the ten rows once (the texts are taken from the text table now); does nothing
    /// when they exist.
    static void initinfo();
    /// The first row whose unlock level equals `level`, or null; builds the rows if needed.
    [[nodiscard]] static engine::Array* checkShowUnlockUi(int level);
    /// The rows (null before they are built).
    [[nodiscard]] static engine::Array* g_unlockData() { return s_unlockData; }

private:
    static engine::Array* s_unlockData;
};
