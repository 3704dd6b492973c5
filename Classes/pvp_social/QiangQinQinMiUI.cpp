/*
 * Runs the couple's intimacy panel and the popup that confirms an interaction. Start-up is a
 * chain: wqviewinit loads the sprite sheet, onSheet asks the server for the couple, and onData
 * stores the record, builds the widgets and sets m_built. A tap on an interaction changes nothing
 * by itself; it posts the expected cost and gains, which the popup shows and passes on when
 * confirmed. The server replies then reach updateHuDong or updateHunJie, which write the new
 * values into the shared couple record and redraw the labels from it.
 */
#include "pvp_social/QiangQinQinMiUI.h"

#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/SysHunJieLevelInfo.h"
#include "data/SysQinMiHuDongInfo.h"
#include "data/SysXiaLvLevelInfo.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserXiaLvListDataInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/scene/SpriteFrameCache.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/DuelRequests.h"
#include "pvp_social/IntimacyRules.h"
#include "ui/ImageSlot.h"
#include "ui/MainDialog.h"
#include "ui/ProgressBar.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
// Couple elements.
constexpr std::size_t kHusband = 0;
// These are positions in the couple record as the server packs it, with gaps where this panel
// reads nothing. A shifted number would show another field without an error.
constexpr std::size_t kWife = 1;
// Luck, the stones and today's count change after an interaction; updateHuDong writes them back
// under these same positions so the show methods can read them again.
constexpr std::size_t kLuck = 2;
constexpr std::size_t kStones = 4;
constexpr std::size_t kRing = 5;
constexpr std::size_t kToday = 6;
constexpr std::size_t kHusbandName = 7;
constexpr std::size_t kHusbandIcon = 9;
constexpr std::size_t kWifeName = 11;
constexpr std::size_t kWifeIcon = 13;
constexpr std::size_t kHusbandPortrait = 16;
constexpr std::size_t kWifePortrait = 17;

constexpr engine::Color3B kNameColour{71, 33, 52};
constexpr engine::Color3B kStoneColour{255, 253, 217};
constexpr engine::Color3B kGreen{34, 194, 67};
constexpr engine::Color3B kLevelColour{255, 163, 236};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr float kBarX = 236;
constexpr float kBarY = 400;
constexpr float kColumnTitleY = 547;
// 547 + 38 = 585, the top of the first button in both columns.
constexpr float kButtonTop = kColumnTitleY + 38;
// Items of the right column are aligned to this edge by subtracting their own width.
constexpr float kRightColumnEdge = design_size::kWidth - 80;

// The sheet frame of a button and the id of its text. That text is also the key for the rules
// lookups, so the wording has to match the interaction table.
struct InteractionButton {
    const char* frame;
    const char* tid;
};
// The order is the index used for m_buttons and m_names: entries 0 to 2 form the left column, 3 to
// 5 the right one.
constexpr InteractionButton kButtons[] = {
    {"btn_tianyanmiyu_0.png", "tqd_637"}, {"btn_wushanyunyu_0.png", "tqd_638"},  {"btn_yuanyangyu_0.png", "tqd_639"},
    {"btn_guicuoban_0.png", "tqd_641"},   {"btn_dangniuzuoma_0.png", "tqd_642"}, {"btn_pibiandila_0.png", "tqd_643"},
};
// The fixed price marks beside the second and third left-column buttons.
constexpr const char* kPriceMarks[] = {"", "20", "100"};

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

void post(const std::string& name, engine::Array* data) { WQEvent::dispatchEvent(WQEvent::create(name, data)); }

WQLabel* label(float w, float h, const std::string& value, int size, engine::Color3B colour,
               engine::TextHAlignment align = engine::TextHAlignment::Left) {
    WQLabel* l = TextFieldManager::createCommonText(w, h, value, TextFieldManager::DEFAULT_FONT, size, colour);
    l->sethAlign(align);
    l->setvAlign(engine::TextVAlignment::Center);
    return l;
}

// Positions a node, adds it and returns it with its concrete type, so creation and placement fit
// in one expression. A null node is passed through and nothing is added, which makes a missing
// image harmless here.
template <class Node>
Node* place(WQLayer* owner, Node* node, float x, float y, int z = 1) {
    if (!node) return nullptr;
    node->setxas3(x);
    node->setyas3(y);
    owner->addChild(node, z);
    return node;
}

