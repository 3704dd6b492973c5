#pragma once

#include <string>
#include <vector>

namespace engine {

/// A small script that drives the running game frame by frame (the host's --script).
///
/// One command a line; blank lines and lines starting with "#" are ignored:
///   tap X Y                  touch and release at top-left design point (X, Y)
///   wait SECONDS             let time pass
///   waittext TEXT [TIMEOUT]  wait until a visible label contains TEXT (quote a TEXT that
///                            ends in a number: "Level 5"); fails after TIMEOUT s (10)
///   waitnode NAME [TIMEOUT]  wait until a node of that name exists
///   screenshot FILE          write the current frame as a PNG file
///   key back                 press the back key
/// Time is the director's clock (the manual clock in headless runs). Each tap and key press
/// is followed by at least one frame.
class DriverScript {
public:
    /// Parses `text`; false on a mistake, described by getError() with its line.
    bool parse(const std::string& text);
    /// Reads and parses a file; false when it cannot be read or parsed.
    bool loadFile(const std::string& path);

    /// Runs the commands that are due; call once before each frame. True while the script
    /// still has work (it is waiting), false once it has finished or failed.
    bool update();
    [[nodiscard]] bool isFinished() const { return m_failed || m_next >= m_commands.size(); }
    [[nodiscard]] bool hasFailed() const { return m_failed; }
    [[nodiscard]] const std::string& getError() const { return m_error; }
    [[nodiscard]] std::size_t commandCount() const { return m_commands.size(); }

    static constexpr double kDefaultTimeout = 10.0;

private:
    enum class Kind { Tap, Wait, WaitText, WaitNode, Screenshot, KeyBack };
    struct Command {
        Kind kind = Kind::Wait;
        int line = 0;
        float x = 0, y = 0;
        double seconds = 0;
        std::string text;
    };
    bool fail(int line, const std::string& message);

    std::vector<Command> m_commands;
    std::size_t m_next = 0;
    double m_deadline = -1;
    bool m_failed = false;
    std::string m_error;
};

}  // namespace engine
