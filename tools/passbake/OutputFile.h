#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "Platform.h"

namespace passbake {

// One file a run writes and the bytes it must hold afterwards.
struct OutputRequest {
    QString path;
    QByteArray bytes;
};

// Which request failed, and at which step.
struct OutputFailure {
    enum Step {
        None,
        Open,  // the file, its temporary or the copy of its previous bytes could not be created
        Write, // writing, syncing, closing or the final rename failed
        Interrupted, // a signal asked the run to stop; index names no request
    };
    Step step = None;
    int index = -1;
    QString reason; // the system's, for Open and Write 
};

// Gives every path its bytes, or leaves every path as it was. A regular file
// that holds its bytes already is left alone. Any other regular file, a link
// to one or a missing file gets a temporary file beside it, written,
// synced and closed, before anything is replaced; only then are the temporary
// files renamed over their targets, in request order. When a rename fails, the
// files already replaced get their previous bytes back from copies kept beside
// them for that, and a file that did not exist is removed again. A device or
// FIFO cannot be replaced, so it is written in place after every rename has
// succeeded, and a failure there rolls the renames back as well. A path that
// leads to what one of the process's streams open for writing stands on
// ("/dev/stdout", "/dev/fd/3", a link to either, the log file standard output
// appends to) is that stream, written in place at its position like a
// device: whatever stands behind it, a file appended to or a pipe, is never
// opened again nor replaced. A symbolic link at any other path is followed as
// the system follows it: the file it names is replaced and the link stays. A signal
// recorded by the platform layer stops the run between two steps and rolls
// back like a failure. On failure fills failure and returns false.
//
// Another run on the same directories waits: from the check whether a file
// holds its bytes already to the end of a roll-back, the run holds the lock
// of each directory it replaces or creates a file in (a lock file there, in
// the order of the directories' identities). Every run thus ends with the
// outputs of one run, and a roll-back puts back what the last run committed.
// Holding a lock, the run first removes the temporary files and second names
// that a killed run left in that directory.
bool writeOutputs(platform::Files &files, const QList<OutputRequest> &requests, OutputFailure &failure);

// True when one of paths, links followed, leads to what standard output
// stands on.
bool namesStandardOutput(const QStringList &paths);

// The file the path names once the symbolic links of its last name are
// followed; a dangling link names the file that writing it creates. False for
// a loop.
bool followLinks(const QString &path, QString &target);

// Text lines ending in line feeds as a text file of the platform holds them:
// each line ends in a carriage return and a line feed on Windows.
QByteArray textFileBytes(const QByteArray &lines);

} // namespace passbake
