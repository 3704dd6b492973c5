/*
 * Turns a text script into a list of commands and plays it against the running game. parse must
 * succeed first; update is then called before each frame and works on from m_next until a command
 * needs a frame to pass. The waiting commands share m_deadline, which is negative while no wait is
 * under way, and m_held carries a touch from a press to its release. Log lines come in through a
 * listener that fills a locked buffer, which waitlog searches and uses up. A mistake in the text
 * ends parse, while a failure during play stops the script until the next parse.
 */
#include "engine/platform/DriverScript.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/event/IMEDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Frame times added up in floating point can land just short of a deadline; this tolerance, in
// seconds, saves waiting one frame too many.
constexpr double kSlack = 1e-6;

// The carriage return is in the set because getline leaves it at the end of lines written with CR
// LF.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole string has to be a number: "10" passes, "10s" does not, since strtod stops at the "s".
// The empty string is refused first because strtod would stop at its terminator and look
// successful. `out` is overwritten even when the result is false.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// "TEXT [TIMEOUT]": a trailing number is the time-out unless it is the whole argument;
// quotes keep a text that ends in a number whole.
bool splitTextAndTimeout(const std::string& rest, std::string& text, double& timeout) {
    timeout = DriverScript::kDefaultTimeout;
    text = trim(rest);
    // Quoted form: "Level 5" 3 gives the text Level 5 and a time-out of 3. A missing closing
    // quote, or something other than a number after it, is an error.
    if (!text.empty() && text.front() == '"') {
        const auto close = text.find('"', 1);
        if (close == std::string::npos) return false;
        const std::string after = trim(text.substr(close + 1));
        text = text.substr(1, close - 1);
        return after.empty() || parseNumber(after, timeout);
    }
    const auto space = text.find_last_of(" \t");
    if (space != std::string::npos) {
        // Parsed into a local so that a last word that is no number leaves the default time-out in
        // place. Start 5 becomes Start with 5 s, Start game stays whole with 10 s, and a lone 5
        // has no space and stays text.
        double value = 0;
        if (parseNumber(text.substr(space + 1), value)) {
            timeout = value;
            text = trim(text.substr(0, space));
        }
    }
    return !text.empty();
}

}  // namespace

// The listener holds a weak pointer, so it does not keep the buffer alive by itself. A line that
// arrives after the script is gone finds nothing to lock and is dropped; one that arrives earlier
// keeps the buffer alive until it is stored.
void DriverScript::watchLog() {
    std::weak_ptr<LogWatch> watch = m_log;
    m_logListener = addLogListener([watch](const std::string& line) {
        if (auto log = watch.lock()) {
            std::lock_guard<std::mutex> lock(log->mutex);
            log->lines.push_back(line);
            // Drops the oldest line beyond the limit, so a long run without a matching waitlog
            // cannot grow the buffer without end.
            if (log->lines.size() > kMaxWatchedLines) log->lines.pop_front();
        }
    });
}

DriverScript::~DriverScript() {
    // An id of 0 means that no listener was added.
    if (m_logListener) removeLogListener(m_logListener);
}

bool DriverScript::logContains(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_log->mutex);
    for (auto it = m_log->lines.begin(); it != m_log->lines.end(); ++it) {
        if (it->find(text) == std::string::npos) continue;
        // Erases the match and the lines before it. With A, B and C in the buffer, a search for B
        // leaves C, so a second search for A or B needs a new line.
        m_log->lines.erase(m_log->lines.begin(), it + 1);
        return true;
    }
    return false;
}

// Returns null for a verb that is not in the table, which lets parse go on to its other commands.
// The byName flag affects just the wording of the error message.
const DriverScript::Waiter* DriverScript::waiterFor(const std::string& verb) {
    static const Waiter waiters[] = {
        {"waittext", Kind::WaitText, false}, {"waitnode", Kind::WaitNode, true}, {"waitlog", Kind::WaitLog, false},
        {"taptext", Kind::TapText, false},   {"tapnode", Kind::TapNode, true},
    };
    for (const Waiter& w : waiters)
        if (verb == w.verb) return &w;
    return nullptr;
}

bool DriverScript::fail(int line, const std::string& message) {
    m_error = "line " + std::to_string(line) + ": " + message;
    return false;
}

// m_failed makes later update calls return false at once; parse clears it. The false result lets
// update return this call directly.
bool DriverScript::stop(int line, const std::string& message) {
    m_failed = true;
    fail(line, message);
    log("script: %s", m_error.c_str());
    return false;
}

bool DriverScript::loadFile(const std::string& path) {
    std::string text;
    if (!FileUtils::getInstance()->getFileData(path, text)) {
        m_error = "cannot read " + path;
        return false;
    }
    return parse(text);
}

