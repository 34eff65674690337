#pragma once

#include "GpuDevice.h"
#include "RenderPreset.h"

#include <QString>

#include <cstdint>
#include <vector>

// The size the Viewport size rule is relative to, and the frames drawn.
constexpr int kViewportWidth = 960;
constexpr int kViewportHeight = 720;
constexpr int kFrames = 4;

// The final pass's image after the last frame: RGBA16F, rows from the top,
// each channel an IEEE half float.
struct RenderedImage {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> halfs;
};

// Draws kFrames frames of the preset over the test card, the first numbered
// 0, and reads back the final image. Waits until the device is done with
// everything it made, and destroys it, before it returns.
bool renderPreset(const VulkanHandles &vulkan, const QString &spirvDir, const RenderPreset &preset, RenderedImage *image,
                  QString *error);
