/*
 * Draws one manual of the top bar with a caption such as "3-6", parts held and parts needed. The
 * needed number is copied from the book at construction, while refresh() counts the held ones anew
 * each time.
 */
#include "cards/MiJiTopBarCardSlotUI.h"

#include "cards/MiJiCommon.h"
#include "data/SysBookInfo.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

MiJiTopBarCardSlotUI::MiJiTopBarCardSlotUI(SysBookInfo* book) : BaseCardSlot(book) {
    // The slot's own reference, given back in the destructor; refresh() needs the book for as long
    // as the slot lives.
    engine::assignRetained(m_book, book);
    m_bookId = book ? book->getId() : 0;
    m_partNumber = book ? book->getPartnumber() : 0;
}

MiJiTopBarCardSlotUI* MiJiTopBarCardSlotUI::create(SysBookInfo* book) {
    return finishCreate(new MiJiTopBarCardSlotUI(book));
}

MiJiTopBarCardSlotUI::~MiJiTopBarCardSlotUI() { engine::safeRelease(m_book); }

void MiJiTopBarCardSlotUI::wqviewinit() {
    BaseCardSlot::wqviewinit();
    if (WQImage* plate = WQImage::create("yongyoubingshubg.png")) {
        plate->setxas3(0);
        plate->setyas3(60);
        addChild(plate, 1);
    }
    m_countLabel = TextFieldManager::createCommonText(60, 30, "", TextFieldManager::DEFAULT_FONT, 18,
                                                      TextFieldManager::WHITE_TEXT_COLOR);
    TextFieldManager::initTextStyle(m_countLabel, "subpanelhighlight");
    m_countLabel->setxas3(19);
    m_countLabel->setyas3(67);
    addChild(m_countLabel, 2);
    refresh();
}

void MiJiTopBarCardSlotUI::refresh() {
    // The label exists only once wqviewinit() has run, so an earlier call does nothing.
    if (m_countLabel)
        m_countLabel->setString(std::to_string(miji::partsHeld(m_book)) + "-" + std::to_string(m_partNumber));
}
