/*
 * Forwards the calls of the mail windows to function pointers held in one table that the whole
 * program shares. Installing replaces the table as a whole, so a hook left null in the new table
 * is unset from then on, even if an earlier table had it. A command without its hook logs a line
 * and returns. The two queries answer null instead, and of these only the gift cell logs.
 */
#include "pvp_social/MailLinks.h"

#include "engine/base/Log.h"

namespace {
MailLinks::Hooks g_hooks;

// Returns void, so a command can log and leave in a single return statement.
void missing(const char* what) { engine::log("MailLinks: nothing installed for %s", what); }
}  // namespace

void MailLinks::install(const Hooks& hooks) { g_hooks = hooks; }

const MailLinks::Hooks& MailLinks::installed() { return g_hooks; }

void MailLinks::showUserMsg(int kind) {
    if (!g_hooks.showUserMsg) return missing("the mail panel");
    g_hooks.showUserMsg(kind);
}

void MailLinks::showMsgInfoView(int msgId, engine::Array* data, engine::Object* target, engine::SelCallFuncO selector,
                                engine::Object* extra) {
    if (!g_hooks.showMsgInfoView) return missing("the reader");
    g_hooks.showMsgInfoView(msgId, data, target, selector, extra);
}

void MailLinks::hideMsgInfoView() {
    if (!g_hooks.hideMsgInfoView) return missing("closing the reader");
    g_hooks.hideMsgInfoView();
}

void MailLinks::showDelMsgDlg(int kind) {
    if (!g_hooks.showDelMsgDlg) return missing("the delete box");
    g_hooks.showDelMsgDlg(kind);
}

void MailLinks::hideDelMsgDlg() {
    if (!g_hooks.hideDelMsgDlg) return missing("closing the delete box");
    g_hooks.hideDelMsgDlg();
}

void MailLinks::cleanAllUI() {
    if (!g_hooks.cleanAllUI) return missing("closing the panels");
    g_hooks.cleanAllUI();
}

void MailLinks::showBiWu(int userId) {
    if (!g_hooks.showBiWu) return missing("the duel screen");
    g_hooks.showBiWu(userId);
}

void MailLinks::showArena() {
    if (!g_hooks.showArena) return missing("the arena");
    g_hooks.showArena();
}

void MailLinks::showRewardList(engine::Array* rows, const std::string& title) {
    if (!g_hooks.showRewardList) return missing("the reward list");
    g_hooks.showRewardList(rows, title);
}

void MailLinks::hideRewardList() {
    if (!g_hooks.hideRewardList) return missing("closing the reward list");
    g_hooks.hideRewardList();
}

// Stays silent without a hook, since null is also the normal answer while no panel is open.
WQLayer* MailLinks::mailPanel() { return g_hooks.mailPanel ? g_hooks.mailPanel() : nullptr; }

WQLayer* MailLinks::giftCell(engine::Object* reward) {
    if (!g_hooks.giftCell) {
        missing("a gift cell");
        return nullptr;
    }
    return g_hooks.giftCell(reward);
}