std::string ringImageOf(int grade) {
    // Grade 3 gives "ring_3.png"; outside 1 to 5 the name is empty, which showRing takes as no
    // picture.
    return grade >= 1 && grade <= 5 ? "ring_" + std::to_string(grade) + ".png" : std::string();
}

/// The reward record at `i` of a reply applied to the player.
void applyReward(const ReplyReader& reply, std::size_t i) {
    // Without a loaded user there is nobody to credit, so the record is dropped. Callers check
    // that element `i` is an array first.
    if (!GlobalData::user) return;
    UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
    change->loadFromPack(reply.at(i));
    GlobalData::user->giveReward(change);
}
}  // namespace

QiangQinQinMiUI* QiangQinQinMiUI::create() { return finishCreate(new QiangQinQinMiUI()); }

QiangQinQinMiUI::~QiangQinQinMiUI() {
    // Gives back the reference from wqviewinit when the panel goes away before the sheet arrived.
    engine::safeRelease(m_loader);
    // The sheet goes with the last panel holding it; sprites showing its frames keep their
    // texture, only new lookups stop finding the frames.
    if (m_holdsSheet && --s_sheetUsers == 0)
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(ResLoader::pathForGroup(SHEET_GROUP));
}

// Only starts the loading. Widgets need frames from the sheet, so they are made later in build.
void QiangQinQinMiUI::wqviewinit() {
    setName("QiangQinQinMiUI");
    m_loader = ResLoader::create();
    // The extra reference keeps the loader alive until it calls back; onSheet gives it up.
    m_loader->retain();
    // Marks that this panel is counted, so the destructor lowers the count only if it was raised.
    // With two panels the count is 2; closing one leaves 1 and the sheet stays, closing the second
    // gives 0 and removes it.
    m_holdsSheet = true;
    ++s_sheetUsers;
    m_loader->load(SHEET_GROUP, this, engine::callfuncO(&QiangQinQinMiUI::onSheet));
}

// The panel can leave before build has run, so each pointer is checked before its handler is
// removed.
void QiangQinQinMiUI::onExit() {
    for (WQButton* button : m_buttons)
        if (button)
            button->removeTargetWithActionForControlEvents(
                this, engine::controlSelector(&QiangQinQinMiUI::onInteraction), engine::ControlEvent::kTouchUpInside);
    if (m_levelButton)
        m_levelButton->removeTargetWithActionForControlEvents(
            this, engine::controlSelector(&QiangQinQinMiUI::onLevelButton), engine::ControlEvent::kTouchUpInside);
    if (m_forgeButton)
        m_forgeButton->removeTargetWithActionForControlEvents(
            this, engine::controlSelector(&QiangQinQinMiUI::onForgeButton), engine::ControlEvent::kTouchUpInside);
    for (ImageSlot* head : {m_wifeHead, m_husbandHead})
        if (head) head->removeTargetWithActionForControlEvents();
    WQLayer::onExit();
}

void QiangQinQinMiUI::onSheet(engine::Object* /*path*/) {
    engine::RetainGuard keep(this);
    // The loader has done its work. The couple is requested only now, so that build can't run
    // before the frames are there.
    engine::safeRelease(m_loader);
    duel_rules::send(QiangQinReq::GET_XIALV_QINMI_DATA, engine::Array::create(), this,
                     engine::callfuncO(&QiangQinQinMiUI::onData));
}

void QiangQinQinMiUI::onData(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_XIALV_QINMI_DATA);
    if (!reply.hasArray(0)) {
        engine::log("intimacy: %s reply without the couple, nothing shown", QiangQinReq::GET_XIALV_QINMI_DATA);
        return;
    }
    // Building twice would add a second set of widgets over the first and overwrite the pointers
    // to it.
    if (m_built) {
        engine::log("intimacy: a second couple reply is ignored");
        return;
    }
    UserXiaLvListDataInfo* couple = UserXiaLvListDataInfo::create();
    couple->loadFromPack(reply.at(0));
    m_couple.reset(couple);
    // The level follows from luck and the next level from the current one, so this order matters.
    // The current level may be null when the luck reaches none.
    m_current.reset(intimacy::levelOf(couple->getInt(kLuck)));
    m_next.reset(intimacy::nextLevelOf(m_current.get()));
    build();
    // Set after build and before DATA_INIT, so a listener that calls back into the panel finds it
    // complete.
    m_built = true;
    post(DATA_INIT, engine::Array::create());
}

