// The dump of what passbake's own library computes for a shader tree, in the
// consumer example's format, for comparison with what the consumer reads back
// out of the generated header.
// Usage: manifest_reference_dump <shaders-dir> <dump-file>
#include "Driver.h"
#include "LoadedPreset.h"
#include "Platform.h"
#include "PresetDump.h"

#include <QCoreApplication>
#include <QFile>

namespace {

LoadedPreset loadedPresetOf(const passbake::EmittedPreset &emitted)
{
    LoadedPreset preset;
    preset.graph = emitted.graph;
    for (const passbake::PresetParamMeta &meta : emitted.presetParams) {
        preset.parameters.append(PresetParameter{meta.id, meta.description, meta.initialValue, meta.defaultValue,
                                                 meta.min, meta.max, meta.step});
    }
    preset.vulkanOnly = emitted.vulkanOnly;
    preset.usesFrameCount = emitted.usesFrameCount;
    return preset;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    passbake::platform::SystemFiles files;
    passbake::DiskSourceFiles disk(files);
    passbake::RunRecord run;
    QList<passbake::Diagnostic> failures;
    if (!passbake::gatherAllPresets(disk, arguments.at(1), passbake::FailurePolicy::StopAtFirst, run, failures))
        return 1;
    QList<LoadedPreset> presets;
    for (const passbake::EmittedPreset &preset : run.presets)
        presets.append(loadedPresetOf(preset));
    QFile file(arguments.at(2));
    const QByteArray bytes = presetDumpText(presets).toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? 0 : 1;
}
