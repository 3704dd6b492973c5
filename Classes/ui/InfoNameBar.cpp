/*
 * Builds a name plate from pictures and a label, and for the hero kind adds a badge that can be
 * swapped alone. Children are added back to front, so the background comes first and the badge
 * last.
 */
#include "ui/InfoNameBar.h"

#include "data/GroupDefine.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

WQImage* addAt(WQLayer* layer, const std::string& frame, float x, float y) {
    WQImage* image = WQImage::create(frame);
    if (!image) return nullptr;
    image->setxas3(x);
    image->setyas3(y);
    layer->addChild(image);
    return image;
}

}  // namespace

InfoNameBar* InfoNameBar::create() { return finishCreate(new InfoNameBar()); }

void InfoNameBar::setInfo(int kind, const std::string& name, int group) {
    m_kind = kind;
    m_name = name;
    m_group = group;
    // A second call rebuilds: stacking plates would show both names over each other.
    removeAllChildren();
    // The badge went with the other children; a pointer kept here would make showBadge remove it
    // again.
    m_badge = nullptr;

    addAt(this, "infobar_bk.png", 0, 0);
    m_nameLabel = TextFieldManager::createCommonText(240, 30, name, TextFieldManager::DEFAULT_FONT, 20,
                                                     TextFieldManager::WHITE_TEXT_COLOR);
    m_nameLabel->setxas3(108);
    m_nameLabel->setyas3(17);
    addChild(m_nameLabel);
    if (m_kind == kHeroKind) {
        addAt(this, "groupbg.png", 10, 0);
        showBadge();
    }
}

void InfoNameBar::setGroup(int group) {
    m_group = group;
    // Other kinds just store the value, and their plate stays unchanged.
    if (m_kind == kHeroKind) showBadge();
}

void InfoNameBar::showBadge() {
    if (m_badge) removeChild(m_badge, true);
    // Null when the picture cannot be made, which the next call accepts as having no badge to
    // remove.
    m_badge = addAt(this, GroupDefine::getGroupText(m_group), 53, 13);
}
