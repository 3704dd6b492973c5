/*
 * Runs the card bag, either for browsing or for choosing cards on behalf of another view. initView
 * stores the request and builds the screen once; the state number then decides which header is
 * shown and which cards the list receives. The list reports back through the handler methods,
 * which update the totals, open card details or close the bag. On closing, the selection goes to
 * the opener's callback first, and then an event announces the close. The tab index, state and
 * preselection are shared by these steps and must be set before the list is built.
 */
#include "cards/InventoryUI.h"

#include <cmath>
#include <string>

#include "cards/SlotListShower.h"
#include "core/ArrayFactory.h"
#include "core/CStringUtil.h"
#include "core/GlobalData.h"
#include "core/NullObject.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/events/CardDetaiEvent.h"
#include "core/events/InventoryEvent.h"
#include "data/CardDetailBtnType.h"
#include "data/FuncLogic.h"
#include "data/SysRareInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "ui/MainDialog.h"
#include "ui/ResLabel.h"
#include "ui/ResLoader.h"
#include "ui/TabButton.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"

// The position in this vector is the tab index and the value is the card type, so the order here
// is also the order of the tabs on screen.
const std::vector<int> InventoryUI::INVENTORY_TABBTNS = {5, 6, 7, 8, 9};

namespace {
constexpr int kCoins = 1;
constexpr int kExperience = 31;
constexpr float kTotalsY = 115;

// One opener serves the whole class and stays null until setExtendOpener is called.
InventoryUI::ExtendOpener s_extendOpener = nullptr;

const char* tabPrefix(int type) {
    switch (type) {
        case 5:
            return "label_wujiang_";
        case 6:
            return "label_wuqi_";
        case 7:
            return "label_hujia_";
        case 8:
            return "label_zuoqi_";
        // Type 9 is handled here, together with any type not named above.
        default:
            return "label_bingshu_";
    }
}

std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }

// Gives null while there is no user, so callers test the result before using it.
UserCardData* store() { return GlobalData::user ? GlobalData::user->getUserCardData() : nullptr; }

/// The states whose tab is fixed by the opener.
bool tabsLocked(int state) { return state == 2 || state == 6 || state == 8; }
}  // namespace

void InventoryUI::setExtendOpener(ExtendOpener opener) { s_extendOpener = opener; }

void InventoryUI::openExtendPopup(engine::Object* target, engine::SelCallFuncO selector) {
    // Without an opener the request is logged and dropped, and the selector is not called.
    if (!s_extendOpener) {
        engine::log("InventoryUI: no hub opens the bag extension");
        return;
    }
    s_extendOpener(target, selector);
}

InventoryUI::InventoryUI() { m_callback = new WQCallbackContainer(); }

InventoryUI* InventoryUI::create() { return finishCreate(new InventoryUI()); }

InventoryUI::~InventoryUI() {
    // Releases what initView retained. The list, labels and tabs are children of the view and are
    // not released here.
    engine::safeRelease(m_targetCard);
    engine::safeRelease(m_preselected);
    engine::safeRelease(m_callback);
}

void InventoryUI::initView(int cardType, int state, engine::Object* target, engine::SelCallFuncO selector,
                           engine::Array* args, int formationContext, UserCardInfo* targetCard,
                           engine::Array* preselected) {
    // The view is built once, so a second call leaves the first request untouched.
    if (m_built) return;
    m_state = state;
    // Finds the tab of the card type: type 7 gives index 2. A type outside the vector leaves the
    // first tab chosen.
    m_tab = 0;
    for (std::size_t i = 0; i < INVENTORY_TABBTNS.size(); ++i)
        if (INVENTORY_TABBTNS[i] == cardType) m_tab = static_cast<int>(i);
    m_formationContext = formationContext;
    engine::assignRetained(m_targetCard, targetCard);
    // A formation slot starts with nothing chosen; the list works on its own copy.
    engine::assignRetained(
        m_preselected, state == 2 || !preselected ? engine::Array::create() : engine::Array::createCopy(preselected));
    // The callback is stored only when both target and selector are given. The args travel with it
    // and are read back through getArgs.
    if (target && selector) m_callback->setCallBackFunc(target, selector, args);
    build();
}

engine::Array* InventoryUI::getArgs() const { return engine::as<engine::Array>(m_callback->callbackObject()); }

