/*
 * Runs the snatching of one book fragment: it lists the holders, opens a preview for the tapped
 * row and settles the fight through DuelScreen. The fragment given to create fixes the list
 * request, the tab text and the last two settle parameters. A tap arrives as a DUOJING event, the
 * base class takes over after openPreview, and onSettled shows the outcome and reloads the list.
 * Fragments won are counted and passed back when the player leaves.
 */
#include "pvp_social/DuoJingUI.h"

#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "data/SysBiWuJieGuo.h"
#include "data/SysBookInfo.h"
#include "data/UserBookPartData.h"
#include "data/UserBookpartInfo.h"
#include "data/UserData.h"
#include "data/UserRankInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "net/CommandNames.h"
#include "pvp_social/BiWuDengJiQuJianUI.h"
#include "pvp_social/BiWuShengLiUI.h"
#include "pvp_social/BiWuShiBaiUI.h"
#include "pvp_social/DuelLinks.h"
#include "pvp_social/DuelRules.h"
#include "pvp_social/DuoJingListItemUi.h"
#include "pvp_social/DuoJingListUI.h"
#include "pvp_social/DuoJingTagUI.h"
#include "ui/MainGuide.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {
constexpr int kGuideSnatch = 1513;
constexpr int kFragmentReward = 3;

struct EventDone {
    engine::Object* event;
    // The handler owns one reference to the event and gives it back on every return path.
    ~EventDone() {
        if (event) event->release();
    }
};

// An unknown book or a missing table gives an empty name.
std::string bookName(int bookId) {
    SysDataConfig::Table* books = SysDataConfig::sysbooks();
    const auto* row = books ? engine::as<SysBookInfo>(books->get(bookId)) : nullptr;
    return row ? row->getName() : "";
}
}  // namespace

DuoJingUI* DuoJingUI::create(UserBookpartInfo* fragment) {
    auto* screen = new DuoJingUI();
    // A null becomes an empty fragment, because the other methods read m_fragment without a check.
    screen->m_fragment.reset(fragment ? fragment : UserBookpartInfo::create());
    return finishCreate(screen);
}

void DuoJingUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    setName("DuoJingUI");
    // No sender is given, so rows that are built later are heard too.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&DuoJingUI::onDuoJing),
                                                           DuoJingListItemUi::DUOJING);
    showBackBar("label_bingshu");
    if (WQImage* strip = WQImage::create("tabtitle.png")) {
        strip->setxas3(0);
        strip->setyas3(204);
        addChild(strip);
    }
    addTopBar();
    // A space between the name and the number: "Iron Bell Canon 3" rather than "Iron Bell Canon3".
    m_tag = DuoJingTagUI::create(bookName(m_fragment->getBookId()) + " " + std::to_string(m_fragment->getPart() + 1));
    m_tag->setxas3(20);
    m_tag->setyas3(95 + 40 + 3);
    addChild(m_tag, 1);
    m_refresh = WQButton::create("btn_refresh_0.png");
    m_refresh->setName("refresh");
    m_refresh->setxas3(465);
    m_refresh->setyas3(136);
    m_refresh->addTargetWithActionForControlEvents(this, engine::controlSelector(&DuoJingUI::onRefresh),
                                                   engine::ControlEvent::kTouchUpInside);
    addChild(m_refresh, 2);
    m_caption = BiWuDengJiQuJianUI::create();
    m_caption->setxas3(0);
    // The tab starts at 138 and is 70 high, so with a gap of 10 the caption starts at 218; the
    // list follows at 273.
    m_caption->setyas3(138 + 70 + 10);
    addChild(m_caption, 1);
    m_list = DuoJingListUI::create();
    m_list->setxas3(0);
    m_list->setyas3(218 + 40 + 15);
    addChild(m_list, 1);
    reloadList();
}

void DuoJingUI::reloadList() {
    if (m_list) m_list->refreshList(m_fragment->getBookId(), m_fragment->getPart());
}

void DuoJingUI::onRefresh(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    reloadList();
}

