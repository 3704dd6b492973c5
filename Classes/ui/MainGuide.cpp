/*
 * Drives the tutorial from one step of the guide table to the next, on top of a current step id
 * and a list of pending ids held by the player state. A request to show a step ends in `show`,
 * which accepts a pending or current id and puts up either a talk box or a mask. A tap, or a call
 * from feature code, takes that away and reaches `checkNext`, which makes the following row
 * current before showing it. When no row follows, the ids triggered by the last row become pending
 * and the current step returns to 0.
 */
#include "ui/MainGuide.h"

#include <cstdlib>

#include "core/ArrayFactory.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/WQEvent.h"
#include "data/SysGuideInfo.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "net/CDataServerManager.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "ui/GuideMask.h"
#include "ui/GuideTalkUI.h"

namespace {
constexpr int kStartStep = 1001;
// Shown directly by `initGuide`, like 1001, but `needGuide` gives it no shortcut and judges it by
// its key row.
constexpr int kStartStepKnown = 1003;
constexpr int kSaveTimeout = 20;

UserData* user() { return GlobalData::user; }

engine::Array* pending() { return user() ? user()->getTutorialIds() : nullptr; }

bool isPending(int id) { return ArrayFactory::IndexOf(pending(), id) >= 0; }

void removePending(int id) {
    engine::Array* ids = pending();
    const int index = ArrayFactory::IndexOf(ids, id);
    if (index >= 0) ids->removeAt(static_cast<std::size_t>(index));
}

// Keeps the list free of duplicates, so one `removePending` is enough to take an id out.
void appendPending(int id) {
    if (engine::Array* ids = pending(); ids && !isPending(id)) ids->add(engine::Integer::create(id));
}

int currentStep() { return user() ? user()->getTutorialStep() : 0; }

void setCurrentStep(int id) {
    if (user()) user()->setTutorialStep(id);
}

auto* centre() { return engine::NotificationCenter::getInstance(); }
}  // namespace

MainGuide* MainGuide::current() { return RootServices::tutorial(); }

MainGuide* MainGuide::create() { return finishCreate(new MainGuide()); }

MainGuide::~MainGuide() { centre()->removeAllObservers(this); }

SysGuideInfo* MainGuide::rowOf(int id) {
    engine::Dictionary* table = SysDataConfig::sysGuideInfos();
    return table ? engine::as<SysGuideInfo>(table->get(id)) : nullptr;
}

// The search continues in `text` behind each mark, never in the inserted name, so a name that
// itself contains "{0}" cannot loop. With "Hi {0}!" and "Li", the mark is at 3, "Hi Li" is built,
// and the scan resumes at 6 to add "!".
std::string MainGuide::fillName(const std::string& text, const std::string& name) {
    static const std::string kMark = "{0}";
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, from)) {
        out.append(text, from, at - from).append(name);
        from = at + kMark.size();
    }
    return out.append(text, from, std::string::npos);
}

bool MainGuide::needGuide() const {
    const int step = currentStep();
    if (step == kStartStep) return true;
    const SysGuideInfo* row = rowOf(step);
    // A row that is its own key is not an interrupted chain, so nothing has to run.
    if (!row || row->getKeyid() == row->getId()) return false;
    const SysGuideInfo* key = rowOf(row->getKeyid());
    return key && key->triggers(key->getId());
}

// An interrupted chain is not resumed in its middle: it restarts at its key step if that key
// triggers itself, otherwise the key is parked as pending and no step stays current.
void MainGuide::initGuide() {
    const int step = currentStep();
    if (step == kStartStep || step == kStartStepKnown) {
        addGuide(step);
        return;
    }
    const SysGuideInfo* row = rowOf(step);
    if (!row) return;
    const int keyId = row->getKeyid();
    const SysGuideInfo* key = rowOf(keyId);
    if (keyId == row->getId() || !key) return;
    if (key->triggers(keyId)) {
        setCurrentStep(keyId);
        addGuide(keyId);
        return;
    }
    setCurrentStep(0);
    appendPending(keyId);
}

void MainGuide::addGuide(int id) { show(id, Shape::ByType); }

void MainGuide::addTalkGuide(int id) { show(id, Shape::Talk); }

void MainGuide::addArrowGuide(int id) { show(id, Shape::Tip); }

// The gate for every step: an id neither pending nor current is ignored, so callers may ask for a
// step at any time. A pending id is moved out of the list and becomes current, which means it can
// be started from there only once.
void MainGuide::show(int id, Shape shape) {
    const SysGuideInfo* row = rowOf(id);
    if (!row || !user()) return;
    if (shape == Shape::ByType && row->getType() != "talk" && row->getType() != "tip") return;
    if (isPending(id)) {
        removePending(id);
        setCurrentStep(id);
    }
    if (currentStep() != id) return;
    const UserBaseData* profile = user()->getUserBaseData();
    // A sex other than 1 or 0, or a missing profile, leaves talker, portrait and text empty; the
    // step still appears.
    const int sex = profile ? profile->getSex() : -1;
    const bool male = sex == 1;
    const bool known = sex == 1 || sex == 0;
    const std::string talker = known ? (male ? row->getTalkerM() : row->getTalkerF()) : "";
    const std::string portrait = known ? (male ? row->getImgidM() : row->getImgidF()) : "";
    const std::string text = known ? (male ? row->getTextM() : row->getTextF()) : "";
    const bool talk = shape == Shape::Talk || (shape == Shape::ByType && row->getType() == "talk");
    if (talk)
        showTalk(talker, fillName(text, profile ? profile->getName() : ""), portrait, row->getResid());
    else
        showMask(row->getRw(), row->getRh(), row->getRx(), row->getRy(), row->getResid(), text, row->getX(),
                 row->getY(), row->getTrigger());
}

