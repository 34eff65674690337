/*
 * Runs the tool's normal entry point on the fault-injecting file layer.
 */
#include "FailingFiles.h"
#include "ToolMain.h"

int main(int argc, char *argv[])
{
    passbake::faultinjection::FailingFiles files;
    return passbake::toolMain(argc, argv, files);
}
