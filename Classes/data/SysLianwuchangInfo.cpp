/*
 * Loads a training ground from keyed JSON or a positional server array and words its opening
 * status. Both loaders turn the opening windows into TimeLoopInfo objects in one list, which
 * init() must create first. makeTimeString() walks that list once for an open window and, if there
 * is none, again for the shortest wait.
 */
#include "data/SysLianwuchangInfo.h"

#include <algorithm>

#include "core/CStringUtil.h"
#include "core/TextManager.h"
#include "data/LocalClock.h"
#include "data/RecordReader.h"
#include "data/RowFields.h"
#include "data/TimeLoopInfo.h"

namespace {

// What the screen shows when no window will open again.
constexpr int kNeverOpens = 315360000;  // 3650 days

// The windows of a JSON "opentime" member: objects in their keyed form or arrays in their
// positional form.
void readWindows(engine::Array* windows, const JsonNode& node) {
    // Cleared before the checks, so a reload does not add to old windows and a missing member
    // leaves an empty list.
    windows->clear();
    const JsonNode* list = CJSONUtil::GetArray(node, "opentime");
    if (!list || !list->IsArray()) return;
    for (const JsonNode& element : list->GetArray()) {
        TimeLoopInfo* window = TimeLoopInfo::create();
        if (!window) continue;
        if (element.IsObject())
            window->loadFromJson(element);
        else if (element.IsArray())
            window->setData(CJSONUtil::ArrayFromJSON(&element));
        else
            continue;
        windows->add(window);
    }
}

}  // namespace

bool SysLianwuchangInfo::init() {
    m_opentime.reset(engine::Array::create());
    // Reports failure when there is no list, since the loaders and makeTimeString() use it without
    // a null check.
    return static_cast<bool>(m_opentime);
}

void SysLianwuchangInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysLianwuchangInfo> fields{
        {"id", &SysLianwuchangInfo::m_id},
        {"name", &SysLianwuchangInfo::m_name},
        {"desc", &SysLianwuchangInfo::m_desc},
        {"imageid", &SysLianwuchangInfo::m_imageid},
        {"tili", &SysLianwuchangInfo::m_tili},
        {"daycount", &SysLianwuchangInfo::m_daycount},
        {"bossid", &SysLianwuchangInfo::m_bossid},
        {"viplv", &SysLianwuchangInfo::m_viplv},
        {"isopenning", &SysLianwuchangInfo::m_isopenning},
        {"userlv", &SysLianwuchangInfo::m_userlv},
        {"state", &SysLianwuchangInfo::m_state},
    };
    fields.read(node, *this);
    readWindows(m_opentime.get(), node);
}

void SysLianwuchangInfo::loadFromServerData(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_id);
    reader.read(1, m_name);
    reader.read(2, m_desc);
    reader.read(3, m_imageid);
    if (engine::Array* windows = reader.arrayAt(4)) {
        // Cleared only once element 4 is known to be an array; otherwise the earlier windows stay,
        // unlike in the JSON path.
        m_opentime->clear();
        for (engine::Object* element : *windows) {
            if (!engine::as<engine::Array>(element)) continue;
            if (TimeLoopInfo* window = TimeLoopInfo::createWith(element)) m_opentime->add(window);
        }
    }
    reader.read(5, m_tili);
    reader.read(6, m_daycount);
    reader.read(7, m_bossid);
    reader.readInts(8, {&m_viplv, &m_isopenning, &m_userlv, &m_state});
}

std::string SysLianwuchangInfo::makeTimeString() const {
    const TextManager* texts = TextManager::getInstance();
    for (const engine::Object* element : *m_opentime) {
        const auto* window = engine::as<TimeLoopInfo>(element);
        // A value of 0 marks an open window. The first one in list order decides the line, even if
        // another closes later.
        if (!window || window->getTimeEclipse() != 0) continue;
        // Read once, so the date and the subtraction below use the same instant even around
        // midnight.
        const std::time_t now = LocalClock::now();
        const std::tm today = LocalClock::toLocal(now);
        const std::time_t endOfDay =
            LocalClock::fromLocal(today.tm_year + 1900, today.tm_mon, today.tm_mday, 23, 59, 59);
        // With 10800 seconds left in the window at 22:00:00, the day has 7199 to run, so 7199 is
        // shown.
        const int left = std::min(window->getRemainTime(), static_cast<int>(endOfDay - now));
        return texts->getTextByTid("tqd_130") + CStringUtil::makeSimpleTimeLeftString(left);
    }
    int next = kNeverOpens;
    for (const engine::Object* element : *m_opentime) {
        const auto* window = engine::as<TimeLoopInfo>(element);
        if (!window) continue;
        // A range whose start has passed opens no more; it does not make the wait negative.
        const int wait = window->getNextOpenTime();
        // Waits of -50, 600 and 3600 give 600; with no positive wait the 3650-day value stays.
        if (wait > 0) next = std::min(next, wait);
    }
    return texts->getTextByTid("tqd_131") + CStringUtil::makeSimpleTimeLeftString(next);
}
