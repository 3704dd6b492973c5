/*
 * Shows a card as a large picture with name plate, level, experience bar, two value bars and
 * stars. wqviewinit() either draws an empty frame, when there is no card, or creates the parts
 * once and hands over to showCardInfo(), which can be called again to reuse them for another card.
 * That method tells by cast whether it got a formation slot, an owned card, a card row or a book
 * fragment, fills the parts accordingly, and ends in finishShow(), which positions what depends on
 * the content. The shift made by setLeft() is remembered and applied again there.
 */
#include "cards/ImgCardUI.h"

#include "cards/CardArt.h"
#include "cards/StarUI.h"
#include "core/TextManager.h"
#include "core/events/CardDetaiEvent.h"
#include "data/SysBookInfo.h"
#include "data/SysCardInfo.h"
#include "data/SysHeroInfo.h"
#include "data/UserBookpartInfo.h"
#include "data/UserCardInfo.h"
#include "data/UserFormationUnit.h"
#include "engine/base/Array.h"
#include "managers/SysDataConfig.h"
#include "ui/BattleNumberBar.h"
#include "ui/InfoNameBar.h"
#include "ui/ProgressBar.h"
#include "ui/RareLevelBackground.h"
#include "ui/TextFieldManager.h"
#include "ui/UiGeometry.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

constexpr float kNameBarWidth = 421;  // InfoNameBar::WIDTH
constexpr float kPictureX = 25;
constexpr float kPictureY = 115;
constexpr float kStarsX = 375;
constexpr float kStarsY = 75;
constexpr float kBar2Y = 115;
constexpr unsigned int kBarColour = 0xFEF1CE;
constexpr unsigned int kBarStroke = 0x2B1309;
constexpr int kPercentMode = 2;
constexpr int kPlainMode = 1;
constexpr int kNameSize = 20;  // the name plate's own size
constexpr int kSmallestNameSize = 12;

/// The faction shown on the name plate: a hero row's, else none.
int badgeOf(const SysCardInfo* row) {
    // Both the class and the card type 5 are checked, so a hero row of another type shows no
    // faction.
    const auto* hero = engine::as<SysHeroInfo>(row);
    return hero && hero->getCardtype() == 5 ? hero->getGroupid() : 0;
}

std::string plus(int value) { return "+" + std::to_string(value); }

}  // namespace

ImgCardUI* ImgCardUI::create(engine::Object* card, bool touchOn, engine::Object* /*cards*/, int rounds, bool animated) {
    auto* view = new ImgCardUI();
    // The view holds a reference of its own to the card; the destructor gives it back.
    engine::assignRetained(view->m_card, card);
    view->m_touchOn = touchOn;
    view->m_rounds = rounds;
    view->m_animated = animated;
    return finishCreate(view);
}

ImgCardUI::~ImgCardUI() { engine::safeRelease(m_card); }

std::string ImgCardUI::getFileUrl(int cardType) {
    switch (cardType) {
        case 5:
            return "hero";
        case 6:
            return "weapon";
        case 7:
            return "armor";
        case 8:
            return "horse";
        case 9:
            return "book";
        case 10:
            return "boookpart";
        default:
            return "";
    }
}

std::string ImgCardUI::picturePath(int cardType, const std::string& imageId) {
    // Type 5 with image id "12" gives "icon/hero/12.png". An unknown type has no folder name and
    // leaves an empty path segment.
    return "icon/" + getFileUrl(cardType) + "/" + imageId + ".png";
}

