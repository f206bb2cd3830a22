/*
 * Gives milliseconds on a steady timer started at the first unhooked call, unless a hook is set,
 * in which case every reading comes from the hook.
 */
#include "support/clock.h"

#include <QElapsedTimer>

#include <utility>

namespace {

ClockHook& clock_hook() {
    static ClockHook hook;
    return hook;
}

} // namespace

qint64 clock_ms() {
    if (clock_hook())
        return clock_hook()();
    static QElapsedTimer since_start = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return since_start.elapsed();
}

void set_clock_hook(ClockHook hook) {
    clock_hook() = std::move(hook);
}
