#pragma once

#include <string>

/// The texts shown for the servers' result codes and server states, through the text table.
class ErrorStringUtil {
public:
    /// Text of a server result code; "" for success (0) and every code without a text.
    static std::string getErrorString(int code);
    /// Text of a game server's state in the server list (every unknown state shares one).
    static std::string getServerStateStr(int state);
    /// Text of a training-ground result code; "" for a code without a text.
    static std::string getLianwuchangErrorStr(int code);
};
