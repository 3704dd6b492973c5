/*
 * Sizes, places and marks pictures for card widgets without keeping any state. showAt does the
 * placing, stretching a picture to a box and centring it there; scaleAt only works out the box.
 * The rim's state lives in the pointer the caller passes in.
 */
#include "cards/CardArt.h"

#include "data/SysCardInfo.h"
#include "data/UserCardInfo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "ui/UiGeometry.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQLayer.h"

namespace card_art {

std::string rarityFrame(int rareLevel) { return "hero_icon_bg_" + std::to_string(rareLevel); }

void showAt(engine::Node* picture, float x, float y, float w, float h) {
    if (!picture) return;
    const engine::Size& size = picture->getContentSize();
    // An empty picture would make the scales below divide by zero.
    if (size.width <= 0 || size.height <= 0) return;
    // The axes are scaled separately, so proportions may change: a 200 x 100 picture shown at 50 x
    // 50 gets 0.25 and 0.5.
    picture->setScaleX(w / size.width);
    picture->setScaleY(h / size.height);
    picture->setPosition(ui_geometry::centredPositionX(x, w), ui_geometry::centredPositionY(y, h));
}

void scaleAt(engine::Node* picture, float x, float y, float scale) {
    if (!picture) return;
    const engine::Size& size = picture->getContentSize();
    showAt(picture, x, y, size.width * scale, size.height * scale);
}

SysCardInfo* cardRow(const engine::Object* data) {
    if (auto* row = engine::as<SysCardInfo>(data)) return const_cast<SysCardInfo*>(row);
    if (const auto* card = engine::as<UserCardInfo>(data)) return card->getCardInfo();
    return nullptr;
}

void setSelectedRim(WQLayer* cell, WQImage*& rim, bool on) {
    if (!on) {
        if (rim) rim->removeFromParent();
        rim = nullptr;
        return;
    }
    if (rim || !cell) return;
    rim = WQImage::create("carframe_sel.png");
    if (!rim) return;
    rim->setxas3(-10);
    rim->setyas3(-10);
    cell->addChild(rim, -1);  // behind the cell: it shows as a rim round it
}

void fitOneLine(WQLabel* label, int size, int smallest, float width) {
    const auto tooLong = [label, width] {
        const engine::Label* text = label->getTextLabel();
        return text && (text->getLines().size() > 1 || (width > 0 && text->getTextSize().width > width));
    };
    if (!label) return;
    // The text is measured again after each step. From 24 down to 20 it tries 22 and then 20, and
    // text still too long stays at 20.
    for (int n = size; n > smallest && tooLong(); n -= 2) label->setfontSize(n - 2);
}

}  // namespace card_art
