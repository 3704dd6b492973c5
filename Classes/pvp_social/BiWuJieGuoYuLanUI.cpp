/*
 * Builds the popup shown before a fight and turns its buttons into events. The opponent, mode and
 * optional extra arrive through the factory and are held for the popup's life. From the first two
 * the view obtains one estimate object, which fills the win and loss rows and later supplies the
 * numbers posted with the attack. Neither an attack nor a close removes the popup here: each
 * handler only posts, and the reaction is left to whoever listens.
 */
#include "pvp_social/BiWuJieGuoYuLanUI.h"

#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/SysBiWuJieGuo.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserRankInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "pvp_social/DuelRules.h"
#include "ui/MainGuide.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr float kNameY = 147;
constexpr float kNameWidth = 150;
constexpr float kOwnNameX = 100;
constexpr float kOpponentNameX = 390;
constexpr float kWinHeaderY = 234;
constexpr float kWinRowY = 290;
constexpr float kLoseHeaderY = 466;
constexpr float kLoseRowY = 514;
constexpr float kCoinX = 155;
constexpr float kExpX = 380;
constexpr float kAmountWidth = 130;
constexpr float kAmountHeight = 30;
constexpr float kModeLineWidth = 360;
constexpr float kModeLineGap = 19;
constexpr float kHeaderWidth = 300;

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

WQLabel* blackText(float w, float h, const std::string& value, int size) {
    return TextFieldManager::createCommonText(w, h, value, TextFieldManager::DEFAULT_FONT, size,
                                              TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
}
}  // namespace

BiWuJieGuoYuLanUI* BiWuJieGuoYuLanUI::create(UserRankInfo* opponent, const std::string& mode,
                                             engine::Dictionary* extra) {
    // The three inputs are stored before finishCreate because wqviewinit reads all of them. A null
    // opponent is replaced by a blank record, so later code can use m_opponent without a test; a
    // null extra stays null and must be tested.
    auto* popup = new BiWuJieGuoYuLanUI();
    popup->m_opponent.reset(opponent ? opponent : UserRankInfo::create());
    popup->m_mode = mode;
    popup->m_extra.reset(extra);
    popup->initType(0, true);
    return finishCreate(popup);
}

BiWuJieGuoYuLanUI::~BiWuJieGuoYuLanUI() = default;

void BiWuJieGuoYuLanUI::wqviewinit() {
    setTitle(text("tqd_423"));
    setNeedClose(true);
    const UserBaseData* own = GlobalData::user ? GlobalData::user->getUserBaseData() : nullptr;
    // Both names share one loop so that they get the same box and style. Without user data the own
    // name is an empty string and its label is still added. The boxes are 150 wide, so they cover
    // x 100 to 250 and 390 to 540, centred on 175 and 465.
    for (const auto& [name, x] : {std::pair{own ? own->getName() : std::string(), kOwnNameX},
                                  std::pair{m_opponent->getText(11), kOpponentNameX}}) {
        WQLabel* label = blackText(kNameWidth, 40, name, 24);
        label->sethAlign(engine::TextHAlignment::Center);
        label->setxas3(x);
        label->setyas3(kNameY);
        addChild(label, 1);
    }
    // The picture is optional: if it cannot be created, the popup goes on without it. Centring
    // uses its real width, so another image needs no new constant.
    if (WQImage* vs = WQImage::create("vs.png")) {
        vs->setxas3((design_size::kWidth - vs->getwidth()) / 2);
        vs->setyas3(kNameY);
        addChild(vs, 1);
    }

    // The estimate has to exist before the first amount row, since the rows below read it without
    // a null test. It is made once and kept, so the attack event carries the same figures the
    // player saw.
    m_estimate.reset(duel_rules::estimateForPlayer(m_opponent.get(), m_mode));
    addHeader("tqd_424", kWinHeaderY);
    m_winCoins = addAmount("tongqian_icon.png", kCoinX, kWinRowY, "+" + std::to_string(m_estimate->getWinCoins()));
    addAmount("jingyan_icon.png", kExpX, kWinRowY, "+" + std::to_string(m_estimate->getWinExp()));

    // A mode other than the two tested here leaves this string empty. The label is added all the
    // same, so m_modeLine is set for every mode once the view is built.
    std::string modeText;
    if (m_mode == duel_rules::MODE_BIWU) {
        modeText = text("tqd_425");
    } else if (m_mode == duel_rules::MODE_DUOJING) {
        // The fragment's name is optional. With no extra, or no string under that key, the line
        // shows just the fixed text.
        const auto* name = m_extra ? engine::as<engine::String>(m_extra->get("suipianname")) : nullptr;
        modeText = text("tqd_426") + (name ? name->getString() : std::string());
    }
    m_modeLine = blackText(kModeLineWidth, 50, modeText, 24);
    m_modeLine->sethAlign(engine::TextHAlignment::Center);
    m_modeLine->setxas3((design_size::kWidth - kModeLineWidth) / 2);
    // The line hangs under the win row: 290 + 30 + 19 puts it at y 339, and its height of 50 ends
    // it at 389, clear of the defeat header at 466. Moving the win row moves this line too, but
    // not the defeat block.
    m_modeLine->setyas3(kWinRowY + kAmountHeight + kModeLineGap);
    addChild(m_modeLine, 1);

    addHeader("tqd_427", kLoseHeaderY);
    // No sign is added to the coins here, so a loss held as -35 prints its own minus. Zero would
    // print as a bare "0", which is why the next line rewrites it as "-0" to keep the look of a
    // loss. Experience gets a plus even on defeat.
    m_loseCoins = addAmount("tongqian_icon.png", kCoinX, kLoseRowY, std::to_string(m_estimate->getLoseCoins()));
    if (m_estimate->getLoseCoins() == 0) m_loseCoins->setString("-0");
    addAmount("jingyan_icon.png", kExpX, kLoseRowY, "+" + std::to_string(m_estimate->getLoseExp()));

    // Only the button's picture follows the mode. Both modes post the same attack event, so a
    // listener that must tell them apart needs getMode().
    m_attack = WQButton::create(m_mode == duel_rules::MODE_DUOJING ? "btn_qiangshu_0.png" : "btn_qiecuo_0.png");
    m_attack->setName("jingong");
    m_attack->setxas3(getLeftButtonX());
    m_attack->setyas3(getBottomButtonPosY());
    m_attack->addTargetWithActionForControlEvents(this, engine::controlSelector(&BiWuJieGuoYuLanUI::onAttack),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_attack, 1);
    m_close = WQButton::create("btn_close_0.png");
    m_close->setName("guanbi");
    m_close->setxas3(getRightButtonX());
    m_close->setyas3(getBottomButtonPosY());
    m_close->addTargetWithActionForControlEvents(this, engine::controlSelector(&BiWuJieGuoYuLanUI::onClose),
                                                 engine::ControlEvent::kTouchUpInside);
    addChild(m_close, 1);
}

