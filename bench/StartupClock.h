#pragma once
// Clocks of a start, shared by the start-up bench, the frame bench and their floor program.
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace StartupClock {

// Seconds since this process started, from the kernel's start time (clock ticks since boot, so
// good to a tick: 10 ms on most kernels).
inline double SinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold spaces; the start
    // time is field 22.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) startTicks = std::stoull(field);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 -
           double(startTicks) / double(sysconf(_SC_CLK_TCK));
}

// Processor time of all the process's threads.
inline double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

inline double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// One line of figures from a command, or nothing when it failed.
template <std::size_t N>
bool ReadFigures(const std::string& command, std::array<double, N>& row) {
    FILE* child = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!child) return false;
    std::size_t read = 0;
    while (read < N && std::fscanf(child, "%lf", &row[read]) == 1) ++read;
    return ::pclose(child) == 0 && read == N;
}

}  // namespace StartupClock
