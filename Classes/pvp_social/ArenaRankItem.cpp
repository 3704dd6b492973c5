/*
 * Builds one row of the opponent list and turns taps on it into events. initControls compares the
 * opponent with the player's own record, fixes whether the row challenges or views, and creates
 * the lines and the button; the head follows once its sheet is loaded. Taps go through post, which
 * sends the rank and player id and leaves the action to whoever listens, so the row itself starts
 * no fight.
 */
#include "pvp_social/ArenaRankItem.h"

#include <string>

#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "data/ArenaDefine.h"
#include "data/PlayerInfo.h"
#include "data/UserArenaRankInfo.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "pvp_social/ArenaText.h"
#include "pvp_social/ArenaUI.h"
#include "ui/ImageSlot.h"
#include "ui/List.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

using arena_text::text;

ArenaRankItem* ArenaRankItem::create() { return finishCreate(new ArenaRankItem()); }

// A lower number is a better rank. With an own rank of 50 and a window of 10, ranks 40 to 49 can
// be challenged, while 39 is too far and 50 is not above the player. An own rank of 0 rules out
// every rank from 0 up.
bool ArenaRankItem::isChallengeable(int ownRank, int rank) {
    if (rank >= ownRank) return false;
    // Widened before subtracting: ranks come from the server.
    return static_cast<long long>(ownRank) - rank <= ArenaDefine::getPrevRange(ownRank);
}

void ArenaRankItem::initControls(ArenaOpponentInfo* opponent) {
    m_opponent.reset(opponent);
    removeAllChildrenWithCleanup(true);
    // The children just removed must not be reached through these pointers, and a null m_head is
    // also what lets onHeadSheet build a head for the new opponent.
    m_button = nullptr;
    m_head = nullptr;
    if (!opponent) return;
    createBG(WIDTH, HEIGHT);
    if (WQImage* plate = WQImage::create("diban_moji.png")) {
        plate->setxas3(140);
        plate->setyas3(25);
        addChild(plate);
    }
    m_rankLine = arena_text::label(360, 30, text("tqd_409") + std::to_string(opponent->getRank()), 24,
                                   TextFieldManager::WHITE_TEXT_COLOR, 155, 40);
    addChild(m_rankLine, 1);
    m_nameLine =
        arena_text::label(360, 30, opponent->getName() + " (" + std::to_string(opponent->getInt3()) + text("tqd_206"),
                          24, TextFieldManager::BLACK_TEXT_COLOR, 155, 80);
    addChild(m_nameLine, 1);
    m_powerLine = arena_text::label(360, 30, text("tqd_410") + std::to_string(opponent->getInt7()), 24,
                                    TextFieldManager::BLACK_TEXT_COLOR, 155, 120);
    addChild(m_powerLine, 1);

    const UserArenaRankInfo* record = GlobalData::user ? GlobalData::user->getUserArenaRankInfo() : nullptr;
    const int ownId = GlobalData::user ? GlobalData::user->getUserId() : 0;
    // Decided once, when the row is built; picture, name and event all follow this flag. After the
    // player's rank changes the row needs initControls again. Without a record the row can only
    // view.
    m_challengeable = record && isChallengeable(record->getRank(), opponent->getRank());
    m_button = WQButton::create(m_challengeable ? "btn_tiaozhan_0.png" : "btn_chakan_blue_0.png");
    m_button->setName(m_challengeable ? "tiaozhan_" + std::to_string(opponent->getRank())
                                      : "chakan_" + std::to_string(opponent->getRank()));
    // Keeps 20 free at the right edge and centres the button vertically: one of 120 by 60 lands at
    // x 460, y 55.
    m_button->setxas3(static_cast<float>(WIDTH) - 20 - m_button->getwidth());
    m_button->setyas3((static_cast<float>(HEIGHT) - m_button->getheight()) / 2);
    // The player's own row has its button disabled, since he can neither challenge nor view
    // himself with it.
    m_button->setEnable(opponent->getPlayerId() != ownId);
    m_button->setOnlyWhereShown(true);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ArenaRankItem::onButton),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button, 1);

    ResLoader::create()->load("heroicon", this, engine::callfuncO(&ArenaRankItem::onHeadSheet));
}

void ArenaRankItem::onHeadSheet(engine::Object* /*path*/) {
    // Building the row twice asks for the sheet twice; the first answer makes the head for the
    // current opponent and a later one stops here instead of adding a second.
    if (!m_opponent || m_head) return;
    // Another player's own picture goes to the image as sent: its rules decide what is fetched
    // or read (web pictures over http and https only, no absolute or ".." path).
    m_head =
        ImageSlot::create("hero_h_" + std::to_string(m_opponent->getPortraitId()), 0, m_opponent->getCustomPortrait());
    m_head->setName("head_" + std::to_string(m_opponent->getRank()));
    m_head->setxas3(30);
    m_head->setyas3(30);
    if (WQImage* frame = m_head->getFrame())
        frame->addTargetWithActionForControlEvents(this, engine::callfuncO(&ArenaRankItem::onHead));
    addChild(m_head, 1);
}

void ArenaRankItem::post(const char* name) const {
    if (!m_opponent) return;
    WQEvent::dispatchEvent(
        WQEvent::create(name, engine::Array::createWith({engine::Integer::create(m_opponent->getRank()),
                                                         engine::Integer::create(m_opponent->getPlayerId())})));
}

void ArenaRankItem::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // A listener may rebuild the list while the event is being dispatched, so the row is held
    // until the handler ends.
    engine::RetainGuard keep(this);
    post(m_challengeable ? ArenaUI::ARENA_UI_CHALLENGE : ArenaUI::ARENA_UI_CHECK);
}

void ArenaRankItem::onHead(engine::Object* /*sender*/) {
    engine::RetainGuard keep(this);
    // A head scrolled out of the list's view lies under the panel beside it: not a tap on it.
    if (m_head && m_head->getFrame()) {
        // The middle of the frame decides: a head 100 high with 60 of it scrolled away has its
        // centre hidden, so the tap is dropped although a strip still shows.
        const engine::Size size = m_head->getFrame()->getContentSize();
        const engine::Point centre = m_head->getFrame()->convertToWorldSpace({size.width / 2, size.height / 2});
        if (!List::isPointShown(m_head->getFrame(), centre)) return;
    }
    // The head views the opponent even on a row whose button challenges.
    post(ArenaUI::ARENA_UI_CHECK);
}