void BiWuJieGuoYuLanUI::addHeader(const char* tid, float y) {
    WQLabel* header = TextFieldManager::createEdgeColorText(kHeaderWidth, 40, 30, text(tid), 0xffffff, 0x000000, 2);
    header->sethAlign(engine::TextHAlignment::Center);
    header->setxas3((design_size::kWidth - kHeaderWidth) / 2);
    header->setyas3(y);
    addChild(header, 1);
}

// Lays out one icon and number pair and hands back the label, so a caller can keep it or change
// its text later. The label belongs to the popup as a child; the returned pointer is only for
// access.
WQLabel* BiWuJieGuoYuLanUI::addAmount(const char* icon, float x, float y, const std::string& value) {
    float textX = x;
    if (WQImage* picture = WQImage::create(icon)) {
        picture->setxas3(x);
        // Centres the icon on the 30 high text row. An icon 40 high gives (30 - 40) / 2 = -5 and
        // so starts 5 above the row.
        picture->setyas3(y + (kAmountHeight - picture->getheight()) / 2);
        addChild(picture, 1);
        // The text begins 6 past the icon: at x 155 with an icon 40 wide it starts at 201. If the
        // icon is missing, the text takes the icon's place at x.
        textX += picture->getwidth() + 6;
    }
    WQLabel* label = blackText(kAmountWidth, kAmountHeight, value, 20);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setvAlign(engine::TextVAlignment::Center);
    label->setxas3(textX);
    label->setyas3(y);
    addChild(label, 1);
    return label;
}

// Undoes the two registrations made in wqviewinit, with the same target, selector and event, so
// the buttons no longer call this object once it has left the stage. The null tests cover a popup
// whose view was never built.
void BiWuJieGuoYuLanUI::onExit() {
    if (m_attack)
        m_attack->removeTargetWithActionForControlEvents(this, engine::controlSelector(&BiWuJieGuoYuLanUI::onAttack),
                                                         engine::ControlEvent::kTouchUpInside);
    if (m_close)
        m_close->removeTargetWithActionForControlEvents(this, engine::controlSelector(&BiWuJieGuoYuLanUI::onClose),
                                                        engine::ControlEvent::kTouchUpInside);
    PopUI::onExit();
}

void BiWuJieGuoYuLanUI::onAttack(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // A listener may remove the popup while the event is being delivered. The guard holds a
    // reference until the handler returns, so the object outlives its own post.
    engine::RetainGuard keep(this);
    SysBiWuJieGuo* posted = SysBiWuJieGuo::create();
    // The event carries a separate object with the four numbers, so a listener that changes it
    // leaves m_estimate as shown. The order is coins before experience, win before loss.
    posted->setValues(m_estimate->getWinCoins(), m_estimate->getWinExp(), m_estimate->getLoseCoins(),
                      m_estimate->getLoseExp());
    duel_rules::post(JINGONG, engine::Array::createWith({m_opponent.get(), posted}), this);
    // The guide advances after the post, so the listeners have already acted on the attack by
    // then.
    if (MainGuide* guide = MainGuide::current()) guide->todoTrigger();
}

void BiWuJieGuoYuLanUI::onClose(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    duel_rules::post(CLOSE, nullptr, this);
}

// Answers the frame's own close control with the same event name as the close button but an empty
// array in place of null. A listener must therefore accept both payloads.
void BiWuJieGuoYuLanUI::returnHandler() {
    engine::RetainGuard keep(this);
    duel_rules::post(CLOSE, engine::Array::create(), this);
}
