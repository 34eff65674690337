#include "RunOutputs.h"

#include "Depfile.h"
#include "GraphvizWriter.h"
#include "ManifestWriter.h"
#include "OutputFile.h"
#include "Platform.h"

#include <QDir>
#include <QHash>

namespace passbake {

namespace {

// One file to be written, with its bytes complete before any writing starts. The kind decides how
// messages name the file and whether the write may be skipped.
struct PlannedOutput {
    enum Kind { Header, Picture, Depfile };
    Kind kind;
    QString path;
    QByteArray bytes;
};

QString quoted(const QString &path)
{
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

// The header and the depfile are named with the option that set their path; a picture's path is
// made from the graph directory and a preset name, so it is described in words.
QString outputLabel(const PlannedOutput &output)
{
    switch (output.kind) {
    case PlannedOutput::Header:
        return QStringLiteral("--out ") + quoted(output.path);
    case PlannedOutput::Depfile:
        return QStringLiteral("--depfile ") + quoted(output.path);
    default:
        return QStringLiteral("the picture ") + quoted(output.path);
    }
}

// Equal for two names of one file, whether they differ by links, dots, a
// relative form, a hard link or, where the file system ignores it, case. A
// file that does not exist yet is known by the directory it would be made in
// and its name there, links followed as the system follows them, so that a
// ".." after a link climbs from where the link leads. A looping link is
// known by its own place; writing it fails.
QString fileIdentity(const QString &path)
{
    platform::FileStatus status;
    platform::Failure absent;
    if (platform::fileStatus(path, status, absent))
        return status.identity;
    QString target;
    if (!followLinks(path, target))
        target = path;
    QString directory;
    QString name;
    if (!platform::newFilePlace(target, directory, name) || directory == target)
        return target;
    return fileIdentity(directory) + QLatin1Char('/') + name;
}

// inputs are every path the run looked at: writing one that was absent would
// change what the next run with the same arguments reads.
bool checkOutputsAreDistinct(const QList<PlannedOutput> &outputs, const QStringList &inputs, Diagnostic *error)
{
    // Runs parallel to outputs: the identity at index i belongs to the output at index i.
    QStringList identities;
    for (const PlannedOutput &output : outputs)
        identities.append(fileIdentity(output.path));
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        // Starting at i + 1 compares each pair once and no output with itself. A depfile path of
        // g/a.dot is caught here when the graph directory is g and a preset is called a.
        for (qsizetype j = i + 1; j < outputs.size(); ++j) {
            if (identities.at(i) == identities.at(j)) {
                *error = diagnostic(QStringLiteral("%1 and %2 name the same file")
                                        .arg(outputLabel(outputs.at(i)), outputLabel(outputs.at(j))));
                return false;
            }
        }
    }
    // When several inputs share one identity, the message names the last of them; the check itself
    // is unaffected.
    QHash<QString, QString> inputOfIdentity;
    for (const QString &input : inputs)
        inputOfIdentity.insert(fileIdentity(input), input);
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        const auto input = inputOfIdentity.constFind(identities.at(i));
        if (input != inputOfIdentity.constEnd()) {
            *error = diagnostic(QStringLiteral("%1 and the input %2 name the same file")
                                    .arg(outputLabel(outputs.at(i)), quoted(input.value())));
            return false;
        }
    }
    return true;
}

// Opening such a path writes to the device: the file asked for never exists.
bool checkNoDeviceNames(const QList<PlannedOutput> &outputs, Diagnostic *error)
{
    for (const PlannedOutput &output : outputs) {
        QString device;
        if (platform::deviceNameAsFileName(output.path, device)) {
            *error = diagnostic(QStringLiteral("%1 is a name Windows reserves for the device %2, with any extension")
                                    .arg(outputLabel(output), device),
                                output.path);
            return false;
        }
    }
    return true;
}

bool checkDepfileCanSpell(const QString &target, const QStringList &inputs, Diagnostic *error)
{
    QString problem;
    // Index -1 stands for the target, so it is checked even when there are no inputs. The index
    // must stay signed for this to work.
    for (qsizetype i = -1; i < inputs.size(); ++i) {
        const QString &path = i < 0 ? target : inputs.at(i);
        if (!depfileCanSpell(path, i < 0 ? DepfileRole::Target : DepfileRole::Input, problem)) {
            *error = diagnostic(QStringLiteral("the depfile cannot name %1: %2").arg(quoted(path), problem));
            return false;
        }
    }
    return true;
}

// A header that could not be opened gets its own wording; every other failure reads as a failed
// write. The system's reason, if there is one, goes into a note, which keeps the message itself to
// one line.
Diagnostic writeFailure(const PlannedOutput &output, const OutputFailure &failure)
{
    Diagnostic failed = output.kind == PlannedOutput::Header && failure.step == OutputFailure::Open
        ? diagnostic(QStringLiteral("failed to open %1 for writing").arg(quoted(output.path)), output.path)
        : diagnostic(QStringLiteral("failed to write %1").arg(quoted(output.path)), output.path);
    if (!failure.reason.isEmpty())
        failed.notes.append(failure.reason);
    return failed;
}

QString picturePath(const QString &graphDir, const EmittedPreset &preset)
{
    return QDir(graphDir).filePath(preset.name + QStringLiteral(".dot"));
}

void planPictures(const QString &graphDir, const QList<EmittedPreset> &presets, QList<PlannedOutput> &outputs)
{
    for (const EmittedPreset &preset : presets)
        outputs.append({PlannedOutput::Picture, picturePath(graphDir, preset), presetGraphDot(preset).toUtf8()});
}

bool planDepfile(const CommandLine &commandLine, const RunRecord &run, QList<PlannedOutput> &outputs,
                 Diagnostic *error)
{
    const QString target =
        commandLine.depfileTarget.isEmpty() ? commandLine.outputPath : commandLine.depfileTarget;
    const QStringList inputs = depfileInputs(run.inputs, commandLine.shadersDir);
    if (!checkDepfileCanSpell(target, inputs, error))
        return false;
    outputs.append({PlannedOutput::Depfile, commandLine.depfilePath, depfileText(target, inputs).toUtf8()});
    return true;
}

bool writePlanned(platform::Files &files, const QList<PlannedOutput> &outputs, Diagnostic *error)
{
    QList<OutputRequest> requests;
    for (const PlannedOutput &output : outputs)
        requests.append({output.path, output.bytes});
    OutputFailure failure;
    if (writeOutputs(files, requests, failure))
        return true;
    *error = failure.step == OutputFailure::Interrupted ? interruptedRun()
                                                        : writeFailure(outputs.at(failure.index), failure);
    return false;
}

// Every missing directory from the outermost down, as mkdir -p makes them.
// The path is taken as written, so that a ".." climbs from where a link
// before it leads, as it does in the paths of the pictures.
bool makeDirectories(const QString &path, platform::Failure &failure)
{
    platform::FileStatus status;
    platform::Failure absent;
    if (platform::fileStatus(path, status, absent))
        return status.directory || platform::makeDirectory(path, failure);
    const QString parent = QFileInfo(path).path();
    return (parent == path || platform::fileStatus(parent, status, absent) || makeDirectories(parent, failure))
        && platform::makeDirectory(path, failure);
}

} // namespace