// Starts from an empty list, so an object can be given another script. Parsing ends at the first
// mistake.
bool DriverScript::parse(const std::string& text) {
    m_commands.clear();
    m_next = 0;
    m_deadline = -1;
    m_failed = false;
    m_error.clear();
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the file.
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const auto space = line.find_first_of(" \t");
        const std::string verb = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : trim(line.substr(space));
        Command c;
        c.kind = Kind::Wait;
        c.line = lineNo;
        if (verb == "tap") {
            std::istringstream args(rest);
            std::string xs, ys, extra;
            double x = 0, y = 0;
            // The arguments are read as words so that parseNumber can refuse one such as 10px, and
            // a third word makes the command invalid.
            if (!(args >> xs >> ys) || (args >> extra) || !parseNumber(xs, x) || !parseNumber(ys, y))
                return fail(lineNo, "tap takes X Y");
            c.kind = Kind::Tap;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else if (verb == "press") {
            std::istringstream args(rest);
            std::string xs, ys, extra;
            double x = 0, y = 0;
            if (!(args >> xs >> ys) || (args >> extra) || !parseNumber(xs, x) || !parseNumber(ys, y))
                return fail(lineNo, "press takes X Y");
            c.kind = Kind::Press;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else if (verb == "drag") {
            std::istringstream args(rest);
            std::string x1, y1, x2, y2, extra;
            double from[2] = {0, 0}, to[2] = {0, 0};
            if (!(args >> x1 >> y1 >> x2 >> y2) || (args >> extra) || !parseNumber(x1, from[0]) ||
                !parseNumber(y1, from[1]) || !parseNumber(x2, to[0]) || !parseNumber(y2, to[1]))
                return fail(lineNo, "drag takes X1 Y1 X2 Y2");
            c.kind = Kind::Drag;
            c.x = static_cast<float>(from[0]);
            c.y = static_cast<float>(from[1]);
            c.toX = static_cast<float>(to[0]);
            c.toY = static_cast<float>(to[1]);
        } else if (verb == "release") {
            if (!rest.empty()) return fail(lineNo, "release takes nothing");
            c.kind = Kind::Release;
        } else if (verb == "wait") {
            if (!parseNumber(rest, c.seconds) || c.seconds < 0) return fail(lineNo, "wait takes SECONDS");
            c.kind = Kind::Wait;
        } else if (const Waiter* waiter = waiterFor(verb)) {
            if (!splitTextAndTimeout(rest, c.text, c.seconds) || c.seconds < 0)
                return fail(lineNo, verb + (waiter->byName ? " takes NAME [TIMEOUT]" : " takes TEXT [TIMEOUT]"));
            c.kind = waiter->kind;
        } else if (verb == "screenshot") {
            if (rest.empty()) return fail(lineNo, "screenshot takes FILE");
            c.kind = Kind::Screenshot;
            c.text = rest;
        } else if (verb == "key") {
            if (rest == "back")
                c.kind = Kind::KeyBack;
            else if (rest == "return")
                c.kind = Kind::KeyReturn;
            else if (rest == "tab")
                c.kind = Kind::KeyTab;
            else if (rest == "shift+tab")
                c.kind = Kind::KeyBackTab;
            else if (rest == "backspace")
                c.kind = Kind::KeyBackspace;
            else
                return fail(lineNo, "key takes back, return, tab, shift+tab or backspace");
        } else if (verb == "type") {
            // The rest of the line is already trimmed, so quotes are the way to type outer spaces.
            // The size check keeps a single quote character from being taken for both an opening
            // and a closing one.
            c.text = rest;
            if (c.text.size() >= 2 && c.text.front() == '"' && c.text.back() == '"')
                c.text = c.text.substr(1, c.text.size() - 2);
            if (c.text.empty()) return fail(lineNo, "type takes TEXT");
            c.kind = Kind::Type;
        } else {
            return fail(lineNo, "unknown command " + verb);
        }
        m_commands.push_back(c);
    }
    // Only a script that waits for log lines watches the log, from now on.
    const bool watches =
        std::any_of(m_commands.begin(), m_commands.end(), [](const Command& c) { return c.kind == Kind::WaitLog; });
    // The listener is added once and kept when another script is parsed.
    if (watches && !m_logListener) watchLog();
    return true;
}

// A command that sends input returns true right after it, so the game gets a frame to react before
// the next one. Waits that are over and screenshots carry on within the same call. A script that
// ends in a tap therefore returns true for the tap and false on the following call.
bool DriverScript::update() {
    if (m_failed) return false;
    const double now = Director::getInstance()->getClock()->now();
    while (m_next < m_commands.size()) {
        const Command& c = m_commands[m_next];
        switch (c.kind) {
            case Kind::Tap:
                SceneDriver::tapTopLeft(c.x, c.y);
                ++m_next;
                return true;
            case Kind::Press:
                if (m_held >= 0) return stop(c.line, "a press is already held");
                // Kept in design points, because release has no position of its own and lifts the
                // touch here.
                m_heldAt = SceneDriver::fromTopLeft(c.x, c.y);
                m_held = SceneDriver::beginTouch(m_heldAt);
                ++m_next;
                return true;
            case Kind::Drag:
                SceneDriver::drag(SceneDriver::fromTopLeft(c.x, c.y), SceneDriver::fromTopLeft(c.toX, c.toY));
                ++m_next;
                return true;
            case Kind::Release:
                if (m_held < 0) return stop(c.line, "no press to release");
                SceneDriver::endTouch(m_held, m_heldAt);
                m_held = -1;
                ++m_next;
                return true;
            case Kind::KeyBack:
                SceneDriver::pressBack();
                ++m_next;
                return true;
            case Kind::Type:
                // Typing into nothing means the script lost its way: stop rather than go on blind.
                if (!IMEDispatcher::getInstance()->getAttached()) return stop(c.line, "no input is being edited");
                IMEDispatcher::getInstance()->dispatchInsertText(c.text);
                ++m_next;
                return true;
            case Kind::KeyReturn:
                IMEDispatcher::getInstance()->dispatchReturn();
                ++m_next;
                return true;
            case Kind::KeyBackspace:
                IMEDispatcher::getInstance()->dispatchDeleteBackward();
                ++m_next;
                return true;
            case Kind::KeyTab:
            case Kind::KeyBackTab:
                IMEDispatcher::getInstance()->dispatchTab(c.kind == Kind::KeyBackTab);
                ++m_next;
                return true;
            case Kind::Screenshot:
                // A picture that cannot be written is logged, and the script goes on.
                if (!SceneDriver::saveScreenshot(c.text))
                    log("script: line %d: cannot write %s", c.line, c.text.c_str());
                ++m_next;
                continue;
            case Kind::Wait:
                // The deadline is set on the first visit and kept on later ones. With a manual
                // clock stepping 1/30 s, wait 1 lets 30 frames run; wait 0 passes in the same
                // call.
                if (m_deadline < 0) m_deadline = now + c.seconds;
                if (now + kSlack < m_deadline) return true;
                m_deadline = -1;
                ++m_next;
                continue;
            case Kind::WaitText:
            case Kind::WaitNode:
            case Kind::TapNode:
            case Kind::TapText:
            case Kind::WaitLog: {
                // Looked up again on each call, since the running scene may have been replaced
                // between frames. A found node is used within this call and not stored.
                Node* root = SceneDriver::root();
                Node* found = nullptr;
                bool logged = false;
                if (c.kind == Kind::WaitLog) {
                    logged = logContains(c.text);
                } else if (c.kind == Kind::WaitText || c.kind == Kind::TapText) {
                    found = SceneDriver::findLabel(root, c.text);
                } else if (c.kind == Kind::WaitNode) {
                    found = SceneDriver::findByName(root, c.text);
                } else {
                    // A tap needs a node that can be seen, so hidden nodes of the same name are
                    // passed over; waitnode searches by name through findByName instead.
                    found = SceneDriver::find(root,
                                              [&](Node* n) { return n->getName() == c.text && n->isVisibleInTree(); });
                }
                if (found || logged) {
                    // Reset here so that the next waiting command measures its own time.
                    m_deadline = -1;
                    ++m_next;
                    if (c.kind != Kind::TapNode && c.kind != Kind::TapText) continue;
                    SceneDriver::tapNode(found);
                    return true;
                }
                // Reached after a failed search, so the search also runs on the call that meets
                // the deadline, and a time-out of 0 still gets one try.
                if (m_deadline < 0) m_deadline = now + c.seconds;
                if (now + kSlack < m_deadline) return true;
                char seconds[32];
                // %g prints a time-out of 10 as 10, where std::to_string would give 10.000000.
                std::snprintf(seconds, sizeof seconds, "%g", c.seconds);
                const char* missing = c.kind == Kind::WaitLog                               ? "no log line with \""
                                      : c.kind == Kind::WaitText || c.kind == Kind::TapText ? "no text \""
                                                                                            : "no node \"";
                return stop(c.line, missing + c.text + "\" within " + seconds + " s");
            }
        }
    }
    return false;
}

}  // namespace engine
