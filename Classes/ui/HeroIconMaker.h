#pragma once

#include "ui/WQLayer.h"

class UserCardData;
class UserFormationUnit;

/// How a screen outside the card features makes the icon of a formation slot: the card
/// features' icon (`IconCardUI`) is installed here by the start-up code; until it is, no icon
/// is made.
class HeroIconMaker {
public:
    /// The notice an icon of the formation list posts when tapped (the icon's own name).
    static constexpr const char* DISPATCH_FORMATIONLISTUI = "dispatch_formationListUI";

    using Maker = WQLayer* (*)(UserCardData* cards, UserFormationUnit* unit, int cardKind, bool detail, int numberKind,
                               int frameStyle, int touchMode, float scale);
    static void setMaker(Maker maker) { s_maker = maker; }
    /// The icon, autoreleased; null while no maker is installed.
    [[nodiscard]] static WQLayer* make(UserCardData* cards, UserFormationUnit* unit, int cardKind, bool detail,
                                       int numberKind, int frameStyle, int touchMode, float scale) {
        return s_maker ? s_maker(cards, unit, cardKind, detail, numberKind, frameStyle, touchMode, scale) : nullptr;
    }

private:
    static inline Maker s_maker = nullptr;
};
