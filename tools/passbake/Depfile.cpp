#include "Depfile.h"

#include "ComponentSourceScan.h"
#include "FirstPartyPresets.h"
#include "LegacyPresetFile.h"
#include "OutputFile.h"

#include <QFile>

#include <cstdio>
#include <cstring>

namespace passbake {

namespace {

using FirstPartyPresetSource::PresetDecl;

void appendOnce(const QString &path, QStringList &inputs)
{
    if (!inputs.contains(path))
        inputs.append(path);
}

// The same choice the compiler makes: the Slang source wins over a fragment-only one.
void appendPassSources(const QString &shadersDir, const PresetDecl &preset, QStringList &inputs)
{
    const QString componentsDir = componentsDirectory(shadersDir);
    for (int p = 0; p < preset.passCount; ++p) {
        const QString component = QString::fromLatin1(preset.passes[p].component);
        const QString slangPath = slangSourcePath(componentsDir, component);
        const QString fragPath = fragmentSourcePath(componentsDir, component);
        if (QFile::exists(slangPath))
            appendOnce(slangPath, inputs);
        else if (QFile::exists(fragPath))
            appendOnce(fragPath, inputs);
    }
}

} // namespace

QStringList manifestInputs(const QString &shadersDir)
{
    QStringList inputs;
    for (const PresetDecl &preset : FirstPartyPresetSource::kPresets) {
        appendPassSources(shadersDir, preset, inputs);
        const QString legacyPath = legacyPresetPath(shadersDir, QString::fromLatin1(preset.name));
        if (std::strcmp(preset.extension, "glslp") == 0 && QFile::exists(legacyPath))
            appendOnce(legacyPath, inputs);
    }
    // A source added to either directory, or removed from it, changes the
    // directory, so the build reruns the tool even when no listed file changed.
    inputs.append(componentsDirectory(shadersDir));
    inputs.append(shadersDir);
    return inputs;
}

QString depfileEscape(const QString &path)
{
    // Make and Ninja read 2N+1 backslashes before a space as N backslashes and
    // an escaped space, and 2N backslashes before a separator as N; a backslash
    // anywhere else is an ordinary character.
    QString escaped;
    qsizetype backslashes = 0;
    for (const QChar c : path) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('#'))
            escaped += QString(backslashes + 1, QLatin1Char('\\'));
        else if (c == QLatin1Char('$'))
            escaped += QLatin1Char('$');
        backslashes = c == QLatin1Char('\\') ? backslashes + 1 : 0;
        escaped += c;
    }
    return escaped + QString(backslashes, QLatin1Char('\\'));
}

QString depfileText(const QString &target, const QStringList &inputs)
{
    QString text = depfileEscape(target) + QLatin1Char(':');
    for (const QString &input : inputs)
        text += QStringLiteral(" \\\n  ") + depfileEscape(input);
    return text + QLatin1Char('\n');
}

bool writeDepfile(const QString &depfilePath, const QString &target, const QStringList &inputs)
{
    const QByteArray bytes = depfileText(target, inputs).toLocal8Bit();
    OutputFailure failure = OutputFailure::None;
    if (replaceFileContents(depfilePath, bytes, failure))
        return true;
    std::fprintf(stderr, "passbake: failed to write '%s'\n", depfilePath.toLocal8Bit().constData());
    return false;
}

bool writeRequestedDepfile(const CommandLine &commandLine)
{
    if (commandLine.depfilePath.isEmpty())
        return true;
    const QString target =
        commandLine.depfileTarget.isEmpty() ? commandLine.outputPath : commandLine.depfileTarget;
    return writeDepfile(commandLine.depfilePath, target, manifestInputs(commandLine.shadersDir));
}

} // namespace passbake
