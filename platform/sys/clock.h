// The front ends' clock, injectable so that tests can fix the date and time.
#pragma once

#include <QDateTime>
#include <functional>

namespace sys {

// The local date and time now, from the installed source (the system clock
// unless a test replaced it).
QDateTime now();

// Replaces the clock; an empty function restores the system clock.
void setClock(std::function<QDateTime()> source);

}  // namespace sys
