// A library the tests preload into the tool to make one kind of system call
// fail on one file, as a failing disk or network file system would, without
// depending on how many calls the tool makes. Each variable names a file by
// its absolute path, links resolved:
//   PASSBAKE_FAIL_OPEN    open fails with EACCES on that path, as after a change of permissions
//   PASSBAKE_FAIL_READ    read fails with EIO on that file after its first read
//   PASSBAKE_FAIL_FSYNC   fsync and fdatasync fail with EIO on files whose path starts so
//   PASSBAKE_FAIL_CLOSE   close closes, then reports EIO, for files whose path starts so
//   PASSBAKE_FAIL_RENAME  rename onto that path fails with EIO
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <cstdarg>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kTrackedDescriptors = 4096;
int readsSoFar[kTrackedDescriptors];

template <typename Function>
Function nextDefinition(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool descriptorNames(int fd, const char *variable, bool prefixOnly)
{
    const char *wanted = std::getenv(variable);
    if (!wanted || !*wanted || fd < 0)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length < 0)
        return false;
    path[length] = '\0';
    return prefixOnly ? std::strncmp(path, wanted, std::strlen(wanted)) == 0 : std::strcmp(path, wanted) == 0;
}

int failWithIoError()
{
    errno = EIO;
    return -1;
}

// The mode argument exists only when a file may be created.
template <typename Open>
int openUnlessFailing(Open real, const char *path, int flags, va_list arguments)
{
    const char *wanted = std::getenv("PASSBAKE_FAIL_OPEN");
    if (wanted && std::strcmp(path, wanted) == 0) {
        errno = EACCES;
        return -1;
    }
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
    return real(path, flags, mode);
}

} // namespace

extern "C" int open(const char *path, int flags, ...)
{
    static const auto real = nextDefinition<int (*)(const char *, int, ...)>("open");
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openUnlessFailing(real, path, flags, arguments);
    va_end(arguments);
    return fd;
}

extern "C" int open64(const char *path, int flags, ...)
{
    static const auto real = nextDefinition<int (*)(const char *, int, ...)>("open64");
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openUnlessFailing(real, path, flags, arguments);
    va_end(arguments);
    return fd;
}

extern "C" ssize_t read(int fd, void *buffer, size_t count)
{
    static const auto real = nextDefinition<ssize_t (*)(int, void *, size_t)>("read");
    if (fd < kTrackedDescriptors && descriptorNames(fd, "PASSBAKE_FAIL_READ", false) && readsSoFar[fd]++ > 0)
        return failWithIoError();
    return real(fd, buffer, count);
}

extern "C" int fsync(int fd)
{
    static const auto real = nextDefinition<int (*)(int)>("fsync");
    return descriptorNames(fd, "PASSBAKE_FAIL_FSYNC", true) ? failWithIoError() : real(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto real = nextDefinition<int (*)(int)>("fdatasync");
    return descriptorNames(fd, "PASSBAKE_FAIL_FSYNC", true) ? failWithIoError() : real(fd);
}

extern "C" int close(int fd)
{
    static const auto real = nextDefinition<int (*)(int)>("close");
    const bool fail = descriptorNames(fd, "PASSBAKE_FAIL_CLOSE", true);
    const int result = real(fd);
    return fail && result == 0 ? failWithIoError() : result;
}

extern "C" int rename(const char *from, const char *to)
{
    static const auto real = nextDefinition<int (*)(const char *, const char *)>("rename");
    const char *wanted = std::getenv("PASSBAKE_FAIL_RENAME");
    return wanted && std::strcmp(to, wanted) == 0 ? failWithIoError() : real(from, to);
}
