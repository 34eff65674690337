#pragma once

#include <QString>

namespace passbake {

// One user-facing parameter of a preset.
struct PresetParamMeta {
    QString id;
    QString description;
    float initialValue = 0.0f;
    float defaultValue = 0.0f;
    float min = 0.0f;
    float max = 1.0f;
    float step = 0.1f;
};

} // namespace passbake
