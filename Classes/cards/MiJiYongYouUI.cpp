/*
 * Shows one manual with a badge telling how many copies the player owns, and posts the manual's id
 * when tapped. The number is counted from the player's card list at set-up and again on each
 * refresh(), so changes to that list show only after a call.
 */
#include "cards/MiJiYongYouUI.h"

#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "data/SysBookInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

MiJiYongYouUI::MiJiYongYouUI(SysBookInfo* book) : BaseCardSlot(book) {
    engine::assignRetained(m_book, book);
    m_bookId = book ? book->getId() : 0;
}

MiJiYongYouUI* MiJiYongYouUI::create(SysBookInfo* book) { return finishCreate(new MiJiYongYouUI(book)); }

MiJiYongYouUI::~MiJiYongYouUI() { engine::safeRelease(m_book); }

// Takes the list for the book's card type and counts the records with its id: 14009, 14010, 14009
// gives 2 for book 14009. No user data, book or list gives 0.
int MiJiYongYouUI::ownedCount(const SysBookInfo* book) {
    const UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    const engine::Array* list = book && cards ? cards->get_CardlistByType(book->getCardtype()) : nullptr;
    if (!list) return 0;
    int owned = 0;
    for (engine::Object* element : *list)
        if (const auto* card = engine::as<UserCardInfo>(element); card && card->getCardId() == book->getId()) ++owned;
    return owned;
}

void MiJiYongYouUI::wqviewinit() {
    BaseCardSlot::wqviewinit();
    m_count = ownedCount(m_book);
    // A manual without copies starts with no badge; the first refresh() then builds it.
    if (m_count > 0) showCount();
}

void MiJiYongYouUI::showCount() {
    // The label doubles as the sign that the badge is built, so later calls change only the text.
    if (!m_countLabel) {
        if (WQImage* badge = WQImage::create("bingshu_count.png")) {
            badge->setxas3(63);
            badge->setyas3(-5);
            addChild(badge, 2);
        }
        m_countLabel = TextFieldManager::createEdgeYellowText(40, 20, "");
        m_countLabel->setxas3(70);
        m_countLabel->setyas3(5);
        addChild(m_countLabel, 3);
    }
    m_countLabel->setString(std::to_string(m_count));
}

void MiJiYongYouUI::refresh() {
    m_count = ownedCount(m_book);
    showCount();
}

void MiJiYongYouUI::onTapped(engine::Object* /*sender*/) {
    // Sends the id, not the book; MiJiUI looks the row up again.
    WQEvent::dispatchEvent(
        WQEvent::create(CLICK_YONGYOU, engine::Array::createWith({engine::Integer::create(m_bookId)})));
}
