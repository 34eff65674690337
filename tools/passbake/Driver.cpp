#include "Driver.h"

#include "ComponentSourceScan.h"
#include "PresetCompiler.h"
#include "PresetParameters.h"

#include <QFileInfo>

namespace passbake {

namespace {

struct OptionValue {
    const char *name;
    QString CommandLine::*field;
};

constexpr OptionValue kOptions[] = {
    {"--shaders-dir", &CommandLine::shadersDir},
    {"--out", &CommandLine::outputPath},
    {"--depfile", &CommandLine::depfilePath},
    {"--depfile-target", &CommandLine::depfileTarget},
    {"--graph-dir", &CommandLine::graphDir},
};

const OptionValue *optionNamed(const QByteArray &argument)
{
    for (const OptionValue &option : kOptions) {
        if (argument == option.name)
            return &option;
    }
    return nullptr;
}

// A path whose bytes come back changed would name another file, or none.
bool survivesConversion(const QByteArray &bytes, QString &converted)
{
    converted = QString::fromLocal8Bit(bytes);
    return converted.toLocal8Bit() == bytes;
}

bool checkShadersDirectory(const QString &shadersDir, QString *error)
{
    const QFileInfo info(shadersDir);
    if (info.isDir())
        return true;
    const char *problem = info.exists() ? "is not a directory" : "does not exist";
    *error = QString::asprintf("passbake: shaders directory '%s' %s", qUtf8Printable(shadersDir), problem);
    return false;
}

} // namespace

bool parseCommandLine(const QByteArrayList &arguments, CommandLine &commandLine, QString *error)
{
    // Options come in pairs: only every other argument is compared with an
    // option name, so a stray word swallows the argument after it.
    QByteArrayList values(std::size(kOptions));
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (const OptionValue *option = optionNamed(arguments.at(i)))
            values[option - kOptions] = arguments.at(i + 1);
    }
    if (values.at(0).isEmpty() || values.at(1).isEmpty()) {
        *error = QStringLiteral("usage: passbake --shaders-dir <path> --out <path>");
        return false;
    }
    for (std::size_t o = 0; o < std::size(kOptions); ++o) {
        if (!survivesConversion(values.at(qsizetype(o)), commandLine.*kOptions[o].field)) {
            *error = QString::asprintf("passbake: the value of %s is not valid in the local 8-bit encoding",
                                       kOptions[o].name);
            return false;
        }
    }
    return true;
}

bool presetUsesFrameCount(const QString &shadersDir, const FirstPartyPresetSource::PresetDecl &preset,
                          SourceCache &sources)
{
    const QString componentsDir = componentsDirectory(shadersDir);
    for (int p = 0; p < preset.passCount; ++p) {
        const QString path = slangSourcePath(componentsDir, QString::fromLatin1(preset.passes[p].component));
        const SourceFileStatus &status = sources.status(path);
        // A source that cannot be read fails the preset's compilation, which reports it.
        const ComponentSourceFacts *facts = status.readableFile ? sources.componentFacts(path) : nullptr;
        if (facts && facts->usesFrameCount)
            return true;
    }
    return false;
}

bool gatherPreset(const QString &shadersDir, const FirstPartyPresetSource::PresetDecl &preset, SourceCache &sources,
                  EmittedPreset &emitted, QStringList &notices, QString *error)
{
    emitted = EmittedPreset();
    emitted.name = QString::fromLatin1(preset.name);
    emitted.vulkanOnly = preset.vulkanOnly;
    emitted.usesFrameCount = presetUsesFrameCount(shadersDir, preset, sources);
    return compilePreset(shadersDir, preset, sources, emitted.graph, error)
        && collectPresetParameters(shadersDir, preset, sources, emitted.presetParams, notices, error);
}

bool gatherAllPresets(const QString &shadersDir, RunRecord &run, QString *error)
{
    run = RunRecord();
    if (!checkShadersDirectory(shadersDir, error))
        return false;
    // One cache for the run: the sources do not change while it lasts.
    SourceCache sources;
    bool gathered = true;
    for (const FirstPartyPresetSource::PresetDecl &preset : FirstPartyPresetSource::kPresets) {
        EmittedPreset record;
        gathered = gatherPreset(shadersDir, preset, sources, record, run.notices, error);
        if (!gathered)
            break;
        run.presets.append(record);
    }
    run.inputs = sources.inputs();
    return gathered;
}

} // namespace passbake
