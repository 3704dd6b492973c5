/*
 * Turns the tower tables into arrays of rows. The on-demand loads build a path, read the rows into
 * a new array and pass it through handOver to the target's callback, all before they return. The
 * team-tower layers go into one static holder instead, which the getters read until it is cleared
 * or loaded again.
 */
#include "managers/ChuangGuanDataLoader.h"

#include "data/RetainPtr.h"
#include "data/SysTowerFloorInfo.h"
#include "data/SysTowerInfo.h"
#include "data/SysTowerLayerInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "managers/JsonRowFile.h"

namespace {

RetainPtr<engine::Array>& zuduiLayers() {
    static RetainPtr<engine::Array> layers;
    return layers;
}

}  // namespace

std::string ChuangGuanDataLoader::tablePath(const std::string& folder, const std::string& fileName) {
    return std::string(CHUANGGUAN_DATA_ROOT) + "/" + folder + "/" + fileName;
}

template <class Row>
engine::Array* ChuangGuanDataLoader::readRows(const std::string& path) {
    auto* rows = new engine::Array();
    JsonRowFile::forEachRow<Row>(path, [rows](Row* row) { rows->add(row); });
    return rows;
}

// Takes over the one reference that readRows gave the array; it ends up with the callback or is
// released here.
void ChuangGuanDataLoader::handOver(engine::Object* target, RowsCallback callback, engine::Array* rows) {
    if (!target || !callback) {
        rows->release();
        return;
    }
    // Keeps the target alive while its own method runs, even if that method drops the last other
    // reference to it.
    engine::RetainGuard keep(target);
    (target->*callback)(rows);
}

void ChuangGuanDataLoader::loadTowerInfos(engine::Object* target, RowsCallback callback) {
    handOver(target, callback, readRows<SysTowerInfo>(tablePath(TOWERINFO_DIR, "tower_info_singel.json")));
}

void ChuangGuanDataLoader::loadTowerLayerInfo(engine::Object* target, int tower, int part, RowsCallback callback) {
    const std::string name = "tower_layer_" + std::to_string(tower) + "_" + std::to_string(part) + ".json";
    handOver(target, callback, readRows<SysTowerLayerInfo>(tablePath(LAYERINFO_DIR, name)));
}

void ChuangGuanDataLoader::loadSingleFloorInfo(engine::Object* target, int floorSet, RowsCallback callback) {
    const std::string name = "tower_floor_" + std::to_string(floorSet) + ".json";
    handOver(target, callback, readRows<SysTowerFloorInfo>(tablePath(FLOORINFO_DIR, name)));
}

void ChuangGuanDataLoader::loadZuduiTowerInfos() {
    engine::Array* rows = readRows<SysTowerLayerInfo>(tablePath(LAYERINFO_DIR, "tower_layer_7_1.json"));
    zuduiLayers().reset(rows);
    // The holder has its own reference by now, so the one from readRows is given back.
    rows->release();
}

void ChuangGuanDataLoader::clearZuduiTowerInfos() { zuduiLayers().reset(); }

engine::Array* ChuangGuanDataLoader::getZuduiLayerInfos() { return zuduiLayers().get(); }

SysTowerLayerInfo* ChuangGuanDataLoader::getZuduiLayerInfo(int n) {
    engine::Array* layers = zuduiLayers().get();
    if (!layers || n < 1 || static_cast<std::size_t>(n) > layers->count()) {
        engine::log("ChuangGuanDataLoader: no team-tower layer %d", n);
        return nullptr;
    }
    // Layers count from 1 and the array from 0: with 10 rows, n = 1 reads index 0 and n = 10 index
    // 9.
    return engine::as<SysTowerLayerInfo>(layers->objectAt(static_cast<std::size_t>(n) - 1));
}
