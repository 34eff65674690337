#pragma once

#include "CommandLine.h"
#include "Diagnostic.h"
#include "Platform.h"
#include "RunRecord.h"

#include <QString>

namespace passbake {

// Writes what the run produced: the header; a picture per preset when a graph
// directory was asked for; the depfile when one was asked for. An output path
// that names a file, not an open stream, holding exactly its bytes already is
// left alone. Every check comes first: values the header cannot spell, an
// output named as a device on a system that keeps the name for one, outputs
// that name one file or a file the run read, a path the depfile cannot spell,
// a graph directory that cannot be made. Then the files are written all
// together or not at all. On failure fills error with one line, and the
// system's reason for a failed write as a note, and returns false.
bool writeRunOutputs(platform::Files &files, const CommandLine &commandLine, const RunRecord &run,
                     Diagnostic *error);

// True when one of the files the run writes is what standard output stands
// on, so that nothing else may go there.
bool writesStandardOutput(const CommandLine &commandLine, const RunRecord &run);

// What a run that a signal stopped says; every output stands as before it.
Diagnostic interruptedRun();

} // namespace passbake
