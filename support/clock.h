#pragma once

#include <QtGlobal>

#include <functional>

// The time a pupil takes over a sheet is read from this clock, in milliseconds from some fixed
// moment; tests set a clock of their own.
qint64 clock_ms();

using ClockHook = std::function<qint64()>;
void set_clock_hook(ClockHook hook);
