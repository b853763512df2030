// SIGTERM and SIGINT (a scheduler's time limit, `timeout`, a shutdown, Ctrl+C)
// as a stop request: a project run in hand stops as a cancel stops it, with
// its run folders removed and the project's state written, and the program
// then ends with the signal's status (128 + its number).
#pragma once

namespace batchrun {

// Turns the two signals into stop requests, seen by the event loop of the
// calling (the main) thread. Called once the application exists.
void watchStopSignals();

// The signal that asked the program to stop; 0 when none has.
int stopSignal();

// The exit status of a program stopped by `signal`.
constexpr int stoppedStatus(int signal) { return 128 + signal; }

// Held while a project runs: a stop request then cancels the run, which ends
// the program when it is over; without a run the program ends at once.
class ProjectRunning {
public:
    ProjectRunning();
    ~ProjectRunning();
    ProjectRunning(const ProjectRunning&) = delete;
    ProjectRunning& operator=(const ProjectRunning&) = delete;
};

}  // namespace batchrun
