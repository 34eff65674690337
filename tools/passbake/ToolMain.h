#pragma once

#include "Platform.h"

namespace passbake {

// The whole run of passbake on its command line, its messages printed and its
// exit status returned, with the files it reads and writes reached through
// files: main gives it the system's, and the tests' build of the tool a disk
// that fails where they say (tests/faultinjection).
int toolMain(int argc, char *argv[], platform::Files &files);

} // namespace passbake
