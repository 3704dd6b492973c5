#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

namespace engine {

/// A small script that drives the running game frame by frame (the host's --script).
///
/// One command a line; blank lines and lines starting with "#" are ignored:
///   tap X Y                  touch and release at top-left design point (X, Y)
///   press X Y                touch down at (X, Y) and hold; release lifts it where it went
///   release                  down (a touch that outlives what the screen showed at its start)
///   drag X1 Y1 X2 Y2         touch at (X1, Y1), move to (X2, Y2) in five steps and release there
///   tapnode NAME [TIMEOUT]   wait until a visible node of that name exists, then tap its centre
///   taptext TEXT [TIMEOUT]   wait until a visible label contains TEXT, then tap its centre
///   wait SECONDS             let time pass
///   waittext TEXT [TIMEOUT]  wait until a visible label contains TEXT (quote a TEXT that
///                            ends in a number: "Level 5"); fails after TIMEOUT s (10)
///   waitnode NAME [TIMEOUT]  wait until a node of that name exists
///   waitlog TEXT [TIMEOUT]   wait until a log line containing TEXT has been written since the
///                            script started (each match is used up: a later waitlog looks
///                            only at lines after it)
///   screenshot FILE          write the current frame as a PNG file
///   key back                 press the back key
///   type TEXT                types TEXT into the input being edited (quotes keep outer spaces)
///   key return               ends the edit, as the return key does
///   key backspace            deletes the character before the cursor of the input being edited
/// Time is the director's clock (the manual clock in headless runs). Each tap and key press
/// is followed by at least one frame.
class DriverScript {
public:
    DriverScript() = default;
    ~DriverScript();
    DriverScript(const DriverScript&) = delete;
    DriverScript& operator=(const DriverScript&) = delete;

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
    enum class Kind {
        Tap,
        TapNode,
        TapText,
        Wait,
        WaitText,
        WaitNode,
        WaitLog,
        Screenshot,
        KeyBack,
        Type,
        KeyReturn,
        KeyBackspace,
        KeyTab,
        KeyBackTab,
        Press,
        Release,
        Drag
    };
    struct Command {
        Kind kind = Kind::Wait;
        int line = 0;
        float x = 0, y = 0;
        float toX = 0, toY = 0;  // the end of a drag
        double seconds = 0;
        std::string text;
    };
    // The commands that wait for something to show, then maybe tap it.
    struct Waiter {
        const char* verb;
        Kind kind;
        bool byName;
    };
    static const Waiter* waiterFor(const std::string& verb);
    /// A mistake in the script text: sets the error, returns false.
    bool fail(int line, const std::string& message);
    /// A failure while running: sets the error, logs it and stops the script.
    bool stop(int line, const std::string& message);
    void watchLog();
    bool logContains(const std::string& text);

    // Log lines arrive on any thread; waitlog reads them on the main one.
    struct LogWatch {
        std::mutex mutex;
        std::deque<std::string> lines;
    };
    static constexpr std::size_t kMaxWatchedLines = 4096;
    std::shared_ptr<LogWatch> m_log = std::make_shared<LogWatch>();
    int m_logListener = 0;

    std::vector<Command> m_commands;
    std::size_t m_next = 0;
    double m_deadline = -1;
    int m_held = -1;  // the touch a press holds down
    Point m_heldAt;
    bool m_failed = false;
    std::string m_error;
};

}  // namespace engine
