#pragma once

#include "Diagnostic.h"
#include "RunRecord.h"
#include "SourceFiles.h"

#include <QList>
#include <QString>

namespace passbake {

enum class FailurePolicy {
    StopAtFirst, // the plain form's one line: the first failure of the first failing preset
    EveryPreset, // each failing preset's first failure, or every cause its compiled programs give,
                 // as a compiler reports every file
};

// Checks the shaders directory, then gathers every catalogue preset in table
// order and, given a directory of compiled programs, checks each gathered
// preset against them; false with the failures, in table order, when any
// preset failed. The notices and inputs of what was gathered stay in the record.
bool gatherAllPresets(SourceFiles &files, const QString &shadersDir, FailurePolicy policy, RunRecord &run,
                      QList<Diagnostic> &failures, const QString &spirvDir = QString());

} // namespace passbake
