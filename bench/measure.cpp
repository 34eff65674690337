// Runs a command and writes "<bytes read> <peak resident KiB> <exit status>
// <CPU microseconds>" to a result file. The bytes read are the kernel's count
// of everything the process read through read(), so a file read by several
// scans counts once per scan, and a scan that stops early counts only what it
// read. The CPU time is the process's user and system time together, from the
// fork to the end: time spent waiting for a core that another process holds
// does not count, so a busy machine moves it far less than the wall time.
//
// Usage: passbake_measure <result file> <command> [argument ...]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The child is left a zombie by WNOWAIT until this has read its counters.
long long bytesRead(pid_t child)
{
    std::ifstream io("/proc/" + std::to_string(child) + "/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: passbake_measure <result file> <command> [argument ...]\n", stderr);
        return 2;
    }
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("passbake_measure: exec");
        _exit(127);
    }
    siginfo_t info{};
    if (child < 0 || waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) != 0)
        return 2;
    const long long bytes = bytesRead(child);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);

    std::FILE *result = std::fopen(argv[1], "w");
    if (!result)
        return 2;
    const long long cpuMicroseconds = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL
        + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::fprintf(result, "%lld %ld %d %lld\n", bytes, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128,
                 cpuMicroseconds);
    std::fclose(result);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
