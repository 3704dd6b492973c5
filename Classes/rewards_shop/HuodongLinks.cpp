/*
 * Passes the event pages' requests on through one static table of function pointers, so the pages
 * need not know the hub; a null pointer turns its call into nothing.
 */
#include "rewards_shop/HuodongLinks.h"

namespace {
HuodongLinks::Hooks s_hooks;
}  // namespace

// Replaces the whole table: an entry null in `hooks` drops one installed earlier.
void HuodongLinks::install(const Hooks& hooks) { s_hooks = hooks; }

void HuodongLinks::showRewardList(engine::Array* rows, const std::string& title) {
    if (s_hooks.showRewardList) s_hooks.showRewardList(rows, title);
}

void HuodongLinks::hideRewardList() {
    if (s_hooks.hideRewardList) s_hooks.hideRewardList();
}

void HuodongLinks::showToolBar() {
    if (s_hooks.showToolBar) s_hooks.showToolBar();
}

void HuodongLinks::showShop() {
    if (s_hooks.showShop) s_hooks.showShop();
}

void HuodongLinks::showCardDetail(engine::Object* card, engine::Array* buttons) {
    if (s_hooks.showCardDetail) s_hooks.showCardDetail(card, buttons);
}
