#pragma once

#include "PresetParamMeta.h"
#include "VulkanRenderGraph.h"

#include <QList>
#include <QString>

namespace passbake {

// One preset's results, as handed to the manifest writer.
struct EmittedPreset {
    QString name;
    VulkanRenderGraph graph;
    QList<PresetParamMeta> presetParams;
    bool vulkanOnly = true;
    bool usesFrameCount = false;
};

} // namespace passbake
