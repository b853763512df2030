#include "platform/sys/clock.h"

namespace sys {

namespace {
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> s;
    return s;
}
}  // namespace

QDateTime now() { return source() ? source()() : QDateTime::currentDateTime(); }

void setClock(std::function<QDateTime()> s) { source() = std::move(s); }

}  // namespace sys