void ImgCardUI::wqviewinit() {
    m_nameBar = InfoNameBar::create();
    // Centres the bar on a width of 420; being one point wider, it starts at -0.5.
    m_nameBar->setxas3((420 - kNameBarWidth) / 2);
    m_nameBar->setyas3(0);
    addChild(m_nameBar, 2);

    // An empty view never gets its parts. showCardInfo(), setExp() and setLeft() notice this by a
    // null member and return, so a card cannot be put into it later.
    if (!m_card) {
        m_nameBar->setInfo(0, "", 0);
        m_emptyFrame = WQImage::create("cardframe_empty.png");
        if (m_emptyFrame) {
            m_emptyFrame->setxas3((430 - m_emptyFrame->getwidth()) / 2);
            // Centred in a height of 390 and then moved 60 down: a frame 300 high lands at 45 + 60
            // = 105.
            m_emptyFrame->setyas3((390 - m_emptyFrame->getheight()) / 2 + 60);
            addChild(m_emptyFrame);
            SetRealSize(m_emptyFrame->getContentSize());
        }
    } else {
        buildParts();
        showCardInfo(m_card, m_rounds, m_animated);
    }
    if (m_touchOn) addTargetWithActionForControlEvents(this, engine::callfuncO(&ImgCardUI::tapped));
}

// The z values fix the layering whatever the order of adding: burst 0, picture 1, experience bar
// 2, level circle, value bars and stars 3, level text 4. setPicture() must add its replacement at
// 1 to keep this.
void ImgCardUI::buildParts() {
    m_rarityBackground = RareLevelBackground::create();
    // Placed through setPosition() rather than the setxas3/setyas3 pair used for the other parts,
    // which is why setLeft() moves it with setPositionX().
    m_rarityBackground->setPosition(210, design_size::kHeight - 280);
    addChild(m_rarityBackground, 0);

    // An empty image holds the place until setPicture() replaces it, so m_picture is set from here
    // on.
    m_picture = WQImage::createEmpty();
    addChild(m_picture, 1);

    m_expBar = ProgressBar::create("uinfo_progressbar_yellow.png", "uinfo_progressbar_bg_1.png");
    m_expBar->setxas3(124);
    m_expBar->setyas3(413);
    addChild(m_expBar, 2);
    m_levelCircle = WQImage::create("round_red.png");
    if (m_levelCircle) {
        m_levelCircle->setxas3(90);
        m_levelCircle->setyas3(400);
        addChild(m_levelCircle, 3);
    }
    m_levelText = TextFieldManager::createEdgeYellowText(42, 42, "");
    m_levelText->setfontSize(24);
    m_levelText->setxas3(90);
    m_levelText->setyas3(400);
    addChild(m_levelText, 4);

    m_valueBar1 = BattleNumberBar::create();
    m_valueBar1->setxas3(0);
    m_valueBar1->setyas3(75);
    addChild(m_valueBar1, 3);
    m_valueBar2 = BattleNumberBar::create();
    m_valueBar2->setxas3(0);
    m_valueBar2->setyas3(kBar2Y);
    addChild(m_valueBar2, 3);

    m_stars = StarUI::create();
    m_stars->setxas3(kStarsX);
    m_stars->setyas3(kStarsY);
    addChild(m_stars, 3);
}

// Swaps the picture node for a new one. The new node has no place yet: finishShow() has to run
// afterwards to position it and take its size as the view's own.
void ImgCardUI::setPicture(const std::string& path) {
    m_picturePath = path;
    if (m_picture) m_picture->removeFromParent();
    m_picture = path.empty() ? nullptr : WQImage::create(path);
    // An empty path or a picture that cannot be created falls back to an empty image, because
    // finishShow() uses m_picture without a check.
    if (!m_picture) m_picture = WQImage::createEmpty();
    addChild(m_picture, 1);
}

void ImgCardUI::setRarity(int rareLevel) {
    // A card without its row has no rarity: no burst rather than a missing picture.
    m_rarityBackground->setVisible(rareLevel >= 1);
    if (rareLevel >= 1) m_rarityBackground->setRareLevel(rareLevel);
    m_stars->setstarcount(rareLevel);
}

