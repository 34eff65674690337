#include "FailingFiles.h"

#include <windows.h>

namespace passbake::faultinjection {

platform::Failure deniedAccess()
{
    return platform::Failure{ERROR_ACCESS_DENIED};
}

platform::Failure failedRead()
{
    return platform::Failure{ERROR_READ_FAULT};
}

platform::Failure failedWrite()
{
    return platform::Failure{ERROR_WRITE_FAULT};
}

// What CreateHardLinkW reports on a volume without hard links, as FAT.
platform::Failure noHardLinks()
{
    return platform::Failure{ERROR_INVALID_FUNCTION};
}

} // namespace passbake::faultinjection
