/*
 * Passes the screens' requests on to functions that the panel hub installs, all held in one shared
 * set. Each call checks its own pointer, so a partly filled set works too. Requests to open
 * something log a line when their function is absent, while the hide calls and cleanAllUI skip
 * silently.
 */
#include "cards/FormationRoutes.h"

#include "engine/base/Log.h"

namespace {

FormationRoutes::Hooks s_hooks;

// The argument completes the sentence in the log, so it has to start with a verb.
void missing(const char* what) { engine::log("FormationRoutes: no panel hub to %s", what); }

}  // namespace

// Replaces the whole set: a pointer left null in the new one drops the function installed before.
void FormationRoutes::install(const Hooks& hooks) { s_hooks = hooks; }

const FormationRoutes::Hooks& FormationRoutes::installed() { return s_hooks; }

void FormationRoutes::showFormationView(int formation, UserFormationUnit* unit, int position, WQLayer* backLayer) {
    if (s_hooks.showFormationView)
        s_hooks.showFormationView(formation, unit, position, backLayer);
    else
        missing("show the formation view");
}

void FormationRoutes::hideFormationView() {
    if (s_hooks.hideFormationView) s_hooks.hideFormationView();
}

void FormationRoutes::hideCardScreens() {
    if (s_hooks.hideCardScreens) s_hooks.hideCardScreens();
}

void FormationRoutes::showCardDetail(engine::Object* card, engine::Array* buttons, const std::string& tag,
                                     WQLayer* backLayer, bool backButton) {
    if (s_hooks.showCardDetail)
        s_hooks.showCardDetail(card, buttons, tag, backLayer, backButton);
    else
        missing("show a card detail");
}

void FormationRoutes::showEnhancement(bool rebirth, int userCardId, WQLayer* backLayer) {
    if (s_hooks.showEnhancement)
        s_hooks.showEnhancement(rebirth, userCardId, backLayer);
    else
        missing("show the enhancement panel");
}

void FormationRoutes::cleanAllUI() {
    if (s_hooks.cleanAllUI) s_hooks.cleanAllUI();
}

void FormationRoutes::showBiWu(int userId, WQLayer* callingLayer) {
    if (s_hooks.showBiWu)
        s_hooks.showBiWu(userId, callingLayer);
    else
        missing("open the duel");
}