int InventoryUI::getTabType() const {
    // An index outside the vector falls back to the first type, so callers get a valid card type
    // in every case.
    return m_tab >= 0 && static_cast<std::size_t>(m_tab) < INVENTORY_TABBTNS.size()
               ? INVENTORY_TABBTNS[static_cast<std::size_t>(m_tab)]
               : INVENTORY_TABBTNS.front();
}

int InventoryUI::neededExpOf(const UserCardInfo* target) {
    return target
               ? SysDataConfig::getCardAllNeedExpForMaxLevel(target->getStage(), target->getLevel(), target->getExp())
               : 0;
}

engine::Array* InventoryUI::cardsFor(int state, int cardType, int formationContext, const UserCardInfo* target) {
    UserCardData* cards = store();
    // An empty array stands in for a missing store, so the list is still given an array.
    if (!cards) return engine::Array::create();
    // Zero stands for having no target card.
    const int targetId = target ? target->getUserCardId() : 0;
    // States 2, 6 and 7 ask the same question and depend on the formation context. State 8
    // compares by card id as well as by the target's own user card id. States not named here show
    // all that the store returns for the type.
    switch (state) {
        case 1:
            return cards->get_CanXishouCards(targetId, cardType);
        case 2:
        case 6:
        case 7:
            return cards->get_TihuanCardList(formationContext, cardType, targetId);
        case 3:
            return cards->get_CanChushouCards(cardType);
        case 8:
            return cards->get_SameNameXianzhiCards(cardType, target ? target->getCardId() : 0, targetId);
        default:
            return cards->get_CardlistByType(cardType);
    }
}

void InventoryUI::build() {
    // The order below matters: the labels must exist before the totals or copies are written into
    // them, because the show methods skip labels that are null.
    m_built = true;
    ResLoader::create()->load("main", nullptr, nullptr);
    if (m_state == 1) {
        m_coinsLabel = ResLabel::create(kCoins, 20);
        m_coinsLabel->setxas3(55);
        m_coinsLabel->setyas3(kTotalsY);
        addChild(m_coinsLabel);
        m_expLabel = ResLabel::create(kExperience, 20);
        m_expLabel->setxas3(340);
        m_expLabel->setyas3(kTotalsY);
        addChild(m_expLabel);
        // Materials may come chosen: the totals start from them.
        recomputeTotals(m_preselected);
    } else if (m_state == 8) {
        WQLabel* caption = TextFieldManager::createCommonText(120, 30, text("tqd_503"), TextFieldManager::DEFAULT_FONT,
                                                              20, engine::Color3B::fromInt(0xFFFFFF));
        caption->setxas3(340);
        caption->setyas3(kTotalsY);
        addChild(caption);
        m_copiesLabel = TextFieldManager::createCommonText(0, 0, "", TextFieldManager::DEFAULT_FONT, 20,
                                                           engine::Color3B::fromInt(0xFFFFFF));
        m_copiesLabel->setxas3(460);
        m_copiesLabel->setyas3(kTotalsY);
        addChild(m_copiesLabel);
        // initView always stores an array, so the preselection is not null here.
        showCopies(static_cast<int>(m_preselected->count()));
    } else {
        buildTabs();
    }
    buildList();
    showBackBar("beibao");
}

void InventoryUI::buildTabs() {
    for (std::size_t i = 0; i < INVENTORY_TABBTNS.size(); ++i) {
        const int type = INVENTORY_TABBTNS[i];
        // The skipped tab leaves its place empty, since position and tag both come from i. The
        // other tabs therefore keep the same index in every state.
        if (type == kSecretManualType && (m_state == 5 || m_state == 7)) continue;
        std::vector<std::string> titles;
        CStringUtil::createTextureNameVector(titles, tabPrefix(type), 1, 2);
        TabButton* tab = TabButton::create();
        tab->initView({"tab_btn_1.png", "tab_btn_2.png"}, "", titles);
        // Each tab is 118 to the right of the one before, so index 2 stands at 25 + 236 = 261.
        tab->setxas3(25 + 118 * static_cast<float>(i));
        tab->setyas3(95);
        // onTab reads this tag back as the index into INVENTORY_TABBTNS.
        tab->setTag(static_cast<int>(i));
        tab->addTargetWithActionForControlEvents(this, engine::controlSelector(&InventoryUI::onTab),
                                                 engine::ControlEvent::kTouchUpInside);
        tab->setselected(static_cast<int>(i) == m_tab);
        addChild(tab);
        m_tabButtons.push_back(tab);
    }
}

