#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

namespace passbake::platform {
class Files;
}

// How a run reaches its sources: the tool reads them from the disk; the tests
// and the fuzz targets give the same code a tree held in memory
// (tests/MemorySourceFiles.h), so that they run it without touching the disk.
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
    // How many bytes the file held when it was opened; -1 when that is not known.
    virtual qint64 knownSize() const = 0;
};

class SourceFiles {
public:
    virtual ~SourceFiles() = default;
    virtual SourceFileStatus status(const QString &path) = 0;
    // Null when the file cannot be opened.
    virtual std::unique_ptr<SourceFileReader> open(const QString &path) = 0;
    // The file's bytes, read to its end; false when it cannot be.
    virtual bool readWhole(const QString &path, QByteArray &bytes) = 0;
};

// The sources on the disk, read through the platform layer's file operations.
class DiskSourceFiles final : public SourceFiles {
public:
    explicit DiskSourceFiles(platform::Files &files) : m_files(files) {}

    SourceFileStatus status(const QString &path) override;
    std::unique_ptr<SourceFileReader> open(const QString &path) override;
    bool readWhole(const QString &path, QByteArray &bytes) override;

private:
    platform::Files &m_files;
};

} // namespace passbake
