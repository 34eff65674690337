/*
 * Answers false whatever the operation, path or number, keeping no state.
 */
#include "Platform.h"

namespace passbake::platform {

bool injectedFailure(Operation, const QString &, int)
{
    return false;
}

} // namespace passbake::platform