void InventoryUI::buildList() {
    // A tab change replaces the whole list, so the old one is taken off the view before m_list
    // points to the new one.
    if (m_list) m_list->removeFromParentAndCleanup(true);
    const int type = getTabType();
    // The new list is given the same m_preselected array whichever tab is shown.
    m_list = SlotListShower::create(cardsFor(m_state, type, m_formationContext, m_targetCard), m_state, type,
                                    m_preselected, m_targetCard);
    // The list sends its closing, selection and detail calls to this view.
    m_list->setOwner(this);
    m_list->setxas3(0);
    m_list->setyas3(158);
    addChild(m_list);
}

void InventoryUI::refresh() {
    if (m_list) m_list->reshowSlotList();
}

void InventoryUI::onTab(engine::Object* sender, engine::ControlEvents /*event*/) {
    auto* tapped = engine::as<TabButton>(sender);
    if (!tapped) return;
    const int index = tapped->getTag();
    // A tap on the open tab does nothing, which spares a rebuild of the list.
    if (index == m_tab) return;
    // In a locked state the player sees a message, while the tab and the list stay as they are.
    if (tabsLocked(m_state)) {
        RootServices::floatingMsg(text("tqd_504"));
        return;
    }
    // Writing the look of every tab leaves exactly the tapped one selected.
    for (TabButton* tab : m_tabButtons) tab->setselected(tab == tapped);
    // buildList takes its card type from m_tab, so the index must change first.
    m_tab = index;
    buildList();
}

// --- the list's calls --------------------------------------------------------------------

void InventoryUI::closeInventoryHandler(InventoryEvent* event) {
    // The callback may lead to this view being removed, yet the close event below still reads a
    // member.
    engine::RetainGuard keep(this);
    engine::Array* selection = event ? event->getData() : nullptr;
    if (m_callback->getCallbackTarget()) {
        engine::Array* args = getArgs();
        WQLayer* back = getBackUI();
        // The callback gets three fixed places: selection, args and back view. A NullObject fills
        // a missing one, so with nothing chosen and no args the result is [NullObject, NullObject,
        // back view] and the positions still hold. An empty selection counts as none.
        engine::Array* result = engine::Array::create();
        result->add(selection && selection->count() > 0 ? static_cast<engine::Object*>(selection)
                                                        : NullObject::create());
        result->add(args ? static_cast<engine::Object*>(args) : NullObject::create());
        result->add(back ? static_cast<engine::Object*>(back) : NullObject::create());
        m_callback->useCallback(result);
    }
    // Posted with or without a callback. The single number is 1 for the material bag and 0
    // otherwise.
    WQEvent::dispatchEvent(
        InventoryEvent::create(InventoryEvent::REAL_CLOSE_INVENTORY,
                               engine::Array::createWith({engine::Integer::create(m_materialBag ? 1 : 0)})));
}

void InventoryUI::stateChangedHandler(InventoryEvent* event) {
    const engine::Array* data = event ? event->getData() : nullptr;
    // Only the number changes here. The header and tabs stay as built, and the new state takes
    // effect at the next tab tap or list build.
    if (data && data->count() > 0) m_state = ArrayFactory::getInt(data, 0);
}

