/*
 * Lays the star pictures out once, each tagged with its index, so a later count only switches
 * their visibility.
 */
#include "cards/StarUI.h"

#include "ui/WQImage.h"

StarUI* StarUI::create() { return finishCreate(new StarUI()); }

void StarUI::wqviewinit() {
    for (int i = 0; i < kStars; ++i) {
        WQImage* star = WQImage::create("star.png");
        if (!star) continue;
        star->setxas3(0);
        star->setyas3(kStep * static_cast<float>(i));
        addChild(star, 0, i);
    }
}

// A count of 3 shows tags 0 to 2; 0 hides every star.
void StarUI::setstarcount(int n) {
    m_starCount = n;
    for (int i = 0; i < kStars; ++i)
        if (engine::Node* star = getChildAt(i)) star->setVisible(i < n);
}