void ImgCardUI::showCardInfo(engine::Object* card, int rounds, bool animated) {
    if (!m_valueBar1) return;  // an empty view has nothing to fill
    if (card != m_card) engine::assignRetained(m_card, card);
    // Stored before any bar is filled, since expOfCard() takes the rounds and the animation flag
    // from these members.
    m_rounds = rounds;
    m_animated = animated;
    // A reused view starts from empty bars: a card that sets one bar must not show the other
    // bar of the card before it.
    m_valueBar1->setData(0, kPlainMode, "0", "0");
    m_valueBar2->setData(0, kPlainMode, "0", "0");

    if (!card) {
        m_nameBar->setInfo(0, "", 0);
        return;
    }
    if (auto* unit = engine::as<UserFormationUnit>(card)) {
        const UserCardInfo* hero = unit->getHeroCard();
        const SysCardInfo* row = hero ? hero->getCardInfo() : nullptr;
        // A slot without a hero clears name, level, picture, rarity and experience itself, so
        // nothing of the previous card stays on a reused view.
        if (!hero || unit->getHeroUserCardId() <= 0) {
            m_nameBar->setInfo(0, "", 0);
            m_levelText->setString("");
            setPicture("");
            setRarity(0);
            m_expBar->refresh(0, 0);
        } else {
            m_nameBar->setInfo(hero->getCardType(), row ? row->getName() : "", badgeOf(row));
            setPicture(row ? picturePath(5, row->getImageid()) : "");
            m_levelText->setString(hero->getLevel());
            const int a = unit->getAttackLower(), b = unit->getAttackUpper();
            const int c = unit->getDefenceLower(), d = unit->getDefenceUpper();
            if (a == 0 && b == 0)
                m_valueBar1->setData(7, kPlainMode, "??", "");
            else
                m_valueBar1->setData(1, kPlainMode, a, b);
            if (c == 0 && d == 0)
                m_valueBar2->setData(8, kPlainMode, "??", "");
            else
                m_valueBar2->setData(2, kPlainMode, c, d);
            expOfCard(hero);
            setRarity(row ? row->getRarelevel() : 0);
        }
    } else if (auto* owned = engine::as<UserCardInfo>(card)) {
        const SysCardInfo* row = owned->getCardInfo();
        m_nameBar->setInfo(owned->getCardType(), row ? row->getName() : "", badgeOf(row));
        setPicture(row ? picturePath(owned->getCardType(), row->getImageid()) : "");
        m_levelText->setString(owned->getLevel());
        // The card type decides whether these four numbers are a range or bonuses.
        valueBarsOfCard(owned->getCardType(), owned->getAttackLower(), owned->getAttackUpper(),
                        owned->getDefenceLower(), owned->getDefenceUpper());
        expOfCard(owned);
        setRarity(row ? row->getRarelevel() : 0);
    } else if (auto* row = engine::as<SysCardInfo>(card)) {
        m_nameBar->setInfo(row->getCardtype(), row->getName(), badgeOf(row));
        setPicture(picturePath(row->getCardtype(), row->getImageid()));
        // A bare card row has no level of its own and is shown as level 1, matching the level 1
        // experience need that setExp() uses for it.
        m_levelText->setString("1");
        valueBarsOfCard(row->getCardtype(), row->getLowerAtkBase(), row->getUpperAtkBase(), row->getLowerDefBase(),
                        row->getUpperDefBase());
        setExp(row, rounds, animated);
        setRarity(row->getRarelevel());
    } else if (auto* part = engine::as<UserBookpartInfo>(card)) {
        // A fragment has no picture or rarity of its own here; both come from the book it belongs
        // to.
        const auto* book = engine::as<SysBookInfo>(SysDataConfig::getSysCardInfo(part->getBookId()));
        m_nameBar->setInfo(10,
                           book ? book->getName() + TextManager::getInstance()->getTextByTid("tqd_443") +
                                      std::to_string(part->getPart() + 1)
                                : "",
                           0);
        setPicture(book ? picturePath(10, book->getPartimageid()) : "");
        m_levelText->setString("1");
        // Without the book's row both bars keep the zero data set at the start.
        if (book)
            fragmentBars(book->getLowerAtkBase(), book->getUpperAtkBase(), book->getLowerDefBase(),
                         book->getUpperDefBase());
        setRarity(book ? book->getRarelevel() : 0);
    } else if (auto* partRow = engine::as<SysBookPartInfo>(card)) {
        const auto* book = engine::as<SysBookInfo>(SysDataConfig::getSysCardInfo(partRow->getBookId()));
        m_nameBar->setInfo(10, book ? book->getName() + std::to_string(partRow->getPart() + 1) : "", 0);
        setPicture(book ? picturePath(10, book->getPartimageid()) : "");
        m_levelText->setString("1");
        setRarity(book ? book->getRarelevel() : 0);
    }
    // Has to come last: it measures the new name and picture and looks at whether the first value
    // bar ended up visible.
    finishShow();
}

