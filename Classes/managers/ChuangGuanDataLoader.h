#pragma once

#include <string>

#include "data/BasicInfo.h"

namespace engine {
class Array;
}
class SysTowerLayerInfo;

/// Reads the tower tables under "data/tower": the single towers, the layers of a tower part
/// and the floors of a floor set on demand, and the team-tower layers once at start-up, which
/// it keeps. Used without an instance.
class ChuangGuanDataLoader : public BasicInfo {
public:
    static constexpr const char* CHUANGGUAN_DATA_ROOT = "data/tower";
    static constexpr const char* TOWERINFO_DIR = "tower_info";
    static constexpr const char* FLOORINFO_DIR = "tower_floor";
    static constexpr const char* LAYERINFO_DIR = "tower_layer";

    /// Receives the rows in file order in a new array that it owns and must release.
    using RowsCallback = void (engine::Object::*)(engine::Array* rows);
    /// A member callback of a target class as the loader's callback type.
    template <class T>
    static RowsCallback rowsCallback(void (T::*method)(engine::Array*)) {
        return static_cast<RowsCallback>(method);
    }

    /// Reads "tower_info/tower_info_singel.json": callback(SysTowerInfo rows).
    static void loadTowerInfos(engine::Object* target, RowsCallback callback);
    /// Reads "tower_layer/tower_layer_<a>_<b>.json": callback(SysTowerLayerInfo rows).
    static void loadTowerLayerInfo(engine::Object* target, int tower, int part, RowsCallback callback);
    /// Reads "tower_floor/tower_floor_<id>.json": callback(SysTowerFloorInfo rows).
    static void loadSingleFloorInfo(engine::Object* target, int floorSet, RowsCallback callback);

    /// Replaces the team-tower layers with the rows of "tower_layer/tower_layer_7_1.json"
    /// (empty when the file is missing or empty). Part of the start-up table load.
    static void loadZuduiTowerInfos();
    /// Forgets the team-tower layers (the registry's reset).
    static void clearZuduiTowerInfos();
    /// The team-tower layer rows, in file order; null before the first load.
    [[nodiscard]] static engine::Array* getZuduiLayerInfos();
    /// The n-th team-tower layer counting from 1; null for any n outside 1 to the row count
    /// (the number may come from another player's chat invitation).
    [[nodiscard]] static SysTowerLayerInfo* getZuduiLayerInfo(int n);

    /// The path of a table: CHUANGGUAN_DATA_ROOT + "/" + folder + "/" + file name.
    [[nodiscard]] static std::string tablePath(const std::string& folder, const std::string& fileName);

private:
    /// Reads the rows of one file into a new array holding one reference for the caller.
    template <class Row>
    static engine::Array* readRows(const std::string& path);
    /// Hands `rows` to the callback, which owns it; without one it is released.
    static void handOver(engine::Object* target, RowsCallback callback, engine::Array* rows);
};
