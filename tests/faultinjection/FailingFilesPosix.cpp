#include "FailingFiles.h"

#include <cerrno>

namespace passbake::faultinjection {

platform::Failure deniedAccess()
{
    return platform::failureOf(EACCES);
}

platform::Failure failedRead()
{
    return platform::failureOf(EIO);
}

platform::Failure failedWrite()
{
    return platform::failureOf(EIO);
}

// What link(2) reports on a file system without hard links, as FAT.
platform::Failure noHardLinks()
{
    return platform::failureOf(EPERM);
}

} // namespace passbake::faultinjection
