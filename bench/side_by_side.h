#pragma once

// A program's figure beside its floor's, taken in turn from the same seed in every run, so that
// both see the same machine, and printed as a row of a Markdown table: case, program ms, floor
// ms, ratio, entries, note.

#include "bench/measure.h"
#include "support/random.h"

#include <QString>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

struct SideBySide {
    std::vector<double> program;
    std::vector<double> floor;
    qsizetype entries = 0;
    qsizetype floor_entries = 0;
};

// Each of program and floor returns the number of entries it made.
inline SideBySide time_side_by_side(int runs, const std::function<qsizetype()>& program,
                                    const std::function<qsizetype()>& floor) {
    SideBySide pair;
    for (int run = 0; run < runs; ++run) {
        Timing timing;
        seed_random(20240601 + run);
        measure(timing, [&] { pair.entries = program(); });
        pair.program.push_back(timing.wall.front());
        timing = {};
        seed_random(20240601 + run);
        measure(timing, [&] { pair.floor_entries = floor(); });
        pair.floor.push_back(timing.wall.front());
    }
    return pair;
}

// A floor that made another number of entries than the program judged otherwise: it says so on
// a row of its own.
inline void print_side_by_side(const char* what, const SideBySide& pair, const QString& note = {}) {
    const double program = median(pair.program);
    const double floor = median(pair.floor);
    std::printf("| %s | %.3f | %.3f | %.2f | %lld | %s |\n", what, program, floor,
                floor > 0 ? program / floor : 0.0, static_cast<long long>(pair.entries),
                qPrintable(note));
    if (pair.entries != pair.floor_entries)
        std::printf("| (the floor made %lld entries) | | | | | |\n",
                    static_cast<long long>(pair.floor_entries));
}

// Runs work in a child process, forked from the caller, and waits for it. A case run this way
// starts from the heap the caller had, whatever cases ran before it: the allocator's state left
// by earlier cases moved a case's figures by half, the program's one way and the floor's the
// other.
inline void in_own_process(const std::function<void()>& work) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        work();
        std::fflush(stdout);
        _exit(0);
    }
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
    } else {
        work();
    }
}

} // namespace bench
