#pragma once

#include "SourceFiles.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <limits>
#include <memory>

namespace passbake {

// The tests' and the fuzz targets' sources: files and directories under the
// paths they are added with; nothing else exists. A read returns at most largestRead bytes, as reads from a pipe or a
// network file system may, so that a test can put the reader's block
// boundaries where it likes.
class MemorySourceFiles final : public SourceFiles {
public:
    explicit MemorySourceFiles(qint64 largestRead = std::numeric_limits<qint64>::max())
        : m_largestRead(largestRead) {}

    void addFile(const QString &path, const QByteArray &bytes);
    void addDirectory(const QString &path);
    // Something that stands at the path but cannot be read, as a FIFO or a dangling link.
    void addUnreadable(const QString &path);

    SourceFileStatus status(const QString &path) override;
    std::unique_ptr<SourceFileReader> open(const QString &path) override;
    bool readWhole(const QString &path, QByteArray &bytes) override;

private:
    struct Entry {
        SourceFileStatus status;
        QByteArray bytes;
    };

    qint64 m_largestRead;
    QHash<QString, Entry> m_entries;
};

} // namespace passbake
