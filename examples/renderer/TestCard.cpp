#include "TestCard.h"

#include <array>
#include <cstddef>

namespace {

using Rgb = std::array<uint8_t, 3>;

// 75% bars: white, yellow, cyan, green, magenta, red, blue.
const Rgb kBars[] = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                     {191, 0, 191},   {191, 0, 0},   {0, 0, 191}};
constexpr int kBarsEnd = 112;  // rows [0, 112): bars
constexpr int kRampEnd = 144;  // rows [112, 144): grey ramp
constexpr int kLinesEnd = 184; // rows [144, 184): one-pixel lines; then the checkerboard
constexpr int kCheckSize = 8;
constexpr int kSquareSize = 24;
constexpr int kSquareTop = 44;
constexpr int kSquareStep = 37; // pixels per frame, so that no two frames agree

Rgb background(int x, int y)
{
    if (y < kBarsEnd)
        return kBars[x * 7 / kCardWidth];
    if (y < kRampEnd) {
        const auto grey = static_cast<uint8_t>(x * 255 / (kCardWidth - 1));
        return {grey, grey, grey};
    }
    if (y < kLinesEnd) {
        // Vertical lines on the left half, horizontal ones on the right.
        const bool on = x < kCardWidth / 2 ? x % 2 == 0 : y % 2 == 0;
        return on ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
    }
    const bool light = (x / kCheckSize + (y - kLinesEnd) / kCheckSize) % 2 == 0;
    return light ? Rgb{224, 224, 224} : Rgb{32, 32, 32};
}

} // namespace

std::vector<uint8_t> testCard(int frame)
{
    std::vector<uint8_t> pixels(static_cast<std::size_t>(kCardWidth) * kCardHeight * 4);
    const int squareLeft = 8 + (frame * kSquareStep) % (kCardWidth - kSquareSize - 16);
    for (int y = 0; y < kCardHeight; ++y) {
        for (int x = 0; x < kCardWidth; ++x) {
            Rgb rgb = background(x, y);
            const int sx = x - squareLeft;
            const int sy = y - kSquareTop;
            if (sx >= 0 && sx < kSquareSize && sy >= 0 && sy < kSquareSize) {
                const bool border = sx < 2 || sy < 2 || sx >= kSquareSize - 2 || sy >= kSquareSize - 2;
                rgb = border ? Rgb{255, 255, 255} : Rgb{255, 96, 0};
            }
            uint8_t *pixel = &pixels[(static_cast<std::size_t>(y) * kCardWidth + x) * 4];
            pixel[0] = rgb[0];
            pixel[1] = rgb[1];
            pixel[2] = rgb[2];
            pixel[3] = 255;
        }
    }
    return pixels;
}
