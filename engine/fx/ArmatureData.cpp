/*
 * Turns the text of an editor export into the plain structs that the animation and the data
 * manager share. parse() rejects text that isn't a JSON object, then walks the armature and
 * animation lists through one reader per level, down to transforms and key frames. Those readers
 * go through a few small accessors that replace a missing or mistyped member with a default and
 * clamp integers, so one bad entry doesn't fail the whole file. Armatures and animations stay
 * separate lists, and the lookups at the end find their parts by name.
 */
#include "engine/fx/ArmatureData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/JsonGuard.h"

namespace engine {

namespace {

using Json = rapidjson::Value;

// Frame numbers beyond this are not an animation anyone authored; clamping keeps the
// arithmetic on them finite.
constexpr int kMaxFrameIndex = 1000000;

// The IsObject check must come first, because RapidJSON's FindMember requires an object. It lets
// the readers take array items of unknown type: a stray number in a bone list reads as a bone full
// of defaults.
const Json* member(const Json& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

float readFloat(const Json& object, const char* name, float fallback) {
    const Json* v = member(object, name);
    if (!v || !v->IsNumber()) return fallback;
    const double d = v->GetDouble();
    return std::isfinite(d) ? static_cast<float>(d) : fallback;
}

// Clamps while the value is still a double, since converting an out-of-range double to int is
// undefined in C++. Fractions are cut off: 2.9 reads as 2.
int readInt(const Json& object, const char* name, int fallback, int low, int high) {
    const Json* v = member(object, name);
    if (!v || !v->IsNumber()) return fallback;
    const double d = v->GetDouble();
    if (!std::isfinite(d)) return fallback;
    return static_cast<int>(std::clamp(d, static_cast<double>(low), static_cast<double>(high)));
}

// Accepts numbers as flags too: 0 is false, others are true.
bool readBool(const Json& object, const char* name, bool fallback) {
    const Json* v = member(object, name);
    if (!v) return fallback;
    if (v->IsBool()) return v->GetBool();
    if (v->IsNumber()) return v->GetDouble() != 0;
    return fallback;
}

// Built from the stored length, so a null character inside the string doesn't cut it short.
std::string readString(const Json& object, const char* name) {
    const Json* v = member(object, name);
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
}

/// The array member, or an empty array.
const Json& readArray(const Json& object, const char* name) {
    // Static because it is returned by reference; a local one would be gone before the caller
    // iterates it.
    static const Json empty(rapidjson::kArrayType);
    const Json* v = member(object, name);
    return v && v->IsArray() ? *v : empty;
}

// A missing channel reads as 255, so a partial colour leaves the others at full; 300 becomes 255
// and -5 becomes 0.
std::uint8_t readByte(const Json& object, const char* name) {
    return static_cast<std::uint8_t>(readInt(object, name, 255, 0, 255));
}

// The defaults are neutral: no offset, no turn and scale 1. A key frame that omits a value
// therefore leaves that part of the setup pose unchanged, as offsets are added and scales
// multiplied.
ArmatureTransform readTransform(const Json& object) {
    ArmatureTransform t;
    t.x = readFloat(object, "x", 0);
    t.y = readFloat(object, "y", 0);
    t.scaleX = readFloat(object, "cX", 1);
    t.scaleY = readFloat(object, "cY", 1);
    // A rotation has equal skews; kY stands in when kX is absent.
    const float radians = readFloat(object, "kX", readFloat(object, "kY", 0));
    // Radians to degrees: 1.5708 becomes about 90.
    t.rotation = radians * 180.0f / std::numbers::pi_v<float>;
    return t;
}

BoneData readBone(const Json& json) {
    BoneData bone;
    bone.name = readString(json, "name");
    bone.parent = readString(json, "parent");
    bone.z = readInt(json, "z", 0, -100000, 100000);
    bone.pose = readTransform(json);
    for (const Json& d : readArray(json, "display_data").GetArray()) {
        DisplayData display;
        // Only pictures are drawn; another kind keeps its slot so display indexes stay right.
        if (readInt(d, "displayType", 0, INT32_MIN, INT32_MAX) == 0) display.name = readString(d, "name");
        const Json& skins = readArray(d, "skin_data");
        // Only the first skin entry is used; without one the picture sits at the bone's own
        // origin.
        if (!skins.Empty()) display.skin = readTransform(skins[0]);
        bone.displays.push_back(std::move(display));
    }
    return bone;
}

FrameData readFrame(const Json& json) {
    FrameData frame;
    frame.index = readInt(json, "fi", 0, 0, kMaxFrameIndex);
    // -1 is the lowest value kept, so other negative numbers hide the bone too. A missing index
    // shows the first picture.
    frame.displayIndex = readInt(json, "dI", 0, -1, 100000);
    frame.tween = readBool(json, "tweenFrame", true);
    frame.transform = readTransform(json);
    // Without a colour object the frame keeps the struct's defaults, opaque white.
    if (const Json* color = member(json, "color"); color && color->IsObject()) {
        frame.alpha = readByte(*color, "a");
        frame.red = readByte(*color, "r");
        frame.green = readByte(*color, "g");
        frame.blue = readByte(*color, "b");
    }
    frame.event = readString(json, "evt");
    return frame;
}

MovementData readMovement(const Json& json) {
    MovementData movement;
    movement.name = readString(json, "name");
    movement.duration = readInt(json, "dr", 0, 0, kMaxFrameIndex);
    movement.loop = readBool(json, "lp", false);
    movement.speedScale = readFloat(json, "sc", 1);
    // Zero or a negative scale would freeze the movement or run it backwards, so both fall back to
    // normal speed.
    if (!(movement.speedScale > 0)) movement.speedScale = 1;
    for (const Json& b : readArray(json, "mov_bone_data").GetArray()) {
        MovementBoneData bone;
        bone.name = readString(b, "name");
        for (const Json& f : readArray(b, "frame_data").GetArray()) bone.frames.push_back(readFrame(f));
        // ArmatureAnimation::applyPose() scans forward and stops at the first later key frame, so
        // ascending order is required. The stable sort keeps file order for equal indexes: 10, 0,
        // 10 becomes 0, 10, 10, and the pose then comes from the later of the two tens.
        std::stable_sort(bone.frames.begin(), bone.frames.end(),
                         [](const FrameData& l, const FrameData& r) { return l.index < r.index; });
        movement.bones.push_back(std::move(bone));
    }
    return movement;
}

std::vector<std::string> readStrings(const Json& object, const char* name) {
    std::vector<std::string> out;
    for (const Json& v : readArray(object, name).GetArray())
        if (v.IsString()) out.emplace_back(v.GetString(), v.GetStringLength());
    return out;
}

}  // namespace

// A linear search where the first match wins if a name occurs twice.
int ArmatureData::boneIndex(const std::string& boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

const MovementBoneData* MovementData::bone(const std::string& boneName) const {
    for (const auto& b : bones)
        if (b.name == boneName) return &b;
    return nullptr;
}

// The result points into the movements vector, so it is valid only while this object lives and the
// vector isn't changed. ArmatureAnimation keeps such a pointer and holds the shared data alongside
// it.
const MovementData* AnimationData::movement(const std::string& movementName) const {
    for (const auto& m : movements)
        if (m.name == movementName) return &m;
    return nullptr;
}

bool ArmatureExportReader::parse(const std::string& json, ArmatureExport& out, std::string& error) {
    // Checked on the raw text, before the parser converts its numbers.
    if (engine::json::hasRunawayExponent(json)) {
        error = "a number exponent is out of range";
        return false;
    }
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError()) {
        error = std::string("JSON error at ") + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        error = "the top level is not an object";
        return false;
    }
    // Reached only once the text is known to be an object, so a failed parse leaves the caller's
    // `out` as it was. From here on nothing fails: an object without the expected lists gives an
    // empty export and true.
    out = ArmatureExport{};
    for (const Json& a : readArray(doc, "armature_data").GetArray()) {
        // Filled while still mutable, then stored as a pointer to const, so those who share it
        // later can't change it.
        auto armature = std::make_shared<ArmatureData>();
        armature->name = readString(a, "name");
        for (const Json& b : readArray(a, "bone_data").GetArray()) armature->bones.push_back(readBone(b));
        out.armatures.push_back(std::move(armature));
    }
    for (const Json& a : readArray(doc, "animation_data").GetArray()) {
        auto animation = std::make_shared<AnimationData>();
        animation->name = readString(a, "name");
        for (const Json& m : readArray(a, "mov_data").GetArray()) animation->movements.push_back(readMovement(m));
        out.animations.push_back(std::move(animation));
    }
    out.sheetPlists = readStrings(doc, "config_file_path");
    out.sheetImages = readStrings(doc, "config_png_path");
    return true;
}

}  // namespace engine
