#pragma once

#include "Platform.h"

#include <QHash>
#include <QString>

// The disk of the tests' build of the tool (passbake_fault_injected): the
// system's files, except that one kind of operation fails on one file, as on a
// failing disk or network file system, without depending on how many calls the
// tool makes. Each variable names a file by its absolute path, links resolved:
//   PASSBAKE_FAIL_OPEN    opening that file fails, as after a change of permissions
//   PASSBAKE_FAIL_READ    reading that file fails after its first read
//   PASSBAKE_FAIL_FSYNC   syncing fails for that file and its temporary files
//   PASSBAKE_FAIL_CLOSE   closing closes, then fails, for that file and its temporary files
//   PASSBAKE_FAIL_RENAME  renaming onto that path fails
// With PASSBAKE_NO_HARD_LINKS set, every hard link fails as on a volume that
// has none (FAT, some network shares), so the tool keeps copies instead.
// With PASSBAKE_RAISE set to a signal's number, the operation named does not
// fail: the process raises that signal at it, then goes ahead, so a test
// interrupts the run at a step of its choosing instead of at a moment.
// With PASSBAKE_RENAME_GATE set to a path, every rename waits until something
// stands there, so that the test lets the commits of runs started together go
// on at one moment.
namespace passbake::faultinjection {

class FailingFiles final : public platform::Files {
public:
    platform::Creation createNewFile(const QString &path, const platform::FileStatus *previous, platform::File &file,
                                     platform::Failure &failure) override;
    bool openForWriting(const QString &path, platform::File &file, platform::Failure &failure) override;
    bool openForReading(const QString &path, platform::File &file, platform::Failure &failure) override;
    qint64 readSome(platform::File file, char *data, qint64 maxSize, platform::Failure &failure) override;
    bool writeAll(platform::File file, const char *data, qint64 size, platform::Failure &failure) override;
    bool sync(platform::File file, platform::Failure &failure) override;
    bool close(platform::File file, platform::Failure &failure) override;
    platform::Creation linkFile(const QString &existing, const QString &secondName,
                                platform::Failure &failure) override;
    platform::Creation copyFile(const QString &existing, const QString &copy, platform::Failure &failure) override;
    bool replaceFile(const QString &from, const QString &to, platform::Failure &failure) override;

private:
    // What the tool opened, for the operations on it that name no path.
    struct OpenFile {
        QString path;
        int reads = 0; // made so far
    };

    bool opened(const QString &path, platform::File file);
    OpenFile &openFile(platform::File file);

    platform::SystemFiles m_system;
    QHash<qintptr, OpenFile> m_open;
};

// The failures this system reports for what the variables fail, with its
// codes (FailingFilesPosix.cpp, FailingFilesWindows.cpp).
platform::Failure deniedAccess();
platform::Failure failedRead();
platform::Failure failedWrite();
platform::Failure noHardLinks();

} // namespace passbake::faultinjection
