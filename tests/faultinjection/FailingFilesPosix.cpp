#include "FailingFiles.h"

#include <cerrno>

namespace passbake::faultinjection {

platform::Failure deniedAccess()
{
    return platform::Failure{EACCES};
}

platform::Failure failedRead()
{
    return platform::Failure{EIO};
}

platform::Failure failedWrite()
{
    return platform::Failure{EIO};
}

// What link(2) reports on a file system without hard links, as FAT.
platform::Failure noHardLinks()
{
    return platform::Failure{EPERM};
}

} // namespace passbake::faultinjection
