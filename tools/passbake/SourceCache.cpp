#include "SourceCache.h"

#include <QFileInfo>

namespace passbake {

namespace {

// Reads the file on the first request for path; a failed read is kept as null,
// so it is not retried either.
template <typename Facts, typename Reader>
const Facts *cachedFacts(std::unordered_map<QString, std::unique_ptr<Facts>> &cache, const QString &path,
                         Reader read, SourceCache &sources)
{
    auto found = cache.find(path);
    if (found == cache.end()) {
        auto facts = std::make_unique<Facts>();
        if (!read(path, *facts))
            facts.reset();
        else
            sources.recordInput(path);
        found = cache.emplace(path, std::move(facts)).first;
    }
    return found->second.get();
}

} // namespace

const SourceFileStatus &SourceCache::status(const QString &path)
{
    auto found = m_status.find(path);
    if (found == m_status.end()) {
        // One stat answers the first two questions and lstat the third;
        // readability costs one more call, only for a regular file.
        const QFileInfo info(path);
        const bool exists = info.exists();
        const SourceFileStatus status{exists, exists || info.isSymLink(), info.isFile() && info.isReadable()};
        found = m_status.emplace(path, status).first;
    }
    return found->second;
}

const ComponentSourceFacts *SourceCache::componentFacts(const QString &path)
{
    return cachedFacts(m_componentFacts, path, scanComponentSource, *this);
}

const LegacyPresetFacts *SourceCache::legacyFacts(const QString &path)
{
    return cachedFacts(m_legacyFacts, path, readLegacyPresetFile, *this);
}

void SourceCache::recordInput(const QString &path)
{
    if (!m_recorded.contains(path)) {
        m_recorded.insert(path);
        m_inputs.append(path);
    }
}

} // namespace passbake