// Parameters a and b are the lower and upper attack values, c and d those of defence. Types 9 and
// 8 show them as signed bonuses, the other types as two plain ranges.
void ImgCardUI::valueBarsOfCard(int cardType, int a, int b, int c, int d) {
    if (cardType == 9) {
        // Stored in hundredths and cut to whole numbers: 1550 is shown as "+15". The first value
        // of a pair wins, and the second is used only when the first is below 1.
        if (a >= 1)
            m_valueBar1->setData(3, kPercentMode, plus(a / 100), "0");
        else if (b >= 1)
            m_valueBar1->setData(4, kPercentMode, "0", plus(b / 100));
        if (c >= 1)
            m_valueBar2->setData(5, kPercentMode, plus(c / 100), "0");
        else if (d >= 1)
            m_valueBar2->setData(6, kPercentMode, "0", plus(d / 100));
    } else if (cardType == 8) {
        // Unlike type 9, both values of a pair are tried on the same bar, so when both are at
        // least 1 the second call is the later one. The values are not divided.
        if (a >= 1) m_valueBar1->setData(3, kPlainMode, plus(a), "0");
        if (b >= 1) m_valueBar1->setData(4, kPlainMode, "0", plus(b));
        if (c >= 1) m_valueBar2->setData(5, kPlainMode, plus(c), "0");
        if (d >= 1) m_valueBar2->setData(6, kPlainMode, "0", plus(d));
    } else {
        m_valueBar1->setData(1, kPlainMode, a, b);
        m_valueBar2->setData(2, kPlainMode, c, d);
    }
}

// Uses the percent form of type 9, but with independent tests: if both values of a pair are at
// least 1, the upper one is set last.
void ImgCardUI::fragmentBars(int a, int b, int c, int d) {
    if (a >= 1) m_valueBar1->setData(3, kPercentMode, plus(a / 100), "0");
    if (b >= 1) m_valueBar1->setData(4, kPercentMode, "0", plus(b / 100));
    if (c >= 1) m_valueBar2->setData(5, kPercentMode, plus(c / 100), "0");
    if (d >= 1) m_valueBar2->setData(6, kPercentMode, "0", plus(d / 100));
}

void ImgCardUI::expOfCard(const UserCardInfo* card) {
    // The bar's maximum is the experience needed from the card's present level, so level and
    // experience must come from the same card.
    m_expBar->refresh(static_cast<float>(card->getExp()),
                      static_cast<float>(SysDataConfig::getCardNextNeedExp(card->getLevel())), nullptr, nullptr, 0.5f,
                      nullptr, m_animated, m_rounds);
}

// Updates the experience bar alone, without touching the other parts. An object that is neither an
// owned card nor a card row leaves the bar as it is.
void ImgCardUI::setExp(engine::Object* card, int rounds, bool animated) {
    if (!m_expBar) return;
    m_rounds = rounds;
    m_animated = animated;
    if (const auto* owned = engine::as<UserCardInfo>(card)) {
        expOfCard(owned);
    } else if (engine::as<SysCardInfo>(card)) {
        m_expBar->refresh(0, static_cast<float>(SysDataConfig::getCardNextNeedExp(1)), nullptr, nullptr, 0.5f, nullptr,
                          animated, rounds);
    }
}

