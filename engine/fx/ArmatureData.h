#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A pose of a bone or a display as the editor writes it: position, scale and rotation.
/// `rotation` is in degrees, clockwise (the node convention), read from the export's radians.
struct ArmatureTransform {
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
};

/// One picture a bone can show: a sprite frame of the export's atlas sheets.
struct DisplayData {
    std::string name;        // sprite frame name
    ArmatureTransform skin;  // the picture's place relative to its bone
};

/// A bone of the setup pose.
struct BoneData {
    std::string name;
    std::string parent;  // "" for a bone of the armature's root
    int z = 0;
    ArmatureTransform pose;
    std::vector<DisplayData> displays;
};

/// An armature: its bones in the export's order.
struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    /// The bone's index, or -1.
    [[nodiscard]] int boneIndex(const std::string& boneName) const;
};

/// A key frame of one bone in a movement. Values add to the bone's setup pose (scales
/// multiply).
struct FrameData {
    int index = 0;         // start, in export frames
    int displayIndex = 0;  // -1 hides the bone
    bool tween = true;     // interpolated towards the next key frame
    ArmatureTransform transform;
    std::uint8_t alpha = 255;
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    std::string event;  // frame event name, "" for none
};

struct MovementBoneData {
    std::string name;
    std::vector<FrameData> frames;  // ascending index
};

/// A named movement (animation clip) with its length in export frames and its loop flag.
struct MovementData {
    std::string name;
    int duration = 0;
    bool loop = false;
    float speedScale = 1;
    std::vector<MovementBoneData> bones;
    [[nodiscard]] const MovementBoneData* bone(const std::string& boneName) const;
};

/// The movements of an armature, under the armature's name.
struct AnimationData {
    std::string name;
    std::vector<MovementData> movements;
    [[nodiscard]] const MovementData* movement(const std::string& movementName) const;
};

/// Everything one export file defines.
struct ArmatureExport {
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
    std::vector<std::shared_ptr<const AnimationData>> animations;
    std::vector<std::string> sheetPlists;  // config_file_path, relative to the export's folder
    std::vector<std::string> sheetImages;  // config_png_path
};

/// Reads the editor's JSON export (the subset documented in docs/engine.md).
class ArmatureExportReader {
public:
    /// Export frames per second of movement time (before the movement's speed scale).
    static constexpr float kFramesPerSecond = 60.0f;

    /// Parses export text; false with `error` set when it is not a JSON object. Entries of a
    /// wrong type read as their defaults; frames are sorted by their start.
    static bool parse(const std::string& json, ArmatureExport& out, std::string& error);
};

}  // namespace engine
