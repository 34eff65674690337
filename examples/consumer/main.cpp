// Loads every preset of the generated manifest and prints its dump on
// standard output; a preset that does not load fails the run.
#include "ManifestCatalog.h"
#include "PresetDump.h"

#include <cstdio>

int main()
{
    QList<LoadedPreset> presets;
    int failedIndex = -1;
    if (!loadAllPresets(presets, failedIndex)) {
        std::fprintf(stderr, "consumer: manifest preset %d does not load as a valid render graph\n", failedIndex);
        return 1;
    }
    std::fputs(presetDumpText(presets).toUtf8().constData(), stdout);
    return 0;
}
