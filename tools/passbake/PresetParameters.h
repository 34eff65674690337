#pragma once

#include "Diagnostic.h"
#include "FirstPartyPresets.h"
#include "PresetParamMeta.h"
#include "SourceCache.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace passbake {

// The preset's parameter list, starting values from its legacy .glslp file or,
// when that file is retired, from its value overrides; a retired file adds its
// notice to notices. While the file exists it must be readable and its
// parameters= list must match the declared ids; otherwise fills error with one
// line and returns false.
bool collectPresetParameters(const QString &shadersDir,
                             const FirstPartyPresetSource::PresetDecl &preset,
                             SourceCache &sources,
                             QList<PresetParamMeta> &params,
                             QStringList &notices,
                             Diagnostic *error);

} // namespace passbake
