#include "tools/server_call.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace vxtools {

void handOver(automation::clZODOdedur& e, const ProblemSet& set, const std::string& folder) {
    using R = automation::clZODOdedur::Reals;
    const int obs = set.dataProperties[4], fut = set.dataProperties[5], ret = set.dataProperties[6];
    const std::size_t series = set.names.size();
    const auto filled = [](const std::vector<double>& values, std::size_t size) {
        R out(std::max(size, values.size()), 0.0);
        std::copy(values.begin(), values.end(), out.begin());
        return out;
    };
    e.setObjectives({set.objectives[0], set.objectives[1], set.objectives[2]});
    e.setDataProp(automation::clZODOdedur::Int16s(std::begin(set.dataProperties), std::end(set.dataProperties)));
    e.setDataName(set.names);
    e.setDataType(set.types);
    e.setHistData(filled(set.historical, static_cast<std::size_t>(obs + ret + 600) * 150));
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
    const auto connection = QObject::connect(&e, &automation::clZODOdedur::EngineReady, [&] { ++ready; });
    e.Run();
    QElapsedTimer clock;
    clock.start();
    while ((ready == 0 || e.running()) && e.failure().isEmpty() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QObject::disconnect(connection);
    return ready;
}

}  // namespace vxtools