void ImgCardUI::fitName() {
    // The plate holds one line: a long name (a manual's fragment) is written smaller rather
    // than wrapped and cut.
    WQLabel* label = m_nameBar->getNameLabel();
    const auto wrapped = [label] { return label->getTextLabel() && label->getTextLabel()->getLines().size() > 1; };
    // The lambda above dereferences the label, but it first runs in the loop below, after this
    // check.
    if (!label) return;
    // Steps down 18, 16, 14, 12 and stops as soon as the name fits one line. At 12 it ends even if
    // the name still wraps.
    for (int size = kNameSize; size > kSmallestNameSize && wrapped(); size -= 2) label->setfontSize(size - 2);
}

void ImgCardUI::finishShow() {
    fitName();
    // The picture node may be new, so its place is worked out from the constants and the shift:
    // 25, or 25 - 35 = -10 after setLeft().
    m_picture->setxas3(kPictureX - m_shift);
    m_picture->setyas3(kPictureY);
    SetRealSize(m_picture->getContentSize());
    // The stars move further than the other parts, 75 instead of 35, which puts them at 300. The
    // two numbers must match those in setLeft().
    m_stars->setxas3(kStarsX - (m_shift > 0 ? 75 : 0));
    m_stars->setyas3(kStarsY);
    // With the first bar hidden, the second moves up from y 115 to 70 to close the gap. The
    // qualified call asks the base node directly, bypassing an override of isVisible().
    if (!m_valueBar1->engine::Node::isVisible()) {
        m_valueBar2->setxas3(42);
        m_valueBar2->setyas3(70);
    } else {
        m_valueBar2->setxas3(0);
        m_valueBar2->setyas3(kBar2Y);
    }
    // The stroke keeps the bar's own width: the value widgets fix it for every bar.
    for (BattleNumberBar* bar : {m_valueBar1, m_valueBar2}) {
        bar->setFontColor(kBarColour);
        bar->setFontSize(22);
        bar->setFontFilter(kBarStroke);
    }
}

void ImgCardUI::setLeft() {
    // A shift already made blocks a second one, so repeated calls do not push the parts further
    // left. An empty view has no picture and returns too.
    if (!m_picture || m_shift > 0) return;
    m_shift = 35;
    m_picture->setxas3(m_picture->getxas3() - 35);
    m_rarityBackground->setPositionX(m_rarityBackground->getPositionX() - 35);
    if (m_levelCircle) m_levelCircle->setxas3(m_levelCircle->getxas3() - 35);
    m_levelText->setxas3(m_levelText->getxas3() - 35);
    m_expBar->setxas3(m_expBar->getxas3() - 35);
    m_stars->setxas3(m_stars->getxas3() - 75);
}

bool ImgCardUI::isPtInRange(const engine::Point& point) const {
    // The hit area follows what is drawn: the card's picture, or the empty frame when there is no
    // card.
    const WQImage* target = m_card ? m_picture : m_emptyFrame;
    return target && ui_geometry::inCentredBox(*target, point);
}

void ImgCardUI::onExit() {
    // Touch is switched off before the base class handles the exit.
    wqEnableTouch(false);
    WQLayer::onExit();
}

void ImgCardUI::tapped(engine::Object* /*sender*/) {
    // The event carries the object the view was given, which may be a slot, an owned card, a row
    // or a fragment, so receivers have to check its type.
    if (m_card)
        WQEvent::dispatchEvent(
            CardDetaiEvent::create(CardDetaiEvent::CARDDETAILIMAGE_CLICKED, engine::Array::createWith({m_card})));
    else
        WQEvent::dispatchEvent(WQEvent::create(CLICK_EMPTY, engine::Array::create()));
}
