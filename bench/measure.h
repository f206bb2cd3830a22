#pragma once

// What the benchmarks measure with: wall and thread CPU time of a piece of work, medians, and
// the memory of the process. The machine is shared, so the CPU time stands beside the wall time:
// a busy neighbour shows as a gap between the two.

#include <QElapsedTimer>
#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace bench {

inline double resident_mb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

inline double peak_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

inline double cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Timing {
    std::vector<double> wall;
    std::vector<double> cpu;
};

template <typename Work> void measure(Timing& timing, Work work) {
    QElapsedTimer timer;
    const double cpu_start = cpu_ms();
    timer.start();
    work();
    timing.wall.push_back(double(timer.nsecsElapsed()) / 1e6);
    timing.cpu.push_back(cpu_ms() - cpu_start);
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double best(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

inline void report(const char* what, const Timing& timing) {
    std::printf("%-48s wall median %7.2f ms (best %7.2f)   cpu median %7.2f ms (best %7.2f)\n",
                what, median(timing.wall), best(timing.wall), median(timing.cpu), best(timing.cpu));
}

} // namespace bench
