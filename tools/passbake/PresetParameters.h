#pragma once

#include "FirstPartyPresets.h"

#include <QList>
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

// The preset's parameter list, starting values from its legacy .glslp file or,
// when that file is retired, from its value overrides. While the file exists its
// parameters= list must match the declared ids; on a mismatch prints one line on
// stderr and returns false.
bool collectPresetParameters(const QString &shadersDir,
                             const FirstPartyPresetSource::PresetDecl &preset,
                             QList<PresetParamMeta> &params);

} // namespace passbake