// Creates the widgets with empty changing labels and then fills them through the show methods,
// which the reply handlers use again later.
void QiangQinQinMiUI::build() {
    const UserXiaLvListDataInfo* c = m_couple.get();
    m_levelButton = WQButton::create("btn_fuqilv.png");
    m_levelButton->setName("fuqilv");
    m_levelButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinQinMiUI::onLevelButton),
                                                       engine::ControlEvent::kTouchUpInside);
    place(this, m_levelButton, 284, 468, 3);

    place(this, WQImage::create("qinmi_kuang.png"), 0, 209, 0);
    place(this, WQImage::create("hero_icon_bg_back.png"), 223, 270);
    place(this, WQImage::create("hero_icon_bg_back.png"), 334, 270);
    // The icon number picks the file, so 12 gives "hero_h_12.png"; the portrait text travels along
    // as the slot's third argument.
    m_wifeHead =
        ImageSlot::create("hero_h_" + std::to_string(c->getInt(kWifeIcon)) + ".png", 0, c->getText(kWifePortrait));
    m_husbandHead = ImageSlot::create("hero_h_" + std::to_string(c->getInt(kHusbandIcon)) + ".png", 0,
                                      c->getText(kHusbandPortrait));
    // A slot may be null, here and in onExit; place accepts that too, so one missing head does not
    // stop the panel.
    for (ImageSlot* head : {m_wifeHead, m_husbandHead})
        if (head) head->addTargetWithActionForControlEvents(this, engine::callfuncO(&QiangQinQinMiUI::onHead));
    place(this, m_wifeHead, 223, 270, 2);
    place(this, m_husbandHead, 334, 270, 2);

    // The wife's name is right-aligned in a box ending at 315 and the husband's left-aligned from
    // 333, so the two names meet around the middle.
    place(this, label(300, 35, text("tqd_647") + c->getText(kWifeName), 20, kNameColour, engine::TextHAlignment::Right),
          15, 237);
    place(this, label(300, 35, text("tqd_648") + c->getText(kHusbandName), 20, kNameColour), 333, 237);

    m_stones = place(this, label(50, 30, "", 22, kStoneColour, engine::TextHAlignment::Right), 141 - 20, 378, 2);
    m_bonus = place(this, label(120, 30, "", 22, kGreen), 91, 448, 2);
    // What the two numbers are: the board's own words in the finished art.
    place(this, label(105, 30, text("qq_heart_stones"), 18, kNameColour), 15, 378, 2);
    place(this, label(75, 30, text("qq_bonus"), 18, kNameColour), 15, 448, 2);

    WQLabel* left = label(0, 0, text("tqd_649"), 24, kWhite);
    TextFieldManager::initTextStyle(left, "subpaneltitle");
    place(this, left, 83, kColumnTitleY, 2);
    m_count = place(this, label(design_size::kWidth, 35, "", 24, kWhite, engine::TextHAlignment::Center), 0,
                    kColumnTitleY, 2);
    WQLabel* right = label(0, 0, text("tqd_650"), 24, kWhite);
    TextFieldManager::initTextStyle(right, "subpaneltitle");
    // Measured after initTextStyle, because the style can change the text's width.
    place(this, right, kRightColumnEdge - right->getContentSize().width, kColumnTitleY, 2);
    buildInteractions();

    place(this, WQImage::create("xin.png"), 191, 371, 1);
    // Same spot as the heart picture but one layer higher, so the number is drawn on top of it.
    m_levelNumber = place(this, label(60, 54, "", 20, kWhite, engine::TextHAlignment::Center), 191, 371, 2);
    m_levelName = place(this, label(240, 35, "", 28, kLevelColour), 264, 427, 2);

    m_luckBar = ProgressBar::create("fuqilv_bar.png", "fuqilv_bar_bg.png");
    place(this, m_luckBar, kBarX, kBarY, 1);
    // Placed from the bar's corner: 236 + 9 = 245 across and 400 - 5 - 22 = 373 down, which moves
    // along if the bar is moved.
    m_luck = place(this, label(240, 22, "", 18, kWhite), kBarX + 9, kBarY - 5 - 22, 2);

    m_ringName = place(this, label(190, 48, "", 20, kWhite, engine::TextHAlignment::Center), 445, 372, 2);
    m_attack = place(this, label(70, 25, "", 22, kGreen), 480, 426, 2);
    m_defence = place(this, label(70, 25, "", 22, kGreen), 480, 451, 2);
    m_forgeButton = WQButton::create("btn_dazao.png");
    m_forgeButton->setName("dazao");
    m_forgeButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinQinMiUI::onForgeButton),
                                                       engine::ControlEvent::kTouchUpInside);
    place(this, m_forgeButton, 540, 431, 3);

    // From here on values are filled in. The show methods use the labels, the bar and the forge
    // button unchecked, so they must come after their creation.
    m_stones->setString(std::to_string(c->getInt(kStones)));
    showLevel();
    showLuck();
    showRing();
    showCount();
}

