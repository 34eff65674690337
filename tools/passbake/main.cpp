#include "Depfile.h"
#include "Driver.h"
#include "GraphvizWriter.h"
#include "ManifestWriter.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    passbake::matchPatternsWithoutJit();

    // Read before the application object exists, which may take arguments it
    // recognises as its own out of argv.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCoreApplication application(argc, argv);

    passbake::CommandLine commandLine;
    if (!passbake::parseCommandLine(arguments, commandLine)) {
        std::fputs("usage: passbake --shaders-dir <path> --out <path>\n", stderr);
        return 1;
    }

    QList<passbake::EmittedPreset> presets;
    if (!passbake::gatherAllPresets(commandLine.shadersDir, presets))
        return 1;
    if (!passbake::writeManifest(commandLine.outputPath, presets))
        return 1;
    if (!commandLine.graphDir.isEmpty() && !passbake::writePresetGraphs(commandLine.graphDir, presets))
        return 1;
    return passbake::writeRequestedDepfile(commandLine) ? 0 : 1;
}
