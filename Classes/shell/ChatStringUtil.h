#pragma once

#include <string>

/// The texts of the chat's error codes, from the chat server and from the send checks.
class ChatStringUtil {
public:
    ChatStringUtil() = delete;

    /// The text of chat error `code`; "" for a code without one.
    [[nodiscard]] static std::string getErrorMessage(int code);
    /// Lets the chat sends of the network layer show these texts.
    static void installErrorTexts();
};