void QiangQinQinMiUI::buildInteractions() {
    // Each column keeps its own running position, since button heights may differ.
    float y[2] = {kButtonTop, kButtonTop};
    for (std::size_t i = 0; i < kInteractions; ++i) {
        const std::size_t column = i < 3 ? 0 : 1;
        WQButton* button = WQButton::create(kButtons[i].frame);
        button->setName(std::string("hudong_") + std::to_string(i));
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinQinMiUI::onInteraction),
                                                    engine::ControlEvent::kTouchUpInside);
        // Left buttons start at 83; right ones end at the shared edge, so differing widths still
        // line up.
        const float x = column == 0 ? 83 : kRightColumnEdge - button->getwidth();
        place(this, button, x, y[column], 3);
        m_buttons[i] = button;
        m_names[i] = text(kButtons[i].tid);
        // kPriceMarks has three entries, for the left column only. The column test comes first and
        // keeps indices 3 to 5 from reading past its end; the empty first entry means no mark.
        if (column == 0 && kPriceMarks[i][0] != '\0') {
            const float markX = x + button->getwidth() + 12;
            // Centres the 36-high mark on the button: a button 60 high moves it down by 12.
            const float markY = y[column] + (button->getheight() - 36) / 2;
            place(this, WQImage::create("yuanbao_icon.png"), markX, markY, 2);
            place(this, label(50, 36, kPriceMarks[i], 20, kStoneColour), markX + 38, markY, 2);
        }
        // The next button starts 2 before the end of this one. With a height of 60 the tops are
        // 585, 643 and 701.
        y[column] += button->getheight() - 2;
    }
    WQLabel* between = label(0, 0, text("tqd_651"), 24, kWhite);
    TextFieldManager::initTextStyle(between, "poptitle");
    place(this, between, (design_size::kWidth - between->getContentSize().width) / 2, kButtonTop + 20 - 10, 2);
}

// A null level is a normal state: it shows level 0, the no-level text and a bonus of +0%.
void QiangQinQinMiUI::showLevel() {
    const SysXiaLvLevelInfo* current = m_current.get();
    m_levelNumber->setString(std::to_string(current ? current->getLevel() : 0));
    m_levelName->setString(current ? current->getName() : text("qq_no_level"));
    m_bonus->setString("+" + std::to_string(current ? intimacy::additionPercent(current->getAddition()) : 0) + "%");
}

void QiangQinQinMiUI::showLuck() {
    const int luck = m_couple->getInt(kLuck);
    // With no next level the target is 0. Luck 120 with the next level at 200 reads "120/200".
    const int target = m_next ? m_next->getLuckValue() : 0;
    m_luck->setString(std::to_string(luck) + "/" + std::to_string(target));
    m_luckBar->refresh(static_cast<float>(luck), static_cast<float>(target), nullptr, nullptr, 0.5f);
    // Keeps the player's own data in step with the luck shown here.
    if (GlobalData::user) GlobalData::user->setPartnerLuck(luck);
}

