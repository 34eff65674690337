#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <limits>
#include <memory>

// How a run reaches its sources: the disk, or a tree held in memory, so the
// tests and the fuzz targets can run the tool's own code without touching the
// disk.
namespace passbake {

// What stands at one source path.
struct SourceFileStatus {
    bool exists = false;       // as QFile::exists, so a dangling link does not
    bool present = false;      // something stands at the path, a dangling or looping link included
    bool readableFile = false; // a regular file, or a link to one, that may be read
    bool directory = false;    // a directory, or a link to one
};

// One open source, read block by block.
class SourceFileReader {
public:
    virtual ~SourceFileReader() = default;
    // Up to maxSize bytes into data: the count read, 0 at the end, -1 when the read failed.
    virtual qint64 read(char *data, qint64 maxSize) = 0;
    // How many bytes the file holds, when that is known without asking the
    // file system again; -1 otherwise.
    virtual qint64 knownSize() const { return -1; }
};

class SourceFiles {
public:
    virtual ~SourceFiles() = default;
    virtual SourceFileStatus status(const QString &path) = 0;
    // Null when the file cannot be opened.
    virtual std::unique_ptr<SourceFileReader> open(const QString &path) = 0;
};

class DiskSourceFiles final : public SourceFiles {
public:
    SourceFileStatus status(const QString &path) override;
    std::unique_ptr<SourceFileReader> open(const QString &path) override;
};

// Files and directories under the paths they are added with; nothing else
// exists. A read returns at most largestRead bytes, as reads from a pipe or a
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

private:
    struct Entry {
        SourceFileStatus status;
        QByteArray bytes;
    };

    qint64 m_largestRead;
    QHash<QString, Entry> m_entries;
};

} // namespace passbake
