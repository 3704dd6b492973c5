#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DriverScript.h"

class DesktopHostBridge;

/// The host's `--script`: the driver script's commands (taps, waits, screenshots, the back
/// key) plus the host's own, run in file order:
///   answer exit yes|no       taps Leave (yes) or Stay (no) on the exit confirmation (the one
///                            on screen, or the next one shown)
///   answer upload [LINK]     the photo gallery's upload ends with LINK ("" without one): the
///                            gallery open now, or the next one opened
///   push game|chat COMMAND JSON
///                            the stand-in game-data or chat server pushes COMMAND with the
///                            data JSON to every client logged in on it, over its control port
///                            (CARDRPG_STANDIN_CONTROL); fails when no client got it
///   fight normal|boss-won|boss-lost|arena
///                            plays a fight of that kind over the scene layer (see
///                            host/FightPreview.h); fails before the game layers exist
class HostScript {
public:
    /// Reads and parses a file; false with getError() (and its line) on a mistake.
    bool loadFile(const std::string& path);
    /// Parses `text`.
    bool parse(const std::string& text);

    /// Runs what is due before a frame; true while the script still has work.
    bool update(DesktopHostBridge& host);
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] const std::string& getError() const { return m_error; }

private:
    struct Step {
        std::unique_ptr<engine::DriverScript> driver;  // or a host command:
        bool answerExit = false;
        std::string pushLine;  // "game|chat COMMAND JSON" for the control port
        std::string fightKind;
        int line = 0;
        std::optional<std::string> uploadLink{};  // "answer upload"
    };
    /// Runs one push step; false with the error set when it did not land.
    bool runPush(const Step& step);

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::string m_error;
    bool m_failed = false;
};