void QiangQinQinMiUI::showRing() {
    const SysHunJieLevelInfo* ring = intimacy::ringRow(m_couple->getInt(kRing));
    // The old picture is removed and its pointer cleared first; otherwise the pictures would pile
    // up with each forging, or the pointer would outlive its node.
    if (m_ringImage) m_ringImage->removeFromParentAndCleanup(true);
    m_ringImage = nullptr;
    // A ring level the table lacks shows no ring line and offers no forging.
    m_ringName->setString(ring ? ring->getName() + text("qq_ring_stage") + std::to_string(ring->getJieshu()) +
                                     text("qq_ring_stage_end")
                               : std::string());
    m_attack->setString(ring ? "+" + std::to_string(ring->getGongji()) : std::string());
    m_defence->setString(ring ? "+" + std::to_string(ring->getFangyu()) : std::string());
    m_forgeButton->setVisible(ring != nullptr);
    // A known ring with a grade outside 1 to 5 still shows its name and values, just without a
    // picture.
    const std::string image = ring ? ringImageOf(ring->getPinzhi()) : std::string();
    if (!image.empty()) m_ringImage = place(this, WQImage::create(image), 495, 312, 2);
}

void QiangQinQinMiUI::showCount() {
    m_count->setString(std::to_string(m_couple->getInt(kToday)) + "/" + std::to_string(intimacy::kDailyInteractions));
}

WQButton* QiangQinQinMiUI::getInteractionButton(std::size_t index) const {
    return index < kInteractions ? m_buttons[index] : nullptr;
}

const std::string& QiangQinQinMiUI::getInteractionName(std::size_t index) const {
    // The method returns a reference, so the empty answer for a bad index must outlive the call;
    // hence the static.
    static const std::string none;
    return index < kInteractions ? m_names[index] : none;
}

// The six buttons share this handler, and the index is found by comparing the sender. An unknown
// sender does nothing.
void QiangQinQinMiUI::onInteraction(engine::Object* sender, engine::ControlEvents /*event*/) {
    for (std::size_t i = 0; i < kInteractions; ++i)
        if (m_buttons[i] == sender) interact(i);
}

void QiangQinQinMiUI::interact(std::size_t index) {
    engine::RetainGuard keep(this);
    // Names and the couple record exist only after build, so earlier calls and indices out of
    // range are ignored.
    if (!m_built || index >= kInteractions) return;
    const std::string& name = m_names[index];
    // The row is looked up by the displayed name; a name the table lacks ends the tap silently.
    const SysQinMiHuDongInfo* row = intimacy::interactionRow(name);
    if (!row) return;
    // No level yet counts as level 0 when the gains are worked out.
    const int level = m_current ? m_current->getLevel() : 0;
    const intimacy::Gains g = intimacy::gainsOf(*row, intimacy::kindOf(name), level);
    const UserXiaLvListDataInfo* c = m_couple.get();
    auto box = [](int v) { return engine::Integer::create(v); };
    // The ten elements stand in the same order as the parameters of QiangQinQinMiTiShiUI::create:
    // three texts, five amounts, then the husband's and wife's ids. Change both together.
    post(QINMI, engine::Array::createWith(
                    {engine::String::create(name), engine::String::create(c->getText(kHusbandName)),
                     engine::String::create(c->getText(kWifeName)), box(g.cost), box(g.luck), box(g.heartStones),
                     box(g.experience), box(g.coins), box(c->getInt(kHusband)), box(c->getInt(kWife))}));
}

void QiangQinQinMiUI::onLevelButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    post(LEVELBTNCLICK, engine::Array::create());
}

void QiangQinQinMiUI::onForgeButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    // Asks for the forging by passing the couple along; the ring shown changes only when
    // updateHunJie gets the reply.
    if (m_couple) post(DAZAO, engine::Array::createWith({m_couple.get()}));
}

