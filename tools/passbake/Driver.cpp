#include "Driver.h"

#include "CatalogueText.h"
#include "ComponentSourceScan.h"
#include "PresetCompiler.h"
#include "PresetParameters.h"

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

bool checkShadersDirectory(SourceFiles &files, const QString &shadersDir, Diagnostic *error)
{
    const SourceFileStatus status = files.status(shadersDir);
    if (status.directory)
        return true;
    const char *problem = status.exists ? "is not a directory" : "does not exist";
    *error = diagnostic(QString::asprintf("shaders directory '%s' %s", qUtf8Printable(shadersDir), problem),
                        shadersDir);
    return false;
}

bool parseDiagnosticStyle(const QByteArray &value, DiagnosticStyle &style, Diagnostic *error)
{
    if (value == "plain" || value == "gcc") {
        style = value == "gcc" ? DiagnosticStyle::Gcc : DiagnosticStyle::Plain;
        return true;
    }
    *error = diagnostic(QStringLiteral("unknown --diagnostics format '%1': it is plain or gcc")
                            .arg(QString::fromLocal8Bit(value)));
    return false;
}

} // namespace

ParseResult parseCommandLine(const QByteArrayList &arguments, CommandLine &commandLine, Diagnostic *error)
{
    // Options come in pairs: only an argument where a pair begins is compared
    // with an option name, so a stray word swallows the argument after it.
    // "--quiet" has no value and stands alone there, even as the last argument.
    QByteArrayList values(std::size(kOptions));
    QByteArray diagnostics = "plain";
    qsizetype i = 1;
    while (i < arguments.size()) {
        if (arguments.at(i) == "--quiet") {
            commandLine.quiet = true;
            ++i;
            continue;
        }
        if (i + 1 == arguments.size())
            break;
        if (const OptionValue *option = optionNamed(arguments.at(i)))
            values[option - kOptions] = arguments.at(i + 1);
        else if (arguments.at(i) == "--diagnostics")
            diagnostics = arguments.at(i + 1);
        i += 2;
    }
    if (values.at(0).isEmpty() || values.at(1).isEmpty())
        return ParseResult::Usage;
    if (!parseDiagnosticStyle(diagnostics, commandLine.diagnostics, error))
        return ParseResult::Refused;
    for (std::size_t o = 0; o < std::size(kOptions); ++o) {
        if (!survivesConversion(values.at(qsizetype(o)), commandLine.*kOptions[o].field)) {
            *error = diagnostic(
                QString::asprintf("the value of %s is not valid in the local 8-bit encoding", kOptions[o].name));
            return ParseResult::Refused;
        }
    }
    return ParseResult::Parsed;
}

bool presetUsesFrameCount(const QString &shadersDir, const FirstPartyPresetSource::PresetDecl &preset,
                          SourceCache &sources)
{
    const QString componentsDir = componentsDirectory(shadersDir);
    for (int p = 0; p < preset.passCount; ++p) {
        const QString path = slangSourcePath(componentsDir, catalogueText(preset.passes[p].component));
        // A source that cannot be read fails the preset's compilation, which reports it.
        const ComponentSourceFacts *facts = sources.componentFacts(path);
        if (facts && facts->usesFrameCount)
            return true;
    }
    return false;
}

bool gatherPreset(const QString &shadersDir, const FirstPartyPresetSource::PresetDecl &preset, SourceCache &sources,
                  EmittedPreset &emitted, QStringList &notices, Diagnostic *error)
{
    emitted = EmittedPreset();
    emitted.name = catalogueText(preset.name);
    emitted.vulkanOnly = preset.vulkanOnly;
    emitted.usesFrameCount = presetUsesFrameCount(shadersDir, preset, sources);
    return compilePreset(shadersDir, preset, sources, emitted.graph, error)
        && collectPresetParameters(shadersDir, preset, sources, emitted.presetParams, notices, error);
}

bool gatherAllPresets(SourceFiles &files, const QString &shadersDir, FailurePolicy policy, RunRecord &run,
                      QList<Diagnostic> &failures)
{
    run = RunRecord();
    failures.clear();
    Diagnostic failure;
    if (!checkShadersDirectory(files, shadersDir, &failure)) {
        failures.append(failure);
        return false;
    }
    // One cache for the run: the sources do not change while it lasts.
    SourceCache sources(files);
    for (const FirstPartyPresetSource::PresetDecl &preset : FirstPartyPresetSource::kPresets) {
        EmittedPreset record;
        if (gatherPreset(shadersDir, preset, sources, record, run.notices, &failure)) {
            run.presets.append(record);
            continue;
        }
        failures.append(failure);
        if (policy == FailurePolicy::StopAtFirst)
            break;
    }
    run.inputs = sources.inputs();
    return failures.isEmpty();
}

} // namespace passbake