const char* DuoJingUI::mode() const { return duel_rules::MODE_DUOJING; }

const char* DuoJingUI::settleCommand() const { return BiWuReq::DUOJING_JIESHU; }

// Appends the fragment to the base class's four values: [coins, experience, won flag, opponent id,
// book id, part].
engine::Array* DuoJingUI::settleParams(int result) const {
    engine::Array* params = estimateParams(result);
    params->add(engine::Integer::create(m_fragment->getBookId()));
    params->add(engine::Integer::create(m_fragment->getPart()));
    return params;
}

void DuoJingUI::onDuoJing(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    // Without inner energy the player gets the energy popup, and the current opponent is left as
    // it was.
    if (duel_rules::innerEnergy() <= 0) {
        showEnergyPopup();
        return;
    }
    const auto* posted = dynamic_cast<WQEvent*>(event);
    engine::Array* data = posted ? posted->getData() : nullptr;
    auto* record = data && data->count() > 0 ? engine::as<UserRankInfo>(data->objectAt(0)) : nullptr;
    if (!record) return;
    // Must come before openPreview, which opens nothing without an opponent. The screen retains
    // the record, so it outlives its row when the list is rebuilt.
    setOpponent(record);
    engine::Dictionary* extra = engine::Dictionary::create();
    extra->set("suipianname", engine::String::create(m_tag ? m_tag->getText() : ""));
    openPreview(extra);
}

void DuoJingUI::onSettled(const Settled& settled) {
    const SysBiWuJieGuo* estimate = getEstimate();
    const int winExp = estimate ? estimate->getWinExp() : 0;
    UserBookPartData* parts = GlobalData::user ? GlobalData::user->getUserBookPartData() : nullptr;
    // A fragment is added when the outcome is 1, the prize is an array and the player's part data
    // exists. A win without these shows the victory popup with 0 coins, and an outcome other than
    // 1 is shown as a defeat.
    if (settled.outcome == 1 && engine::as<engine::Array>(settled.prize) && parts) {
        UserBookpartInfo* won = UserBookpartInfo::create();
        won->loadFromPacket(settled.prize);
        parts->putNewBookPart(won);
        DuelLinks::showCardReward(kFragmentReward, won->getBookId(), 0, winExp, this,
                                  engine::callfuncO(&DuoJingUI::zhenRongHandler), nullptr, nullptr, nullptr, won);
        ++m_won;
    } else if (settled.outcome == 1) {
        showResult(BiWuShengLiUI::create(winExp, 0, mode()));
    } else {
        showResult(BiWuShiBaiUI::create(estimate ? estimate->getLoseExp() : 0, estimate ? estimate->getLoseCoins() : 0,
                                        mode()));
    }
    if (MainGuide* guide = MainGuide::current()) guide->SpecialDo(kGuideSnatch);
    if (settled.levelAfter > settled.levelBefore) DuelLinks::showLevelUp(settled.levelBefore, settled.levelAfter);
    reloadList();
}

// Two of the events open the report on the opponent; whatever the name, the popup is closed at the
// end, since the base class leaves that to this method.
void DuoJingUI::onResultAction(const std::string& name) {
    if (name == BiWuShengLiUI::ZAICIJINGONG || name == BiWuShiBaiUI::ZHANBAO)
        DuelLinks::showReport(getOpponent() ? getOpponent()->getInt(0) : 0, this);
    closeResult();
}

void DuoJingUI::zhenRongHandler(engine::Object* /*object*/) {
    DuelLinks::showReport(getOpponent() ? getOpponent()->getInt(0) : 0, nullptr);
}

void DuoJingUI::onBackBarClicked(engine::Object* object) {
    engine::RetainGuard keep(this);
    // The screen behind is told the part and how many fragments were won here. The popups are
    // closed and their observers dropped before the base class handles the click.
    if (WQLayer* back = getBackUI()) DuelLinks::refreshManuals(back, m_fragment->getPart(), m_won);
    closePreview();
    closeResult();
    FullScreenUI::onBackBarClicked(object);
}
