#include "Driver.h"

#include "ComponentSourceScan.h"
#include "PresetCompiler.h"
#include "PresetParameters.h"

#include <QtGlobal>

namespace passbake {

void matchPatternsWithoutJit()
{
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
}

bool parseCommandLine(const QStringList &arguments, CommandLine &commandLine)
{
    // Options come in pairs: only every other argument is compared with an
    // option name, so a stray word swallows the argument after it.
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        const QString &option = arguments.at(i);
        if (option == QLatin1String("--shaders-dir"))
            commandLine.shadersDir = arguments.at(i + 1);
        else if (option == QLatin1String("--out"))
            commandLine.outputPath = arguments.at(i + 1);
        else if (option == QLatin1String("--depfile"))
            commandLine.depfilePath = arguments.at(i + 1);
        else if (option == QLatin1String("--depfile-target"))
            commandLine.depfileTarget = arguments.at(i + 1);
        else if (option == QLatin1String("--graph-dir"))
            commandLine.graphDir = arguments.at(i + 1);
    }
    return !commandLine.shadersDir.isEmpty() && !commandLine.outputPath.isEmpty();
}

bool presetUsesFrameCount(const QString &shadersDir, const FirstPartyPresetSource::PresetDecl &preset,
                          ComponentSourceCache &sources)
{
    const QString componentsDir = componentsDirectory(shadersDir);
    for (int p = 0; p < preset.passCount; ++p) {
        const QString path = slangSourcePath(componentsDir, QString::fromLatin1(preset.passes[p].component));
        if (sources.status(path).exists && sources.facts(path).usesFrameCount)
            return true;
    }
    return false;
}

bool gatherPreset(const QString &shadersDir, const FirstPartyPresetSource::PresetDecl &preset,
                  ComponentSourceCache &sources, EmittedPreset &emitted)
{
    emitted = EmittedPreset();
    emitted.name = QString::fromLatin1(preset.name);
    emitted.vulkanOnly = preset.vulkanOnly;
    emitted.usesFrameCount = presetUsesFrameCount(shadersDir, preset, sources);
    return compilePreset(shadersDir, preset, sources, emitted.graph)
        && collectPresetParameters(shadersDir, preset, emitted.presetParams);
}

bool gatherAllPresets(const QString &shadersDir, QList<EmittedPreset> &emitted)
{
    emitted.clear();
    // One cache for the run: the sources do not change while it lasts.
    ComponentSourceCache sources;
    for (const FirstPartyPresetSource::PresetDecl &preset : FirstPartyPresetSource::kPresets) {
        EmittedPreset record;
        if (!gatherPreset(shadersDir, preset, sources, record))
            return false;
        emitted.append(record);
    }
    return true;
}

} // namespace passbake
