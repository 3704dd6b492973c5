#pragma once

#include <string>

#include "engine/base/Object.h"

class WQLayer;

namespace engine {
class Array;
}

/// What the mail windows need of the panel hub, which lives in another folder. The
/// composition code installs the functions; until one is installed its call does nothing
/// (logged), and a query answers null.
class MailLinks {
public:
    MailLinks() = delete;

    struct Hooks {
        void (*showUserMsg)(int kind) = nullptr;
        /// The reader of `msgId`, handed [kind, category, read flag, subtype] and the callback.
        void (*showMsgInfoView)(int msgId, engine::Array* data, engine::Object* target, engine::SelCallFuncO selector,
                                engine::Object* extra) = nullptr;
        void (*hideMsgInfoView)() = nullptr;
        void (*showDelMsgDlg)(int kind) = nullptr;
        void (*hideDelMsgDlg)() = nullptr;
        void (*cleanAllUI)() = nullptr;
        /// The duel screen offering a duel with `userId`.
        void (*showBiWu)(int userId) = nullptr;
        void (*showArena)() = nullptr;
        void (*showRewardList)(engine::Array* rows, const std::string& title) = nullptr;
        void (*hideRewardList)() = nullptr;
        /// The open mail panel, or null.
        WQLayer* (*mailPanel)() = nullptr;
        /// The cell of one gift reward (a `UserResourceData`), or null.
        WQLayer* (*giftCell)(engine::Object* reward) = nullptr;
    };

    static void install(const Hooks& hooks);
    [[nodiscard]] static const Hooks& installed();

    static void showUserMsg(int kind);
    static void showMsgInfoView(int msgId, engine::Array* data, engine::Object* target, engine::SelCallFuncO selector,
                                engine::Object* extra);
    static void hideMsgInfoView();
    static void showDelMsgDlg(int kind);
    static void hideDelMsgDlg();
    static void cleanAllUI();
    static void showBiWu(int userId);
    static void showArena();
    static void showRewardList(engine::Array* rows, const std::string& title);
    static void hideRewardList();
    [[nodiscard]] static WQLayer* mailPanel();
    [[nodiscard]] static WQLayer* giftCell(engine::Object* reward);
};
