/*
 * Turns a script file into a list of steps and runs them in order between frames. Runs of driver
 * lines become one driver script each, while each host command becomes a step of its own that
 * carries its data and line number. Running resumes at the same step on each call until that step
 * is done, so a waiting driver script holds back whatever follows it. Errors from parsing and
 * running share one message.
 */
#include "host/HostScript.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "host/ControlClient.h"
#include "host/DesktopHostBridge.h"
#include "host/FightPreview.h"

namespace {

// Dropping "\r" lets files with Windows line ends parse the same way. A line of blanks alone gives
// an empty string.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

bool HostScript::loadFile(const std::string& path) {
    std::string text;
    if (!engine::FileUtils::getInstance()->getFileData(path, text)) {
        m_error = "cannot read " + path;
        return false;
    }
    return parse(text);
}

bool HostScript::parse(const std::string& text) {
    m_steps.clear();
    m_next = 0;
    m_error.clear();
    m_failed = false;
    // Driver lines between host commands form one driver script each; earlier lines are kept
    // as blank ones so that its error messages name the file's own line numbers.
    std::string pending;
    std::string padding;
    bool pendingHasCommands = false;
    // Closes the driver lines gathered so far as one step. Blank and comment lines alone make no
    // step. It must run before a host command is added, or the command would overtake the driver
    // lines above it.
    auto flush = [&]() -> bool {
        if (!pendingHasCommands) return true;
        auto driver = std::make_unique<engine::DriverScript>();
        if (!driver->parse(pending)) {
            m_error = driver->getError();
            return false;
        }
        m_steps.push_back({std::move(driver), false, {}, {}, 0});
        pending = padding;
        pendingHasCommands = false;
        return true;
    };
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "answer") {
            std::string what, value, extra;
            words >> what >> value;
            // The link may be missing, which still sets uploadLink, to an empty text. A further
            // word fails this test and falls through to the error below.
            if (what == "upload" && !(words >> extra)) {
                if (!flush()) return false;
                Step step{nullptr, false, {}, {}, lineNo};
                step.uploadLink = value;
                m_steps.push_back(std::move(step));
                padding += "\n";
                pending = padding;
                continue;
            }
            if (what != "exit" || (value != "yes" && value != "no") || (words >> extra)) {
                m_error = "line " + std::to_string(lineNo) + ": answer takes exit yes|no or upload [LINK]";
                return false;
            }
            if (!flush()) return false;
            m_steps.push_back({nullptr, value == "yes", {}, {}, lineNo});
            padding += "\n";
            pending = padding;
            continue;
        }
        if (verb == "fight") {
            std::string kind, extra;
            words >> kind;
            if (!fight_preview::isKind(kind) || (words >> extra)) {
                m_error = "line " + std::to_string(lineNo) + ": fight takes normal|boss-won|boss-lost|arena";
                return false;
            }
            if (!flush()) return false;
            m_steps.push_back({nullptr, false, {}, kind, lineNo});
            padding += "\n";
            pending = padding;
            continue;
        }
        if (verb == "push") {
            std::string server, command, json;
            words >> server >> command;
            // Takes the rest of the line after the blanks, so the JSON may contain spaces. It is
            // only checked for being there, not for being valid.
            std::getline(words >> std::ws, json);
            if ((server != "game" && server != "chat") || command.empty() || json.empty()) {
                m_error = "line " + std::to_string(lineNo) + ": push takes game|chat COMMAND JSON";
                return false;
            }
            if (!flush()) return false;
            m_steps.push_back({nullptr, false, server + " " + command + " " + json, {}, lineNo});
            padding += "\n";
            pending = padding;
            continue;
        }
        // The driver script gets the untrimmed line; the trimmed copy only serves to find the verb
        // and to spot comments.
        pending += raw + "\n";
        padding += "\n";
        if (!line.empty() && line.front() != '#') pendingHasCommands = true;
    }
    return flush();
}

// Host commands finish within the call, so several in a row all run before one frame. A driver
// step returns true while it still has work and is asked again next time. On failure m_next stays
// on the failing step.
bool HostScript::update(DesktopHostBridge& host) {
    while (m_next < m_steps.size()) {
        Step& step = m_steps[m_next];
        // A step's kind is told by which field is filled. The exit answer is a plain bool with no
        // unset value, so it comes last, as what remains.
        if (!step.driver && !step.fightKind.empty()) {
            if (!fight_preview::start(step.fightKind)) {
                m_error = "line " + std::to_string(step.line) + ": fight: no game layers yet";
                m_failed = true;
                return false;
            }
            ++m_next;
            continue;
        }
        if (!step.driver && !step.pushLine.empty()) {
            if (!runPush(step)) {
                m_failed = true;
                return false;
            }
            ++m_next;
            continue;
        }
        if (!step.driver && step.uploadLink) {
            host.answerUpload(*step.uploadLink);
            ++m_next;
            continue;
        }
        if (!step.driver) {
            host.answerExit(step.answerExit);
            ++m_next;
            continue;
        }
        if (step.driver->update()) return true;
        if (step.driver->hasFailed()) {
            m_error = step.driver->getError();
            return false;
        }
        ++m_next;
    }
    return false;
}

bool HostScript::runPush(const Step& step) {
    const std::string where = "line " + std::to_string(step.line) + ": push: ";
    const int port = ControlClient::portFromEnvironment();
    if (port < 0) {
        m_error = where + "no control port (CARDRPG_STANDIN_CONTROL)";
        return false;
    }
    std::string answer, error;
    if (!ControlClient::exchange(port, step.pushLine, answer, error)) {
        m_error = where + error;
        return false;
    }
    // The reply must start with "ok " and a count other than 0. "ok 2" passes, "ok 0" means nobody
    // received the push, and any other reply becomes the error text itself.
    if (answer.rfind("ok ", 0) != 0 || answer == "ok 0") {
        m_error = where + (answer == "ok 0" ? "no client is logged in" : answer);
        return false;
    }
    engine::log("script: %s", (where + answer).c_str());
    return true;
}

// Host steps record their failure in m_failed. A driver's failure is read from the driver itself,
// which works because m_next still points at it.
bool HostScript::hasFailed() const {
    return m_failed || (m_next < m_steps.size() && m_steps[m_next].driver && m_steps[m_next].driver->hasFailed());
}