void InventoryUI::showCardDetailHandler(InventoryEvent* event) {
    const engine::Array* data = event ? event->getData() : nullptr;
    // The data must hold at least the card and its button names; shorter data opens no detail
    // view.
    if (!data || data->count() < 2) return;
    auto* card = engine::as<UserCardInfo>(data->objectAt(0));
    auto* names = engine::as<engine::Array>(data->objectAt(1));
    // The request begins with an empty string, and the list's own entries follow from index 1.
    engine::Array* request = engine::Array::createWith({engine::String::create("")});
    const auto* first = names && names->count() > 0 ? engine::as<engine::String>(names->objectAt(0)) : nullptr;
    // Only a first button of this type is rewritten; other requests are passed on element by
    // element.
    if (first && first->getString() == CardDetailBtnType::GENGHUAN) {
        // The names are copied so that the list's own array keeps its first entry.
        engine::Array* renamed = engine::Array::createCopy(names);
        engine::Array* args = getArgs();
        engine::Object* extra = nullptr;
        // With a formation context the first button becomes SHANGZHEN and the whole args array
        // goes along. Otherwise the card's level chooses between ZHUANSHENG at the maximum and
        // SHENGJI below it, and only the second element of args is sent. The finished request is
        // ["", card, names, extra, this view].
        if (m_formationContext != 0) {
            renamed->replace(0, engine::String::create(CardDetailBtnType::SHANGZHEN));
            extra = args ? static_cast<engine::Object*>(args) : NullObject::create();
        } else {
            renamed->replace(0, engine::String::create(FuncLogic::isCardMaxLevel(card) ? CardDetailBtnType::ZHUANSHENG
                                                                                       : CardDetailBtnType::SHENGJI));
            extra = args && args->count() >= 2 ? args->objectAt(1) : NullObject::create();
        }
        request->add(data->objectAt(0));
        request->add(renamed);
        request->add(extra);
        // The view itself goes last in the rewritten request, so the receiver can reach the bag it
        // came from.
        request->add(this);
    } else {
        for (engine::Object* element : *data) request->add(element);
    }
    WQEvent::dispatchEvent(CardDetaiEvent::create(CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI, request));
}

void InventoryUI::recomputeTotals(const engine::Array* selection) {
    // From zero every time: a card taken out of the selection takes its share with it.
    long long cost = 0;
    double exp = 0;
    UserCardData* cards = store();
    if (selection && cards) {
        for (const engine::Object* element : *selection) {
            // The selection holds user card ids, not cards, so each one is looked up in the store.
            // An id without a card or a rarity row adds nothing.
            const auto* id = engine::as<engine::Integer>(element);
            const UserCardInfo* card = id ? cards->get_CardInfoByUserCardId(id->getValue()) : nullptr;
            const SysRareInfo* rarity = card ? SysDataConfig::getRareInfo(card->getRareLevel()) : nullptr;
            if (!rarity) continue;
            cost += rarity->getCostYin();
            // An untouched card gives just the rarity's minimum. A raised one adds 80 percent of
            // its level's figure plus its own experience, and the running sum is then cut to a
            // whole number. With a minimum of 50, an untouched card makes 50; a second card with
            // 200 for its level and 33 of its own brings 50 + 50 + 186.4 = 286.4, kept as 286.
            if (card->getLevel() == 1 && card->getExp() == 0)
                exp += rarity->getMinExp();
            else
                exp = std::trunc(
                    exp + rarity->getMinExp() +
                    (static_cast<double>(SysDataConfig::getCardNeedExp(card->getLevel())) + card->getExp()) * 0.8);
        }
    }
    m_costSum = static_cast<int>(std::min<long long>(cost, INT32_MAX));
    m_expSum = static_cast<int>(std::min<double>(exp, INT32_MAX));
    showTotals();
}

void InventoryUI::showTotals() {
    // The purse is read afresh at each call, and without a user it counts as 0.
    const int purse = GlobalData::user ? GlobalData::user->getValue(kCoins) : 0;
    // These labels exist only in state 1; in other states the sums are still kept but not drawn.
    if (m_coinsLabel) m_coinsLabel->setText(std::to_string(m_costSum) + "/" + std::to_string(purse));
    if (m_expLabel) m_expLabel->setText(std::to_string(m_expSum) + "/" + std::to_string(neededExpOf(m_targetCard)));
}

void InventoryUI::selectedInfoChangedHandler(InventoryEvent* event) {
    // An event without data clears both totals to zero.
    recomputeTotals(event ? event->getData() : nullptr);
}

void InventoryUI::showCopies(int selected) {
    if (!m_copiesLabel) return;
    // The number needed depends on the target's stage. Two chosen out of three needed reads "2/3",
    // and without a target the second number is 0.
    const int need = m_targetCard ? SysDataConfig::getCardZhuanshengNeedCardnum(m_targetCard->getStage()) : 0;
    m_copiesLabel->setString(std::to_string(selected) + "/" + std::to_string(need));
}

void InventoryUI::zhuanshengXishouChangedHandler(InventoryEvent* event) {
    const engine::Array* data = event ? event->getData() : nullptr;
    // Only the number of chosen entries matters here, so their contents are not read.
    showCopies(data ? static_cast<int>(data->count()) : 0);
}
