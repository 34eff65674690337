#pragma once

#include "ComponentSourceScan.h"
#include "LegacyPresetFile.h"
#include "SourceFiles.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>

namespace passbake {

// Every source a run asks about, each read at most once. Most components serve
// several passes and presets, and each of those would otherwise read the file
// again for every scan and ask about it again at every step that tests it. The
// cache also keeps the run's inputs: every existing file it read, or whose
// existence decided a pass, in the order first seen; and every path it was
// asked about, present or not, since the absence of a file decides a run as
// much as a file does.
class SourceCache {
public:
    explicit SourceCache(SourceFiles &files) : m_files(files) {}

    // Asks the file system on the first request for path. The reference stays
    // valid as long as the cache does.
    const SourceFileStatus &status(const QString &path);

    // The scans of the component source at path, read on the first request;
    // null when it is no readable regular file or could not be read to its end.
    const ComponentSourceFacts *componentFacts(const QString &path);

    // The two facts of the legacy preset file at path, read on the first
    // request; null when it is no readable regular file or could not be read
    // to its end.
    const LegacyPresetFacts *legacyFacts(const QString &path);

    // Adds an existing file that the run depends on without reading it.
    void recordInput(const QString &path);

    const QStringList &inputs() const { return m_inputs; }
    const QStringList &pathsLookedAt() const { return m_pathsLookedAt; }

private:
    SourceFiles &m_files;
    std::unordered_map<QString, SourceFileStatus> m_status;
    std::unordered_map<QString, std::unique_ptr<ComponentSourceFacts>> m_componentFacts;
    std::unordered_map<QString, std::unique_ptr<LegacyPresetFacts>> m_legacyFacts;
    QStringList m_inputs;
    QStringList m_pathsLookedAt;
    QSet<QString> m_recorded;
};

} // namespace passbake
