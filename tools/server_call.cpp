/*
 * Runs a problem set by two routes: handOver fills the automation object and runAndWait then
 * starts it, while directRun calls the library's entry in a forked child and brings the results
 * back through a pipe. Parent and child share no ordinary memory after the fork, so the bytes
 * written and read must agree in order and size.
 */
#include "tools/server_call.h"

#include <algorithm>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/entry/capacity.h"
#include "tools/engine_call.h"

namespace vxtools {

void handOver(automation::clZODOdedur& e, const ProblemSet& set, const std::string& folder, HistoryRoom room) {
    using R = automation::clZODOdedur::Reals;
    const int obs = set.dataProperties[4], fut = set.dataProperties[5], ret = set.dataProperties[6];
    const std::size_t series = set.names.size();
    // Pads with zeros up to `size` but never cuts: longer input keeps its own length.
    const auto filled = [](const std::vector<double>& values, std::size_t size) {
        R out(std::max(size, values.size()), 0.0);
        std::copy(values.begin(), values.end(), out.begin());
        return out;
    };
    e.setObjectives({set.objectives[0], set.objectives[1], set.objectives[2]});
    e.setDataProp(automation::clZODOdedur::Int16s(std::begin(set.dataProperties), std::end(set.dataProperties)));
    e.setDataName(set.names);
    e.setDataType(set.types);
    // The server widens the history to the entry's capacity; only what comes back needs the room.
    e.setHistData(set.historical);
    // With 120 observations and 12 retained values this asks for 732 rows. The sum has to fit in
    // 16 bits, so it may not pass 32767.
    if (room == HistoryRoom::Generated) e.setHistoryRows(static_cast<std::int16_t>(obs + ret + 600));
    // 12 future periods give 12 * 150 = 1800 values; with none, the array still has at least one
    // value per series.
    e.setFutData(filled(set.future, fut > 0 ? static_cast<std::size_t>(fut) * 150 : series));
    e.setRetData(filled(set.retained, ret > 0 ? static_cast<std::size_t>(ret) * 150 : series));
    e.setRunFolder(QString::fromStdString(folder));
    e.setModelP(automation::clZODOdedur::Int16s(20, 0));
    e.setModelLines(automation::clZODOdedur::Texts(2250));
    e.setEquationLines(automation::clZODOdedur::Texts(400, std::string(80, ' ')));
    e.setForecasts(R(1800, 0.0));
    e.setFittedValues(R(obs + ret + 600, 0.0));
    e.setResiduals(R(obs + ret + 600, 0.0));
    e.setAdjustedValues(R(obs, 0.0));
    e.setXinterv(R(745, 0.0));
    e.setStatistics(R(20, 0.0));
    e.setLargeEngine(false);
}

int runAndWait(automation::clZODOdedur& e, int limitMs) {
    int ready = 0;
    // Connected before Run so that an early event is counted, and disconnected before returning
    // because the lambda refers to the local `ready`.
    const auto connection = QObject::connect(&e, &automation::clZODOdedur::EngineReady, [&] { ++ready; });
    e.Run();
    e.waitForEnd(limitMs);
    QObject::disconnect(connection);
    return ready;
}

namespace {
// A pipe may deliver fewer bytes than asked for, so this loops until `size` bytes are in; end of
// file or an error before that counts as failure.
bool readAll(int fd, void* to, std::size_t size) {
    auto* p = static_cast<char*>(to);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

DirectRun directRun(const ProblemSet& set, const std::string& folder, const std::string& library, int mode) {
    DirectRun out;
    out.counts.assign(20, 0);
    out.forecasts.assign(1800, 0.0);
    out.fitted.assign(VX_FITTED_VALUES, 0.0);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return out;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // The library is loaded before the change of folder, so a relative path still counts from
        // the caller's folder.
        void* lib = ::dlopen(library.c_str(), RTLD_NOW);
        if (!lib || ::chdir(folder.c_str()) != 0) _exit(90);
        EngineCall call(set, folder);
        int status = call.run(reinterpret_cast<EntryFunction>(::dlsym(lib, "veltrix")), mode);
        const auto put = [&](const void* p, std::size_t n) { return ::write(pipeFds[1], p, n) == static_cast<ssize_t>(n); };
        const bool sent = put(&status, sizeof status) && put(call.counts.data(), 20 * sizeof(std::int16_t)) &&
                          put(call.forecasts.data(), 1800 * sizeof(double)) &&
                          put(call.fitted.data(), call.fitted.size() * sizeof(double));
        _exit(sent ? 0 : 91);
    }
    ::close(pipeFds[1]);
    // Reading comes before waitpid: the forecasts alone are 1800 * 8 = 14400 bytes, and a child
    // blocked on a full pipe would never end if the parent waited first.
    const bool got = readAll(pipeFds[0], &out.status, sizeof out.status) &&
                     readAll(pipeFds[0], out.counts.data(), 20 * sizeof(std::int16_t)) &&
                     readAll(pipeFds[0], out.forecasts.data(), 1800 * sizeof(double)) &&
                     readAll(pipeFds[0], out.fitted.data(), out.fitted.size() * sizeof(double));
    ::close(pipeFds[0]);
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    // The status may have arrived before a later read failed, so it is set back to -1; the arrays
    // can then be partly filled.
    if (!got) out.status = -1;
    return out;
}

}  // namespace vxtools