void QiangQinQinMiUI::onHead(engine::Object* sender) {
    if (!m_couple) return;
    // The wife's slot gives her id, and another sender gives the husband's.
    const int player = sender == m_wifeHead ? m_couple->getInt(kWife) : m_couple->getInt(kHusband);
    WQLayer* screen = nullptr;
    // Walks up to the root without stopping at a match, so the outermost node of that name is
    // used. The screen stays null if there is none or if it is not a WQLayer.
    for (engine::Node* n = getParent(); n; n = n->getParent())
        if (n->getName() == "QiangQinUI") screen = dynamic_cast<WQLayer*>(n);
    if (MainDialog* dialogs = MainDialog::current())
        dialogs->showZhujiaoInfoDlgUI(player, nullptr, nullptr, nullptr, screen);
}

void QiangQinQinMiUI::updateHuDong(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::QINMI_HUDONG);
    if (!reply.hasInt(0)) {
        engine::log("intimacy: %s reply without a code, nothing changed", QiangQinReq::QINMI_HUDONG);
        return;
    }
    const int code = reply.intAt(0);
    // Two refusals have their own message; other non-zero codes end here without one, and nothing
    // is changed.
    if (code == intimacy::kNoIngots) RootServices::floatingMsg(text("tqd_147"));
    if (code == intimacy::kNoInteractionsLeft) RootServices::floatingMsg(text("tqd_646"));
    if (code != 0) return;
    // The whole reply is checked before the first change, so an incomplete one can't credit a
    // reward and then leave the labels behind. Elements: 1 and 5 rewards, 2 stones, 3 luck, 4
    // experience, 6 today's count.
    if (!m_built || !reply.hasArray(1) || !reply.hasInt(2) || !reply.hasInt(3) || !reply.hasArray(4) ||
        !reply.hasArray(5) || !reply.hasInt(6)) {
        engine::log("intimacy: %s reply lacks what a success carries, nothing changed", QiangQinReq::QINMI_HUDONG);
        return;
    }
    applyReward(reply, 1);
    const int luck = reply.intAt(3);
    // Stones and luck arrive as new totals and replace the old values; adding them would count
    // twice.
    m_couple->setInt(kStones, reply.intAt(2));
    m_couple->setInt(kLuck, luck);
    m_stones->setString(std::to_string(m_couple->getInt(kStones)));
    // Equal luck keeps the labels; above it, the level is found again and the next row is the
    // one after it, however many levels the luck passed.
    if (m_next && m_next->getLuckValue() < luck) {
        m_current.reset(intimacy::levelOf(luck));
        m_next.reset(intimacy::nextLevelOf(m_current.get()));
        showLevel();
    }
    // Runs after m_next may have moved, because the target shown comes from it.
    showLuck();
    if (GlobalData::user) {
        GlobalData::user->loadZhujiaoExpInfo(reply.at(4));
        applyReward(reply, 5);
    }
    m_couple->setInt(kToday, reply.intAt(6));
    showCount();
}

void QiangQinQinMiUI::updateHunJie(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::DAZAO_HUNJIE);
    // A reply without the couple record means the forging failed; the player gets a message and
    // the record stays as it was.
    if (!reply.hasArray(0)) {
        RootServices::floatingMsg(text("tqd_645"));
        return;
    }
    if (!m_built) return;
    // Reloads the existing record in place, so the stones and the ring below are read from the new
    // data.
    m_couple->loadFromPack(reply.at(0));
    m_stones->setString(std::to_string(m_couple->getInt(kStones)));
    // The ring level is also copied into the player's data, as showLuck does for the luck.
    if (GlobalData::user) GlobalData::user->setRingLevel(m_couple->getInt(kRing));
    showRing();
}

// --- confirm popup -------------------------------------------------------------------------------

QiangQinQinMiTiShiUI* QiangQinQinMiTiShiUI::create(const std::string& name, const std::string& husband,
                                                   const std::string& wife, int cost, int luck, int heartStones,
                                                   int experience, int coins, int husbandId, int wifeId) {
    // The fields are set before finishCreate because wqviewinit builds its texts from them.
    auto* popup = new QiangQinQinMiTiShiUI();
    popup->m_name = name;
    popup->m_husband = husband;
    popup->m_wife = wife;
    popup->m_cost = cost;
    popup->m_luck = luck;
    popup->m_heartStones = heartStones;
    popup->m_experience = experience;
    popup->m_coins = coins;
    popup->m_husbandId = husbandId;
    popup->m_wifeId = wifeId;
    popup->initType(0, true);
    return finishCreate(popup);
}

