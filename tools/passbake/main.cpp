#include "Platform.h"
#include "ToolMain.h"

int main(int argc, char *argv[])
{
    passbake::platform::SystemFiles files;
    return passbake::toolMain(argc, argv, files);
}
