#include "SourceFiles.h"

#include "Files.h"
#include "Platform.h"

#include <QFileInfo>

namespace passbake {

namespace {

class DiskFileReader final : public SourceFileReader {
public:
    explicit DiskFileReader(platform::Files &files) : m_files(files) {}
    ~DiskFileReader() override
    {
        platform::Failure closing;
        if (m_open)
            m_files.close(m_file, closing);
    }

    bool open(const QString &path)
    {
        platform::Failure failure;
        m_open = m_files.openForReading(path, m_file, failure);
        if (m_open && !platform::fileSize(m_file, m_size))
            m_size = -1;
        return m_open;
    }

    // Blocks go straight into the caller's buffer, unbuffered. A source that
    // cannot be read to its end is reported by its path alone, so the
    // system's reason goes no further.
    qint64 read(char *data, qint64 maxSize) override
    {
        platform::Failure failure;
        return m_files.readSome(m_file, data, maxSize, failure);
    }

    qint64 knownSize() const override { return m_size; }

private:
    platform::Files &m_files;
    platform::File m_file;
    qint64 m_size = -1;
    bool m_open = false;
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
    auto reader = std::make_unique<DiskFileReader>(m_files);
    if (!reader->open(path))
        return nullptr;
    return reader;
}

bool DiskSourceFiles::readWhole(const QString &path, QByteArray &bytes)
{
    platform::Failure failure;
    return platform::readWholeFile(m_files, path, bytes, failure);
}

} // namespace passbake
