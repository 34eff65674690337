#include "SourceCache.h"

namespace passbake {

namespace {

// Reads the file on the first request for path; a failed read is kept as null,
// so it is not retried either. Only a readable regular file is read at all: a
// FIFO or a device could block the run or never end.
template <typename Facts, typename Reader>
const Facts *cachedFacts(std::unordered_map<QString, std::unique_ptr<Facts>> &cache, const QString &path,
                         Reader read, SourceFiles &files, SourceCache &sources)
{
    const auto [found, firstRequest] = cache.try_emplace(path);
    if (firstRequest) {
        auto facts = std::make_unique<Facts>();
        if (!sources.status(path).readableFile || !read(files, path, *facts))
            facts.reset();
        else
            sources.recordInput(path);
        found->second = std::move(facts);
    }
    return found->second.get();
}

} // namespace

const SourceFileStatus &SourceCache::status(const QString &path)
{
    const auto [found, firstRequest] = m_status.try_emplace(path);
    if (firstRequest) {
        found->second = m_files.status(path);
        m_pathsLookedAt.append(path);
    }
    return found->second;
}

const ComponentSourceFacts *SourceCache::componentFacts(const QString &path)
{
    return cachedFacts(m_componentFacts, path, scanComponentSource, m_files, *this);
}

const LegacyPresetFacts *SourceCache::legacyFacts(const QString &path)
{
    return cachedFacts(m_legacyFacts, path, readLegacyPresetFile, m_files, *this);
}

void SourceCache::recordInput(const QString &path)
{
    if (!m_recorded.contains(path)) {
        m_recorded.insert(path);
        m_inputs.append(path);
    }
}

} // namespace passbake
