/*
 * Packs red, green and blue parts into single ints and names the colours the game uses, with some
 * names sharing one value.
 */
#pragma once

/// Colours as 0xRRGGBB.
class Color {
public:
    // Red lands in bits 16 to 23, green in 8 to 15, blue in 0 to 7: rgb(255, 108, 0) gives
    // 0xFF6C00. Parts aren't clamped, so each must be 0 to 255 or it spills into its neighbour.
    static constexpr int rgb(int red, int green, int blue) { return (red << 16) | (green << 8) | blue; }

    static constexpr int OffLine = rgb(102, 102, 102);
    static constexpr int OnLine = rgb(25, 254, 25);
    static constexpr int TitleText = rgb(255, 234, 0);
    static constexpr int EconomyDownColor = rgb(255, 0, 0);
    static constexpr int EconomyUpColor = rgb(25, 254, 25);
    static constexpr int UnitDisableCover = rgb(255, 174, 201);
    static constexpr int grayColor = rgb(102, 102, 102);
    static constexpr int yellowColor = rgb(255, 241, 0);
    static constexpr int whiteColor = rgb(255, 255, 255);
    static constexpr int orangeColor = rgb(255, 108, 0);
    static constexpr int purpleColor = rgb(181, 21, 255);
    static constexpr int blackColor = rgb(0, 0, 0);
    static constexpr int blueColor = rgb(0, 204, 255);
    static constexpr int lightblueColor = rgb(0, 153, 255);
    static constexpr int redColor = rgb(255, 0, 0);
    static constexpr int greenColor = rgb(25, 254, 25);
};