void MainGuide::showTalk(const std::string& talker, const std::string& text, const std::string& portraitId,
                         const std::string& pictureId) {
    removeTalkUI();
    GuideTalkUI* talk = GuideTalkUI::create(talker, text, portraitId, pictureId);
    if (!talk) return;
    addChild(talk);
    m_talkUI = talk;
    // Saved after `show` has settled the current step and pending list, so the stored progress
    // names the step now on screen.
    save();
    centre()->addObserver(this, engine::callfuncO(&MainGuide::clickTalkUI), GuideTalkUI::click);
}

void MainGuide::showMask(int rw, int rh, int rx, int ry, const std::string& resid, const std::string& text, int x,
                         int y, const std::string& trigger) {
    hideMask();
    GuideMask* mask = GuideMask::create(rw, rh, rx, ry, resid, text, x, y);
    if (!mask) return;
    addChild(mask);
    m_maskUI = mask;
    save();
    if (trigger == "false") centre()->addObserver(this, engine::callfuncO(&MainGuide::clickMaskUI), GuideMask::click);
}

void MainGuide::hideMask() {
    // The member is cleared before the node is detached, so code running during the removal
    // already sees no mask.
    GuideMask* mask = m_maskUI;
    m_maskUI = nullptr;
    centre()->removeObserver(this, GuideMask::click);
    if (!mask) return;
    mask->endTouches();
    mask->removeFromParentAndCleanup(true);
}

void MainGuide::removeTalkUI() {
    GuideTalkUI* talk = m_talkUI;
    m_talkUI = nullptr;
    centre()->removeObserver(this, GuideTalkUI::click);
    if (!talk) return;
    talk->endTouches();
    talk->removeFromParentAndCleanup(true);
}

void MainGuide::clickTalkUI(engine::Object* event) {
    // Keeps this layer alive until the handler returns, whatever the next step sets off.
    engine::RetainGuard guard(this);
    // Must come before `checkNext`, which may put up a new talk box that this call would otherwise
    // remove.
    removeTalkUI();
    checkNext();
    if (event) event->release();
}

void MainGuide::clickMaskUI(engine::Object* event) {
    engine::RetainGuard guard(this);
    if (m_maskUI) {
        hideMask();
        checkNext();
    }
    if (event) event->release();
}

void MainGuide::todoTrigger() {
    if (!m_maskUI) return;
    clickMaskUI(nullptr);
}

// Step `id` itself is not shown: with a mask up, `checkNext` continues from it, so its successor
// appears. Without a mask only the current step changes.
void MainGuide::JumpTo(int id) {
    setCurrentStep(id);
    todoTrigger();
}

// The pending id is exchanged for the alternative by making the latter current, since `show` would
// refuse it otherwise. For 1305, 1508 and 1509 the request still goes through when nothing was
// swapped, and works if that id is itself pending or current; 1511 needs 1501 pending.
void MainGuide::SpecialDo(int id) {
    switch (id) {
        case 1305:
            if (isPending(1304)) {
                removePending(1304);
                setCurrentStep(1305);
            }
            addGuide(1305);
            break;
        case 1508:
        case 1509:
            if (isPending(1507)) {
                removePending(1507);
                setCurrentStep(id);
            }
            addGuide(id);
            break;
        case 1511:
            if (!isPending(1501)) return;
            removePending(1501);
            setCurrentStep(1511);
            addGuide(1511);
            break;
        default:
            break;
    }
}

void MainGuide::checkNext() {
    const SysGuideInfo* row = rowOf(currentStep());
    if (row && row->getNextid() != 0) {
        // A next id without a row in the table ends the chain, just as 0 does.
        if (const SysGuideInfo* next = rowOf(row->getNextid())) {
            m_nextRow = next;
            setCurrentStep(next->getId());
            addGuide(next->getId());
            return;
        }
    }
    endChain(row);
}

// The triggered ids are queued before the draw below, because `SpecialDo` swaps only against a
// pending 1507 and `addGuide` needs it pending too.
void MainGuide::endChain(const SysGuideInfo* row) {
    const engine::Array* triggers = row ? row->getTrigidsArray() : nullptr;
    if (triggers)
        for (const engine::Object* object : *triggers)
            if (const auto* id = engine::as<engine::Integer>(object)) appendPending(id->getValue());
    setCurrentStep(0);
    save();
    if (!row || !row->triggers(1507)) return;
    // One of three variants of the same step, each a third of the time.
    const double draw = static_cast<double>(lrand48()) / 2147483648.0;
    switch (static_cast<int>(draw * 3)) {
        case 1:
            SpecialDo(1508);
            break;
        case 2:
            SpecialDo(1509);
            break;
        default:
            addGuide(1507);
            break;
    }
}

void MainGuide::save() const {
    CNetWorkManager* network = Global::getNetworkManager();
    if (!network || !user()) return;
    // The ids as the compact text of a JSON array, as the server keeps and returns them.
    std::string text = "[";
    if (const engine::Array* ids = pending())
        for (const engine::Object* object : *ids)
            if (const auto* id = engine::as<engine::Integer>(object))
                text += (text.size() > 1 ? "," : "") + std::to_string(id->getValue());
    text += "]";
    engine::Array* params =
        engine::Array::createWith({engine::Integer::create(currentStep()), engine::String::create(text)});
    network->getDataManager()->sendCmd(GuideReq::BAO_CUN_JIN_DU, params, nullptr, nullptr, kSaveTimeout);
}
