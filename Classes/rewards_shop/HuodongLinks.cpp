#include "rewards_shop/HuodongLinks.h"

namespace {
HuodongLinks::Hooks s_hooks;
}  // namespace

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
