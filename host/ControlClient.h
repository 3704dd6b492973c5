#pragma once

#include <string>

/// The host side of the stand-in servers' control port (127.0.0.1 only): one line out, one
/// answer line back.
class ControlClient {
public:
    /// The port from CARDRPG_STANDIN_CONTROL, or -1 when it is not set to a port.
    [[nodiscard]] static int portFromEnvironment();
    /// Sends `line` and waits up to `timeoutMs` for the answer line; false with `error` set
    /// when the port cannot be reached or does not answer.
    static bool exchange(int port, const std::string& line, std::string& answer, std::string& error,
                         int timeoutMs = 3000);
};