bool writeRunOutputs(platform::Files &files, const CommandLine &commandLine, const RunRecord &run, Diagnostic *error)
{
    QByteArray header;
    if (!manifestBytes(run.presets, header, error))
        return false;
    QList<PlannedOutput> outputs{{PlannedOutput::Header, commandLine.outputPath, textFileBytes(header)}};
    if (!commandLine.graphDir.isEmpty())
        planPictures(commandLine.graphDir, run.presets, outputs);
    if (!commandLine.depfilePath.isEmpty() && !planDepfile(commandLine, run, outputs, error))
        return false;
    if (!checkNoDeviceNames(outputs, error) || !checkOutputsAreDistinct(outputs, run.pathsLookedAt, error))
        return false;
    platform::Failure failure;
    if (!commandLine.graphDir.isEmpty() && !makeDirectories(commandLine.graphDir, failure)) {
        *error = diagnostic(QStringLiteral("failed to create %1").arg(quoted(commandLine.graphDir)),
                            commandLine.graphDir);
        error->notes.append(failure.reason());
        return false;
    }
    return writePlanned(files, outputs, error);
}

bool writesStandardOutput(const CommandLine &commandLine, const RunRecord &run)
{
    QStringList paths{commandLine.outputPath};
    if (!commandLine.depfilePath.isEmpty())
        paths.append(commandLine.depfilePath);
    if (!commandLine.graphDir.isEmpty()) {
        for (const EmittedPreset &preset : run.presets)
            paths.append(picturePath(commandLine.graphDir, preset));
    }
    return namesStandardOutput(paths);
}

// Carries no path, since an interruption concerns the run as a whole.
Diagnostic interruptedRun()
{
    return diagnostic(QStringLiteral("interrupted; every output is as it was"));
}

} // namespace passbake
