/*
 * Answers what stands at a path and opens it for block-wise reading, once over the disk and once
 * over a table held in memory. On disk, status goes through QFileInfo and reading through the
 * platform layer; in memory, both come from the entry added for the path. Either way open returns
 * null on failure, and the reader it returns closes or releases what it holds when destroyed.
 */
#include "SourceFiles.h"

#include "Platform.h"

#include <QFileInfo>

#include <cstring>

namespace passbake {

namespace {

class DiskFileReader final : public SourceFileReader {
public:
    explicit DiskFileReader(const QString &path) : m_path(path) {}
    ~DiskFileReader() override
    {
        // m_file holds an open file only after open() succeeded, so a failed open leaves nothing
        // to close.
        if (m_open)
            platform::close(m_file);
    }

    // Blocks go straight into the caller's buffer, unbuffered.
    bool open() { return m_open = platform::openForReading(m_path, m_file); }
    qint64 read(char *data, qint64 maxSize) override { return platform::readSome(m_file, data, maxSize); }

private:
    const QString m_path;
    platform::File m_file;
    bool m_open = false;
};

class MemoryFileReader final : public SourceFileReader {
public:
    MemoryFileReader(const QByteArray &bytes, qint64 largestRead) : m_bytes(bytes), m_largestRead(largestRead) {}

    qint64 read(char *data, qint64 maxSize) override
    {
        // The smallest of the caller's room, the read limit and the bytes left. With 10 bytes and
        // a limit of 4, successive large reads return 4, 4, 2 and then 0, which marks the end.
        const qint64 count = qMin(qMin(maxSize, m_largestRead), qint64(m_bytes.size()) - m_position);
        std::memcpy(data, m_bytes.constData() + m_position, static_cast<std::size_t>(count));
        m_position += count;
        return count;
    }

    qint64 knownSize() const override { return m_bytes.size(); }

private:
    // Its own QByteArray, not a reference, so the reader stays usable when the entry it came from
    // is replaced.
    const QByteArray m_bytes;
    const qint64 m_largestRead;
    qint64 m_position = 0;
};

} // namespace

SourceFileStatus DiskSourceFiles::status(const QString &path)
{
    // One stat answers all but two questions: whether a link stands there, for
    // a path that does not exist, and whether a regular file may be read.
    const QFileInfo info(path);
    const bool exists = info.exists();
    // A dangling link has exists false but isSymLink true, so it counts as present.
    return SourceFileStatus{exists, exists || info.isSymLink(), info.isFile() && info.isReadable(), info.isDir()};
}

std::unique_ptr<SourceFileReader> DiskSourceFiles::open(const QString &path)
{
    auto reader = std::make_unique<DiskFileReader>(path);
    if (!reader->open())
        return nullptr;
    return reader;
}

void MemorySourceFiles::addFile(const QString &path, const QByteArray &bytes)
{
    // The flags stand in the order exists, present, readableFile, directory. Adding a path again
    // replaces its earlier entry.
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

} // namespace passbake
