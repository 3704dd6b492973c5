#pragma once

class UserTowerInfo;

/// The arithmetic of the single towers, shared by the tower screen, its rows and the wheel.
namespace tower_rules {

constexpr int kFloors = 5;
constexpr int kLayersPerFloor = 5;
constexpr int kLayers = kFloors * kLayersPerFloor;
/// Distance of the rows of the tower screen's lists.
constexpr int kRowStep = 287;

/// Layers passed: none without a record, all at floor 0, else floor x 5 + layer - 6.
[[nodiscard]] int passedLayers(const UserTowerInfo* record);

/// What a layer row offers: passed, the attack, or not open yet.
enum class LayerState { Passed, Attack, Locked };
/// Layer `n` of floor `f` for a record standing at floor `floor`, layer `layer`.
[[nodiscard]] LayerState layerState(int floor, int layer, int f, int n);
/// The state button's frame for a state.
[[nodiscard]] const char* layerButtonFrame(LayerState state);

/// The answer to a touched floor button: show it, already shown, or not reached yet.
enum class FloorAnswer { Go, AlreadyShown, NotReached };
/// `touched` against the shown floor and the record's floor (1 without a record, 0 passed).
[[nodiscard]] FloorAnswer floorAnswer(int touched, int shown, int recordFloor);

/// Steps of a wheel spin from the lit cell to the target: two full turns at least (16 to 23).
[[nodiscard]] int spinSteps(int lit, int target);

/// Content offset of a list of `rows` rows of `kRowStep` in a view of `view` points that shows
/// the row of layer `layer` at the top, clamped to the list's range.
[[nodiscard]] float layerOffset(float view, int rows, int layer);

}  // namespace tower_rules
