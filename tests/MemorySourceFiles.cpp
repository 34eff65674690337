/*
 * Keeps source files in a hash from path to status and bytes, so that lookups, whole reads and
 * piecewise reads need no disk. Adding a path again replaces its entry. A path never added gets a
 * default status, and opening or reading it fails just as for a directory or an unreadable entry.
 */
#include "MemorySourceFiles.h"

#include <cstring>

namespace passbake {

namespace {

class MemoryFileReader final : public SourceFileReader {
public:
    MemoryFileReader(const QByteArray &bytes, qint64 largestRead) : m_bytes(bytes), m_largestRead(largestRead) {}

    qint64 read(char *data, qint64 maxSize) override
    {
        // The smallest of the caller's room, the cap and the bytes left. Ten bytes with a cap of 4
        // and room for 8 come out as 4, 4, 2 and then 0, which marks the end.
        const qint64 count = qMin(qMin(maxSize, m_largestRead), qint64(m_bytes.size()) - m_position);
        std::memcpy(data, m_bytes.constData() + m_position, static_cast<std::size_t>(count));
        m_position += count;
        return count;
    }

    qint64 knownSize() const override { return m_bytes.size(); }

private:
    const QByteArray m_bytes;
    const qint64 m_largestRead;
    qint64 m_position = 0;
};

} // namespace

void MemorySourceFiles::addFile(const QString &path, const QByteArray &bytes)
{
    m_entries.insert(path, Entry{SourceFileStatus{true, true, true, false}, bytes});
}

void MemorySourceFiles::addDirectory(const QString &path)
{
    m_entries.insert(path, Entry{SourceFileStatus{true, true, false, true}, QByteArray()});
}

void MemorySourceFiles::addUnreadable(const QString &path)
{
    m_entries.insert(path, Entry{SourceFileStatus{false, true, false, false}, QByteArray()});
}

SourceFileStatus MemorySourceFiles::status(const QString &path)
{
    const auto found = m_entries.constFind(path);
    return found == m_entries.constEnd() ? SourceFileStatus() : found->status;
}

std::unique_ptr<SourceFileReader> MemorySourceFiles::open(const QString &path)
{
    const auto found = m_entries.constFind(path);
    if (found == m_entries.constEnd() || !found->status.readableFile)
        return nullptr;
    return std::make_unique<MemoryFileReader>(found->bytes, m_largestRead);
}

bool MemorySourceFiles::readWhole(const QString &path, QByteArray &bytes)
{
    const auto found = m_entries.constFind(path);
    if (found == m_entries.constEnd() || !found->status.readableFile)
        return false;
    // Set only on success; on failure the caller's array stays as it was.
    bytes = found->bytes;
    return true;
}

} // namespace passbake
