#pragma once

#include <string>

namespace engine {
class Array;
class Object;
}  // namespace engine
class UserFormationUnit;
class WQLayer;

/// What the formation screens and the collection book ask of the panel hub, which lives in a
/// folder they may not include: the hub installs its functions while it exists. Until a
/// function is installed its call does nothing (logged).
class FormationRoutes {
public:
    FormationRoutes() = delete;

    struct Hooks {
        /// The position view of a formation (an open one refreshed), returning to `backLayer`.
        void (*showFormationView)(int formation, UserFormationUnit* unit, int position, WQLayer* backLayer) = nullptr;
        void (*hideFormationView)() = nullptr;
        /// Closes the card bag, the enhancement panel and the card detail.
        void (*hideCardScreens)() = nullptr;
        /// The card detail of `card` with the button actions `buttons`, returning to `backLayer`.
        void (*showCardDetail)(engine::Object* card, engine::Array* buttons, const std::string& tag, WQLayer* backLayer,
                               bool backButton) = nullptr;
        /// The enhancement panel on its level-up (false) or rebirth (true) view for a card.
        void (*showEnhancement)(bool rebirth, int userCardId, WQLayer* backLayer) = nullptr;
        void (*cleanAllUI)() = nullptr;
        /// The friendly duel against a player; `callingLayer` goes.
        void (*showBiWu)(int userId, WQLayer* callingLayer) = nullptr;
    };
    /// Installs the functions (a default Hooks{} uninstalls them all).
    static void install(const Hooks& hooks);
    [[nodiscard]] static const Hooks& installed();

    static void showFormationView(int formation, UserFormationUnit* unit, int position, WQLayer* backLayer);
    static void hideFormationView();
    static void hideCardScreens();
    static void showCardDetail(engine::Object* card, engine::Array* buttons, const std::string& tag, WQLayer* backLayer,
                               bool backButton);
    static void showEnhancement(bool rebirth, int userCardId, WQLayer* backLayer);
    static void cleanAllUI();
    static void showBiWu(int userId, WQLayer* callingLayer);
};
