/*
 * Draws a text as a row of digit pictures. A change of text, or the end of the sheet's loading,
 * goes through the same full rebuild, so the stored style and text alone decide what is shown.
 */
#include "ui/ArtNumberLabel.h"

#include "core/TextManager.h"
#include "ui/ResLoader.h"
#include "ui/WQImage.h"

ArtNumberLabel* ArtNumberLabel::create() { return finishCreate(new ArtNumberLabel()); }

void ArtNumberLabel::_init(const std::string& style, const std::string& text) {
    m_style = style;
    m_text = text;
    build();
}

void ArtNumberLabel::setText(const std::string& text) {
    m_text = text;
    build();
}

void ArtNumberLabel::loadResTexture() {
    ResLoader::create()->load(RES_GROUP, this, engine::callfuncO(&ArtNumberLabel::onResLoaded));
}

void ArtNumberLabel::onResLoaded(engine::Object* /*path*/) { build(); }

void ArtNumberLabel::build() {
    removeAllChildren();

    const std::string round = TextManager::getInstance()->getTextByTid("tqd_243");
    // The empty check keeps a missing translation from matching an empty number.
    if (!round.empty() && m_text == round) {
        if (WQImage* picture = WQImage::create(m_style + "_huihe.png")) {
            picture->setxas3(-picture->getwidth() / 2);
            picture->setyas3(0);
            addChild(picture);
        }
        return;
    }

    // x is the centre of the next picture: with digits 20 wide, the first spans -10 to 10 and the
    // second 10 to 30.
    float x = 0;
    for (const char c : m_text) {
        const std::string frame = ArtNumUtils::getArtNumImgUrl(m_style, c);
        if (frame.empty()) continue;
        WQImage* picture = WQImage::create(frame);
        if (!picture) continue;
        picture->setxas3(x - picture->getwidth() / 2);
        picture->setyas3(0);
        addChild(picture);
        x += picture->getwidth();
    }
}
