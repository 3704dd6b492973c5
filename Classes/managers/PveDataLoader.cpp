/*
 * Loads the adventure tables on request. Each map load builds a path from the folder, a stem and
 * the numbers, collects the rows by id through readRows and calls the target's callback directly.
 * The boss lookup differs: it asks the SysDataConfig cache first and reads the boss file only when
 * the id is not there. The loader itself holds nothing but the parts of the paths, so its loads
 * can run in any order.
 */
#include "managers/PveDataLoader.h"

#include "core/HashMap.h"
#include "data/SysBossInfo.h"
#include "data/SysChapterInfo.h"
#include "data/SysLocalInfo.h"
#include "data/SysRoundInfo.h"
#include "data/SysSceneInfo.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "managers/JsonRowFile.h"
#include "managers/SysDataConfig.h"

PveDataLoader::PveDataLoader()
    : m_suffix(".json"),
      m_root("data/pve"),
      m_chapterDir("chapter"),
      m_localDir("local"),
      m_sceneDir("scene"),
      m_roundDir("round"),
      m_npcDir("npc") {}

// The stem brings its own slash, and the underscore goes only between numbers: "scene", "/scene_"
// and {2, 5} give "data/pve/scene/scene_2_5.json", while an empty list adds nothing.
std::string PveDataLoader::tablePath(const std::string& folder, const std::string& stem,
                                     std::initializer_list<int> numbers) const {
    std::string path = m_root + "/" + folder + stem;
    bool first = true;
    for (int number : numbers) {
        if (!first) path += "_";
        path += std::to_string(number);
        first = false;
    }
    return path + m_suffix;
}

template <class Row>
HashMap* PveDataLoader::readRows(const std::string& path, std::string* text) {
    HashMap* rows = HashMap::create();
    // The result of forEachRow is not needed: after a failed read the map is simply still empty.
    JsonRowFile::forEachRow<Row>(
        path, [rows](Row* row) { rows->put(row->getId(), row); }, text);
    return rows;
}

void PveDataLoader::loadChapterData(engine::Object* target, ChapterCallback callback, engine::Array* data) const {
    HashMap* rows = readRows<SysChapterInfo>(tablePath(m_chapterDir, "/chapter_info", {}));
    if (!target || !callback) return;
    // The callback may drop the last outside reference to the target, so one is held until it
    // returns.
    engine::RetainGuard keep(target);
    (target->*callback)(rows, data);
}

void PveDataLoader::loadLocationData(engine::Object* target, int chapter, RowsCallback callback) const {
    HashMap* rows = readRows<SysLocalInfo>(tablePath(m_localDir, "/local_", {chapter}));
    if (!target || !callback) return;
    engine::RetainGuard keep(target);
    (target->*callback)(rows);
}

void PveDataLoader::loadSceneData(engine::Object* target, int chapter, int location, RowsCallback callback) const {
    std::string text;
    // The file's text is fetched as well, only for the log line below; it is empty when the file
    // cannot be read.
    HashMap* rows = readRows<SysSceneInfo>(tablePath(m_sceneDir, "/scene_", {chapter, location}), &text);
    engine::log("PveDataLoader::loadSceneData(%s)", text.c_str());
    engine::log("PveDataLoader::loadSceneData(%d)", rows->size());
    if (!target || !callback) return;
    engine::RetainGuard keep(target);
    (target->*callback)(rows);
}

void PveDataLoader::loadRoundData(engine::Object* target, int chapter, int location, int scene,
                                  RowsCallback callback) const {
    HashMap* rows = readRows<SysRoundInfo>(tablePath(m_roundDir, "/round_", {chapter, location, scene}));
    if (!target || !callback) return;
    engine::RetainGuard keep(target);
    (target->*callback)(rows);
}

void PveDataLoader::loadBossData(engine::Object* target, int bossId, BossCallback callback) const {
    SysBossInfo* boss = SysDataConfig::getSysBossInfo(bossId);
    if (!boss) {
        // The cache is the whole file: an id it lacks means the file is read again.
        auto* bosses = engine::Dictionary::create();
        JsonRowFile::forEachRow<SysBossInfo>(tablePath(m_npcDir, "/boss", {}),
                                             [bosses](SysBossInfo* row) { bosses->set(row->getId(), row); });
        // Replaces the cache even when the file gave no rows; the second lookup then finds nothing
        // and the callback gets null.
        SysDataConfig::setSysBossInfos(bosses);
        boss = SysDataConfig::getSysBossInfo(bossId);
    }
    // Checked only after the lookup, so a call without a target still fills the cache.
    if (!target || !callback) return;
    engine::RetainGuard keep(target);
    (target->*callback)(boss);
}