void QiangQinQinMiTiShiUI::wqviewinit() {
    setTitle(text("tqd_631"));
    // The kind decides whether two more lines follow, one per partner, and which picture goes with
    // them. Another kind shows just the cost, luck and stones.
    const intimacy::InteractionKind kind = intimacy::kindOf(m_name);
    std::string lines[5];
    // The amount is printed even when it is 0; the text after it differs between a paid and a free
    // interaction.
    lines[0] = text("tqd_633") + m_name + text("tqd_634") + std::to_string(m_cost) + " " +
               text(m_cost != 0 ? "tqd_31" : "tqd_632");
    lines[1] = text("tqd_635") + std::to_string(m_luck);
    lines[2] = text("tqd_636") + std::to_string(m_heartStones);
    const char* picture = nullptr;
    if (kind == intimacy::InteractionKind::Experience) {
        lines[3] = m_husband + text("tqd_640") + std::to_string(m_experience);
        lines[4] = m_wife + text("tqd_640") + std::to_string(m_experience);
        picture = "anfu.png";
    } else if (kind == intimacy::InteractionKind::Coins) {
        lines[3] = m_husband + text("tqd_644") + std::to_string(m_coins);
        lines[4] = m_wife + text("tqd_644") + std::to_string(m_coins);
        picture = "qifu.png";
    }
    float y = 424;
    // `lines` has five strings, so m_lines must not be longer. Without a picture the last two are
    // empty and the loop stops at 3: lines at 424, 454 and 484, otherwise on to 544.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i >= 3 && !picture) break;
        m_lines[i] = place(
            this,
            label(500, 30, lines[i], 20, TextFieldManager::DEFAULT_BLACK_TEXT_COLOR, engine::TextHAlignment::Center),
            (design_size::kWidth - 500) / 2, y, 2);
        y += 30;
    }
    m_picture = picture ? WQImage::create(picture) : nullptr;
    if (m_picture) place(this, m_picture, (design_size::kWidth - m_picture->getwidth()) / 2, 146, 1);
    m_ok = WQButton::create("btn_queding_0.png");
    m_ok->setName("queding");
    m_close = WQButton::create("btn_close_0.png");
    m_close->setName("guanbi");
    // Both buttons share one handler, which tells them apart by the sender.
    for (WQButton* b : {m_ok, m_close})
        b->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinQinMiTiShiUI::onButton),
                                               engine::ControlEvent::kTouchUpInside);
    place(this, m_ok, getLeftButtonX(), getBottomButtonPosY(), 3);
    place(this, m_close, getRightButtonX(), getBottomButtonPosY(), 3);
}

void QiangQinQinMiTiShiUI::onExit() {
    for (WQButton* b : {m_ok, m_close})
        if (b)
            b->removeTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinQinMiTiShiUI::onButton),
                                                      engine::ControlEvent::kTouchUpInside);
    PopUI::onExit();
}

void QiangQinQinMiTiShiUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // A listener may remove the popup during the dispatch; the guard holds it until the method
    // ends.
    engine::RetainGuard keep(this);
    if (sender != m_ok) {
        post(CLOSE, engine::Array::create());
        return;
    }
    engine::Dictionary* values = engine::Dictionary::create();
    // The confirmed amounts and both player ids go out under these keys, so a listener must read
    // the same spellings. They are the numbers shown in the popup, not worked out again.
    const std::pair<const char*, int> entries[] = {
        {"xiaohaozhi", m_cost},   {"yuanfenshuzhi", m_luck}, {"xinshizhi", m_heartStones}, {"jingyanzhi", m_experience},
        {"tongqianzhi", m_coins}, {"fuuid", m_husbandId},    {"qiuid", m_wifeId},
    };
    for (const auto& [key, value] : entries) values->set(std::string(key), engine::Integer::create(value));
    post(QUEDING, engine::Array::createWith({values}));
}

// Leaving by the back path sends the same event and empty array as the close button, so listeners
// need one case for both.
void QiangQinQinMiTiShiUI::returnHandler() { post(CLOSE, engine::Array::create()); }
