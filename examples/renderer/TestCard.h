#pragma once

#include <cstdint>
#include <vector>

// The source image of every preset: a procedural test card, RGBA8, rows from
// the top.
constexpr int kCardWidth = 256;
constexpr int kCardHeight = 224;

// The card of one frame: colour bars, a grey ramp, fine lines and a
// checkerboard, with a square that moves across the bars from frame to frame.
std::vector<uint8_t> testCard(int frame);
