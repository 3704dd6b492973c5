#pragma once

#include <string>

class ReplyReader;

/// Result codes of the account server: element 0 of every account reply.
class PlatformRetCode {
public:
    PlatformRetCode() = delete;

    static constexpr int SUCCESS = 0;
    static constexpr int CREATE_FAILED = 1;
    static constexpr int SOCECT_ERROR = 2;
    static constexpr int BAD_REQUEST = 3;
    static constexpr int WRONG_PASSWD = 4;
    static constexpr int INVALID_PLATFORM = 5;
    static constexpr int DUPLICATE_USER = 6;
    static constexpr int INVALID_USERNAME = 7;
    static constexpr int INVALID_PASSWD = 8;
    static constexpr int USER_NOTLOGINED = 9;
    static constexpr int DUPLICATE_LOGIN = 10;
    static constexpr int CREATE_CHARFAILED = 11;
    static constexpr int NOT_OPENREGIST = 12;
    static constexpr int LOGIN_UNAME_ERROR = 13;
    static constexpr int REG_DUNPLICATE_USER = 14;
    static constexpr int CHANGE_PSD_TIYAN = 15;
    static constexpr int CHANGE_PSD_OLDPSD = 16;
    static constexpr int BIND_NO_TIYAN = 17;
    /// Followed by the server's own message text.
    static constexpr int SERVER_STATE_ERROR = 18;

    /// The text id of a refusal code; "tqd_134" for a code without a text of its own.
    [[nodiscard]] static const char* refusalTextId(int code);
    /// What a refused account reply floats: the server's own text after SERVER_STATE_ERROR
    /// (the generic refusal when it sent none), else the code's text.
    [[nodiscard]] static std::string refusalText(const ReplyReader& reply);
};
