#pragma once

#include "VulkanRenderGraph.h"

#include <QList>
#include <QString>

// One user-facing parameter of a preset, as the application shows it.
struct PresetParameter {
    QString id;
    QString description;
    float initialValue = 0.0f;
    float defaultValue = 0.0f;
    float min = 0.0f;
    float max = 1.0f;
    float step = 0.1f;
};

// Everything the manifest holds about one preset, back in the application's own types.
struct LoadedPreset {
    VulkanRenderGraph graph;
    QList<PresetParameter> parameters;
    bool vulkanOnly = true;
    bool usesFrameCount = false;
};
