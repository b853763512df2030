#include "batch/startup/stop_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "batch/batch_data.h"

namespace batchrun {
namespace {

// The handler only writes the signal's number into a pipe, the one thing a
// handler may safely do; the event loop reads it.
int pipeEnds[2] = {-1, -1};
int signalled = 0;
int runsInHand = 0;

void onSignal(int number) {
    const int kept = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = kept;
}

void endProgram() { QCoreApplication::exit(stoppedStatus(signalled)); }

void stopRequested(int fd) {
    char byte = 0;
    while (::read(fd, &byte, 1) == 1)
        if (signalled == 0) signalled = byte;
    // The run in hand sees the cancel as from its Cancel button.
    batchData().bCancel = true;
    if (runsInHand == 0) endProgram();
}

}  // namespace

void watchStopSignals() {
    if (pipeEnds[0] >= 0 || ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] { stopRequested(pipeEnds[0]); });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT}) sigaction(number, &action, nullptr);
}

int stopSignal() { return signalled; }

ProjectRunning::ProjectRunning() {
    ++runsInHand;
    // A stop asked for before the run began holds for it too.
    if (signalled != 0) batchData().bCancel = true;
}

ProjectRunning::~ProjectRunning() {
    if (--runsInHand == 0 && signalled != 0) endProgram();
}

}  // namespace batchrun
