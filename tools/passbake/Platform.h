#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>

// The few system services the tool needs, with one implementation for POSIX
// systems (PlatformPosix.cpp) and one for Windows (PlatformWindows.cpp). Paths
// are Qt paths with '/' separators; files are opened in binary mode and never
// inherited by child processes.
namespace passbake::platform {

// An open file. Closed by close() only, so a failed close can be reported.
struct File {
    qintptr handle = -1;
};

// Why a call of this layer failed, filled by the call that failed: a later
// call, a roll-back's own among them, cannot change what an earlier one
// reported, and a caller that goes on after a failure keeps the reason it
// reports.
struct Failure {
    qint64 code = 0; // errno on POSIX systems, the system error code on Windows

    // As the system spells it ("No space left on device"), spelled only when
    // asked for: most failures, a missing file's among them, are only tested.
    QString reason() const;
};

// What stands at a path, links followed.
struct FileStatus {
    bool directory = false;
    bool regular = false;      // anything else that exists is a device or a FIFO
    bool replaceable = true;   // false for a read-only file on Windows, which refuses to rename over or remove one
    QString identity;          // equal for every name of one file, hard links and case included
    unsigned permissions = 0;  // copied to a file made to replace this one
};

enum class Creation {
    Created,
    NameTaken, // something stands at the path already
    Failed,
};

// Status of the file at path; false when nothing stands there or it cannot be told.
bool fileStatus(const QString &path, FileStatus &status, Failure &failure);
// True when a file renamed to the path of status replaces what stands there;
// false, with the reason, for a directory, and on Windows for a read-only
// file, which it refuses to rename over or remove.
bool canReplace(const FileStatus &status, Failure &failure);

// The operations on files that a failing disk or network file system can fail
// for one file. The tool's code reaches them through this interface, never
// the system directly, so that a test can run that code over a disk that fails
// where the test says; the tool runs SystemFiles.
class Files {
public:
    virtual ~Files() = default;
    // Creates a file that did not exist, for writing, with the permissions of
    // previous when given.
    virtual Creation createNewFile(const QString &path, const FileStatus *previous, File &file, Failure &failure) = 0;
    // Opens an existing file or device for writing, without truncating it.
    virtual bool openForWriting(const QString &path, File &file, Failure &failure) = 0;
    virtual bool openForReading(const QString &path, File &file, Failure &failure) = 0;
    // Up to maxSize bytes into data: the count read, 0 at the end, -1 when the read failed.
    virtual qint64 readSome(File file, char *data, qint64 maxSize, Failure &failure) = 0;
    virtual bool writeAll(File file, const char *data, qint64 size, Failure &failure) = 0;
    // Waits until what was written is on the disk.
    virtual bool sync(File file, Failure &failure) = 0;
    virtual bool close(File file, Failure &failure) = 0;
    // A hard link at secondName to the file at existing; Failed on a volume without them.
    virtual Creation linkFile(const QString &existing, const QString &secondName, Failure &failure) = 0;
    // A new file at copy with the bytes, the permissions and the modification
    // time of the file at existing.
    virtual Creation copyFile(const QString &existing, const QString &copy, Failure &failure) = 0;
    // Renames from to to, replacing whatever file stands at to.
    virtual bool replaceFile(const QString &from, const QString &to, Failure &failure) = 0;
};

// The system's own files.
class SystemFiles final : public Files {
public:
    Creation createNewFile(const QString &path, const FileStatus *previous, File &file, Failure &failure) override;
    bool openForWriting(const QString &path, File &file, Failure &failure) override;
    bool openForReading(const QString &path, File &file, Failure &failure) override;
    qint64 readSome(File file, char *data, qint64 maxSize, Failure &failure) override;
    bool writeAll(File file, const char *data, qint64 size, Failure &failure) override;
    bool sync(File file, Failure &failure) override;
    bool close(File file, Failure &failure) override;
    Creation linkFile(const QString &existing, const QString &secondName, Failure &failure) override;
    Creation copyFile(const QString &existing, const QString &copy, Failure &failure) override;
    bool replaceFile(const QString &from, const QString &to, Failure &failure) override;
};

// How many bytes the open file holds; false when the system cannot tell.
bool fileSize(File file, qint64 &size);
bool removeFile(const QString &path);
// The names of the regular files in directory whose names start with prefix,
// links not followed; none when it cannot be listed. Only the names are read,
// not what each entry holds: the run lists the directory of every output, and
// a build directory may hold thousands of files.
QList<QString> fileNamesStartingWith(const QString &directory, QLatin1String prefix);
// Makes the directory at path, whose parent exists; true as well when a
// directory stands there already.
bool makeDirectory(const QString &path, Failure &failure);

// An exclusive advisory lock held on a lock file, which every holder may remove.
struct FileLock {
    qintptr handle = -1;
    QString path;
};

enum class Locking {
    Locked,
    Unavailable, // the lock file cannot be made or locked there, as in a read-only directory
    Interrupted, // a signal cut the wait short
};

// Takes the lock of the file at path, making the file when none stands there,
// and waits for any other process that holds it. The file that stands at path
// once the lock is held is the one locked: a holder that removed it on its
// way out does not leave the next one a lock nobody else sees.
Locking lockFile(const QString &path, FileLock &lock);
// Releases the lock and removes its file, so that the last holder leaves none
// behind. Ending the process releases the lock too, and leaves the file for
// the next holder to take.
void unlockFile(const FileLock &lock);

// True when a directory entry may hold name; false, a name too long, fills failure.
bool fileNameFits(const QString &name, Failure &failure);

// The open stream with that number (0 standard input, 1 standard output, 2
// standard error, others as the process inherited them); false when the
// process has none open under it. The stream is the caller's to write, not to
// close.
bool openStream(int number, File &stream);

// The path the symbolic link at path leads to, as the system follows it: on
// POSIX systems the link's text after the link's own directory as path spells
// it, so that a ".." in it climbs from wherever that directory is. False when
// no symbolic link stands at path.
bool symbolicLinkTarget(const QString &path, QString &target);

// Where creating a file at path would make it, as the system reads the path
// (its last name's link not followed): the directory that would hold it, as a
// path, and the name it would have there, spelled so that two spellings of
// one name are equal. False when the path names no entry in a directory (a
// root). POSIX: the path up to its last '/' and the rest, as they stand, since
// the kernel resolves every ".." where the links before it lead. Windows: the
// full path as GetFullPathNameW makes it, which drops "." and "..", and trailing
// dots and spaces, by their spelling, with its last name case folded.
bool newFilePlace(const QString &path, QString &directory, QString &name);

// True when the last name of path is one the system keeps for a device and
// is written as a file's name would be, with an extension or trailing dots or
// spaces ("aux.h", "NUL.txt", "com1.h."): opened, it names the device, filled
// in device. The device's plain name ("NUL") names it as asked.
bool deviceNameAsFileName(const QString &path, QString &device);

// A descriptor the process holds open for writing, and the identity
// (FileStatus::identity) of what stands behind it.
struct OpenStream {
    int number = 0;
    QString identity;
};
// Standard input, output and error, then every other descriptor the process
// inherited, as long as it is open for writing; on Windows, whose programs
// inherit no other descriptors of the C runtime, standard output and error.
QList<OpenStream> writableStreams();

// The line end of the platform's text files.
extern const char *const kTextLineEnd;

// A message line as the bytes printed on standard output or standard error.
QByteArray messageBytes(const QString &line);

// The program's arguments, the program's name first, in the encoding
// argumentText reads.
QByteArrayList commandLineArguments(int argc, char *argv[]);
// The text of one argument; false when it has none that names the same file.
bool argumentText(const QByteArray &argument, QString &text);
// The name of that encoding, for the message that refuses an argument.
extern const char *const kArgumentEncoding;

// Sets up the process: past a file-size limit a write fails like any other
// instead of ending the process part way; a closed standard output or error
// fails the print instead of ending the process; an interruption (SIGINT,
// SIGTERM, SIGHUP; Ctrl-C, Ctrl-Break or closing the console on Windows) is
// recorded for interruption() instead of ending the process, and a blocked
// read, write or open returns failing.
void prepareProcess();

// The signal that interrupted the run, 0 when none did.
int interruption();

} // namespace passbake::platform
