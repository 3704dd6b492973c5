#pragma once

#include <string>

#include "engine/base/Object.h"

namespace engine {
class Array;
}
class HashMap;
class SysBossInfo;

/// Reads the adventure tables on demand: one small JSON file per chapter list, chapter,
/// location and scene under "data/pve", and the one boss file, whose rows are kept in the
/// registry's boss cache. Every load reads its file once, synchronously, and calls the
/// target's callback before it returns; a missing or unparsable file gives an empty map (or
/// no boss) and the callback is still called. The maps are keyed by "id"; the loader holds a
/// map only while the callback runs, so a caller that keeps it retains it.
class PveDataLoader {
public:
    /// Callback of the chapter list: the rows and the caller's data.
    using ChapterCallback = void (engine::Object::*)(HashMap* rows, engine::Array* data);
    /// Callback of the location, scene and round tables.
    using RowsCallback = void (engine::Object::*)(HashMap* rows);
    /// Callback of the boss lookup: the row, or null.
    using BossCallback = void (engine::Object::*)(SysBossInfo* boss);

    /// Member callbacks of a target class as the loader's callback types.
    template <class T>
    static ChapterCallback chapterCallback(void (T::*method)(HashMap*, engine::Array*)) {
        return static_cast<ChapterCallback>(method);
    }
    template <class T>
    static RowsCallback rowsCallback(void (T::*method)(HashMap*)) {
        return static_cast<RowsCallback>(method);
    }
    template <class T>
    static BossCallback bossCallback(void (T::*method)(SysBossInfo*)) {
        return static_cast<BossCallback>(method);
    }

    PveDataLoader();

    /// Reads "data/pve/chapter/chapter_info.json": callback(rows id -> SysChapterInfo, data).
    void loadChapterData(engine::Object* target, ChapterCallback callback, engine::Array* data) const;
    /// Reads the locations of a chapter, "data/pve/local/local_<c>.json" (SysLocalInfo rows).
    void loadLocationData(engine::Object* target, int chapter, RowsCallback callback) const;
    /// Reads the scenes of a location, "data/pve/scene/scene_<c>_<l>.json" (SysSceneInfo rows).
    void loadSceneData(engine::Object* target, int chapter, int location, RowsCallback callback) const;
    /// Reads the rounds of a scene, "data/pve/round/round_<c>_<l>_<s>.json" (SysRoundInfo rows).
    void loadRoundData(engine::Object* target, int chapter, int location, int scene, RowsCallback callback) const;
    /// Hands over the boss row of `bossId`: from the boss cache without reading when it holds
    /// the id; otherwise "data/pve/npc/boss.json" is read, its rows replace the cache and the
    /// row of the id, or null, is handed over.
    void loadBossData(engine::Object* target, int bossId, BossCallback callback) const;

    /// The path of a table: "data/pve/" + folder + stem + the numbers joined by "_" + ".json".
    [[nodiscard]] std::string tablePath(const std::string& folder, const std::string& stem,
                                        std::initializer_list<int> numbers) const;

private:
    /// The rows of one file keyed by id (a later row of the same id replaces the earlier one);
    /// autoreleased, empty when the file cannot be read. `text` receives the file's text.
    template <class Row>
    static HashMap* readRows(const std::string& path, std::string* text = nullptr);

    const std::string m_suffix;
    const std::string m_root;
    const std::string m_chapterDir;
    const std::string m_localDir;
    const std::string m_sceneDir;
    const std::string m_roundDir;
    const std::string m_npcDir;
};
