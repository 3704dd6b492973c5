/*
 * Pure arithmetic on a record's floor and layer, both counted from 1 and naming the layer to be
 * fought next; floor 0 means the whole tower is passed.
 */
#include "pve/TowerRules.h"

#include <algorithm>

#include "data/UserTowerInfo.h"

namespace tower_rules {

int passedLayers(const UserTowerInfo* record) {
    if (!record) return 0;
    if (record->getInt1() == 0) return kLayers;
    // Floor 1, layer 1 gives 5 + 1 - 6 = 0, and floor 5, layer 5 gives 24.
    return std::clamp(record->getInt1() * kLayersPerFloor + record->getLayer() - 6, 0, kLayers);
}

LayerState layerState(int floor, int layer, int f, int n) {
    // Floor 0 must be tested first, or it would compare as below `f` and lock every layer.
    if (floor == 0 || floor > f) return LayerState::Passed;
    if (floor < f) return LayerState::Locked;
    if (n < layer) return LayerState::Passed;
    return n == layer ? LayerState::Attack : LayerState::Locked;
}

const char* layerButtonFrame(LayerState state) {
    switch (state) {
        case LayerState::Passed:
            return "btn_passed_0.png";
        case LayerState::Attack:
            return "btn_jingong_0.png";
        case LayerState::Locked:
            break;
    }
    return "btn_unopen_0.png";
}

FloorAnswer floorAnswer(int touched, int shown, int recordFloor) {
    if (touched == shown) return FloorAnswer::AlreadyShown;
    if (recordFloor == 0 || touched <= recordFloor) return FloorAnswer::Go;
    return FloorAnswer::NotReached;
}

int spinSteps(int lit, int target) {
    int steps = target - lit;
    if (steps < 0) steps += 8;
    return steps + 16;
}

float layerOffset(float view, int rows, int layer) {
    const float content = static_cast<float>(rows * kRowStep - 2);
    const float top = view - content;
    if (top >= 0) return top;  // everything fits: index 0 at the top
    // With 5 rows and a view of 800, content is 1433 and top -633; layer 3 gives -59, while layer
    // 5 gives 515 and is clamped to 0.
    const float offset = top + static_cast<float>(kRowStep * (layer - 1));
    return std::clamp(offset, top, 0.0f);
}

}  // namespace tower_rules
