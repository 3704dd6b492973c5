/*
 * Parses short export texts and checks how the reader treats bad input. Text without an object at
 * its top is refused with an error message, while wrong values inside a proper object fall back to
 * defaults or are clamped, so one bad entry does not lose the rest.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/fx/ArmatureData.h"

using engine::ArmatureExport;
using engine::ArmatureExportReader;

namespace {

TEST(ArmatureExportReaderTest, RefusesWhatIsNotAnExportObject) {
    // The array and the quoted string are valid JSON but not objects, and are refused just like
    // the broken texts.
    for (const char* text : {"", "not json", "[1, 2]", "{\"armature_data\": [", "\"text\""}) {
        ArmatureExport out;
        std::string error;
        EXPECT_FALSE(ArmatureExportReader::parse(text, out, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ArmatureExportReaderTest, WrongTypesReadAsDefaultsAndFramesAreSorted) {
    const char* text = R"({
      "armature_data": [{"name": "a", "bone_data": [
        {"name": "b", "parent": 5, "z": "high", "x": "far", "cX": 2, "kX": 1.5707963,
         "display_data": [{"name": "p.png"}, {"name": "nested", "displayType": 1}, 7]},
        "not a bone"]}],
      "animation_data": [{"name": "a", "mov_data": [
        {"name": "m", "dr": -5, "lp": 1, "sc": 0, "mov_bone_data": [
          {"name": "b", "frame_data": [{"fi": 20, "dI": -9}, {"fi": 5, "evt": "e", "color": {"a": 999}},
                                       {"fi": 1e12}]}]}]}],
      "config_file_path": ["a0.plist", 3],
      "config_png_path": "a0.png"
    })";
    ArmatureExport out;
    std::string error;
    ASSERT_TRUE(ArmatureExportReader::parse(text, out, error)) << error;
    ASSERT_EQ(out.armatures.size(), 1u);
    const auto& bones = out.armatures[0]->bones;
    // The plain string in the bone list still takes up an entry.
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_EQ(bones[0].parent, "");
    EXPECT_EQ(bones[0].z, 0);
    EXPECT_EQ(bones[0].pose.x, 0.0f);
    EXPECT_EQ(bones[0].pose.scaleX, 2.0f);
    // The export holds radians and the pose degrees: 1.5707963 is a quarter turn.
    EXPECT_NEAR(bones[0].pose.rotation, 90.0f, 1e-3);
    ASSERT_EQ(bones[0].displays.size(), 3u);  // indexes kept: the nested armature shows nothing
    EXPECT_EQ(bones[0].displays[0].name, "p.png");
    EXPECT_EQ(bones[0].displays[1].name, "");

    const engine::MovementData* m = out.animations[0]->movement("m");
    ASSERT_NE(m, nullptr);
    // A negative length becomes 0, the number 1 counts as true for the loop flag, and a speed
    // scale of 0 is replaced by 1.
    EXPECT_EQ(m->duration, 0);
    EXPECT_TRUE(m->loop);
    EXPECT_EQ(m->speedScale, 1.0f);
    const auto& frames = m->bone("b")->frames;
    ASSERT_EQ(frames.size(), 3u);
    // Frames 20, 5 and 1e12 come out in ascending order.
    EXPECT_EQ(frames[0].index, 5);
    EXPECT_EQ(frames[0].event, "e");
    EXPECT_EQ(frames[0].alpha, 255);
    EXPECT_EQ(frames[1].index, 20);
    EXPECT_EQ(frames[1].displayIndex, -1);
    EXPECT_EQ(frames[2].index, 1000000);  // clamped
    // The number in the list is skipped, and a single string where a list is expected gives no
    // images.
    EXPECT_EQ(out.sheetPlists, (std::vector<std::string>{"a0.plist"}));
    EXPECT_TRUE(out.sheetImages.empty());
}

}  // namespace
