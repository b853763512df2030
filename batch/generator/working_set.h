// The file being built by one generator run: the kept input series, the
// series the steps append after them, and the output series, written last.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace vxgen {

constexpr int kMaxSeries = 150;

struct GenSeries {
    QString name;
    std::int16_t type = 0;       // 1 to 3: the series carries future values
    std::vector<double> history;  // one value per observation
    std::vector<double> future;   // one value per future period when type > 0
};

// A failure that ends the run before anything is written; the text is the
// message-file line.
class GeneratorError : public std::runtime_error {
public:
    explicit GeneratorError(const QString& line) : std::runtime_error(line.toStdString()), line_(line) {}
    const QString& line() const { return line_; }

private:
    QString line_;
};

struct WorkingSet {
    int seasonality = 0;
    int begYear = 0;
    int begPeriod = 0;  // 0 for annual data
    int begPeriodAsRead = 0;
    int observations = 0;
    int futureValues = 0;  // future values written per series that carries them
    int forecasts = 0;
    std::vector<GenSeries> inputs;  // kept and appended input series, in file order
    GenSeries output;
    QStringList namesAsRead;  // the input names as read; a removed one holds "*"
    QString outputNameAsRead;

    int seriesCount() const { return static_cast<int>(inputs.size()) + 1; }

    // A series with future values needs a future span: the forecast horizon
    // when the file has none.
    int ensureFuture() {
        if (futureValues == 0) futureValues = forecasts;
        return futureValues;
    }
    int periods() const { return observations + (futureValues > 0 ? futureValues : forecasts); }

    // A zero series of the given type; one that carries future values sets
    // the future span first.
    GenSeries zeroSeries(const QString& name, std::int16_t type) {
        GenSeries s{name, type, std::vector<double>(static_cast<std::size_t>(observations), 0.0), {}};
        if (type > 0) s.future.assign(static_cast<std::size_t>(ensureFuture()), 0.0);
        return s;
    }
    // Value of period i (observations first, then future periods).
    static void set(GenSeries& s, int i, double value) {
        const auto n = static_cast<int>(s.history.size());
        if (i < n) s.history[static_cast<std::size_t>(i)] = value;
        else if (i - n < static_cast<int>(s.future.size())) s.future[static_cast<std::size_t>(i - n)] = value;
    }
    int filledPeriods(const GenSeries& s) const { return static_cast<int>(s.history.size() + s.future.size()); }

    void append(GenSeries s) { inputs.push_back(std::move(s)); }
};

}  // namespace vxgen
