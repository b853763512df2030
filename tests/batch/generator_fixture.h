// Problem-set files and selections files written for the generator tests,
// and the rewritten file read back with the product's reader.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "batch/generator/generate_series.h"
#include "batch/generator/selections.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

namespace vxtest {

// One series as ascText writes it. A type above 0 means that the series has future values in the
// file; with type 0 the future vector is not written, whatever it holds.
struct AscSeries {
    std::string name;
    int type = 0;
    std::vector<double> history;
    std::vector<double> future;
};

// The numbers of a problem-set file's header and its series. The defaults describe monthly data
// from January 2003 with a horizon of 12 and no future values, which many tests rely on when they
// set only a few members.
struct AscFile {
    int seasonality = 12, beginYear = 2003, beginPeriod = 1, futureValues = 0, retained = 0, forecasts = 12;
    std::vector<AscSeries> series;  // the output series last
};

// Lays the file out by position: three zero lines, eight header numbers, the names, the types, the
// histories one series after another, the future values and the retained values. A reader finds
// each value by counting lines, so the order of these blocks must not change.
inline std::string ascText(const AscFile& f) {
    std::string t = "0\r\n0\r\n0\r\n";
    const auto line = [&](const std::string& s) { t += s + "\r\n"; };
    // The observation count comes from the output series alone. The other histories must have the
    // same length, or the lines after them shift.
    const std::size_t nob = f.series.empty() ? 0 : f.series.back().history.size();
    for (int v : {static_cast<int>(f.series.size()), f.seasonality, f.beginYear, f.beginPeriod, static_cast<int>(nob),
                  f.futureValues, f.retained, f.forecasts})
        line(std::to_string(v));
    for (const auto& s : f.series) line(s.name);
    for (const auto& s : f.series) line(std::to_string(s.type));
    const auto number = [](double v) {
        char b[40];
        // Seventeen significant digits bring a double back unchanged, so the tests can compare
        // values read back for equality.
        std::snprintf(b, sizeof b, "%.17g", v);
        return std::string(b);
    };
    for (const auto& s : f.series)
        for (double v : s.history) line(number(v));
    // A series with a type above 0 must bring exactly futureValues numbers, since the header
    // announces that count and nothing here pads or cuts the vector.
    for (const auto& s : f.series)
        if (s.type > 0)
            for (double v : s.future) line(number(v));
    // Retained values are all written as 1, futureValues playing no part: 2 series with retained 2
    // give four lines.
    for (std::size_t k = 0; k < f.series.size(); ++k)
        for (int r = 0; r < f.retained; ++r) line("1");
    return t;
}

// An output series of n observations 10, 11, 12, ...
inline AscSeries outputSeries(const std::string& name, int n) {
    AscSeries s{name, 0, {}, {}};
    for (int i = 0; i < n; ++i) s.history.push_back(10 + i);
    return s;
}

// A selections file: the comment, then the 33 elements by position; the
// holidays go into Holiday1 on.
inline std::string selectionsText(const std::map<vxgen::SelectionField, std::string>& fields,
                                  const std::vector<std::string>& holidays = {}, bool comment = true) {
    // The empty entry at index 0 lets a field's number serve as its index, so names[p] is the
    // element at position p. The order has to follow the SelectionField values.
    static const char* names[] = {"",
                                  "FirstObjective", "SecondObjective", "ThirdObjective", "NumberOfNewSeries",
                                  "BPSeasonality", "MajorPeriod", "MinorPeriod", "LevelStartYear", "LevelStartPeriod",
                                  "LevelEndYear", "LevelEndPeriod", "PulseStartYear", "PulseStartPeriod", "PulseEndYear",
                                  "PulseEndPeriod", "SPStartYear", "SPStartPeriod", "SPEndYear", "SPEndPeriod",
                                  "TrendStartYear", "TrendStartPeriod", "TrendEndYear", "TrendEndPeriod", "Holidays",
                                  "Dateof1stHolidayObservation", "NumberofHolidaysSelected", "UserDefName", "UserDefType",
                                  "UserDefMethod", "DateOfFirstObservation", "SelectedDay", "SelectedMonth",
                                  "SelectedQuarter"};
    std::string t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BP_Variables inputpath=\"/app\" outputpath=\"/app\" "
                    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema-instance\" "
                    "xsd:noNamespaceSchemaLocation=\"/app\\DEFAULTXSD\\BPSchema.xsd\">";
    if (comment) t += "<!--batch variables required for batch processing-->";
    for (int p = 1; p <= vxgen::kSelectionFields; ++p) {
        const auto field = static_cast<vxgen::SelectionField>(p);
        if (field == vxgen::HolidaysElement) {
            t += "<Holidays>";
            // All holiday elements are written, those past the chosen names empty. With two
            // holidays, Holiday1 and Holiday2 are filled and Holiday3 onwards have no text.
            for (int k = 1; k <= vxgen::kHolidayElements; ++k) {
                const std::string tag = "Holiday" + std::to_string(k);
                const std::string name = k <= static_cast<int>(holidays.size()) ? holidays[static_cast<std::size_t>(k - 1)] : "";
                t += "<" + tag + ">" + name + "</" + tag + ">";
            }
            t += "</Holidays>";
            continue;
        }
        std::string value;
        // A value given by the caller wins over the defaults, even for the holiday count or date.
        // Without one, the objectives and the number of new series become 0, the count follows the
        // holidays vector, and a field with no default stays empty, which is how a test leaves an
        // intervention unchosen.
        if (auto it = fields.find(field); it != fields.end()) value = it->second;
        else if (field <= vxgen::ThirdObjective || field == vxgen::NumberOfNewSeries) value = "0";
        else if (field == vxgen::NumberofHolidaysSelected) value = std::to_string(holidays.size());
        else if (field == vxgen::Dateof1stHolidayObservation) value = "00/00/01";
        t += std::string("<") + names[p] + ">" + value + "</" + names[p] + ">";
    }
    return t + "</BP_Variables>";
}

// Gives each test a problem set and a selections file in one folder. A test usually calls
// generate, which writes both and runs the generator, then readBack for the rewritten file and
// messageLines for what the generator reported.
class GeneratorTest : public ::testing::Test {
public:
    std::string asc(const std::string& name = "SALES.ASC") const { return folder.file(name); }
    std::string his() const { return folder.file("rwf.his"); }

    // Writes the file and the selections and runs the generator over the file.
    vxgen::GenerateResult generate(const AscFile& file, const std::string& selections, const vxgen::ManualEntry& manual = {}) {
        // Both files are written afresh at fixed paths, so a second call in one test starts from
        // the given data and not from the first call's result.
        writeFile(asc(), ascText(file));
        writeFile(his(), selections);
        return vxgen::generateSeries(QString::fromStdString(asc()), QString::fromStdString(his()), manual);
    }
    // The rewritten file as the product's reader reads it; it must read whole.
    problemset::ProblemSet readBack() const {
        const vxtools::ProblemSetFile read = vxtools::readProblemSetFile(asc());
        // This is EXPECT and not ASSERT because googletest's fatal checks return without a value
        // and fit only void functions. The file's text is added to the failure message.
        EXPECT_EQ(read.refusal, "") << readFile(asc());
        return read.set;
    }
    // The first line is the problem set's path and any reasons or notes follow it, so a run with
    // nothing to report leaves one line.
    std::vector<std::string> messageLines() const {
        return readLines(vxgen::messageFilePath(QString::fromStdString(asc())).toStdString());
    }

    // googletest builds a new fixture object for each test, so each test has its own RunFolder
    // member, and the paths from asc and his belong to it.
    RunFolder folder;
};

// A series of the read-back set by name: its history and, for a series with
// future values, its future.
struct ReadSeries {
    // A type of -1 after a lookup means that no series had the name; the vectors are then empty.
    int type = -1;
    std::vector<double> history, future;
};
// set.future holds entries only for series with future values, so its index differs from the
// series index and needs its own counter. With types 1, 0, 1 and then the output, the third series
// has history[2] but future[1]. The name is compared with its case.
inline ReadSeries seriesNamed(const problemset::ProblemSet& set, const QString& name) {
    ReadSeries out;
    std::size_t future = 0;
    for (qsizetype i = 0; i < set.names.size(); ++i) {
        // The last series is the output series and is never counted as having future values,
        // whatever its type says.
        const bool typed = i < set.names.size() - 1 && set.types[static_cast<std::size_t>(i)] > 0;
        if (set.names[i] == name) {
            out.type = set.types[static_cast<std::size_t>(i)];
            out.history = set.history[static_cast<std::size_t>(i)];
            if (typed) out.future = set.future[future];
        }
        // The counter moves past each typed series, matching or not; otherwise a later series
        // would be given an earlier one's future.
        if (typed) ++future;
    }
    return out;
}

// Indices of the ones of a 0/1 series.
inline std::vector<int> onesAt(const std::vector<double>& values) {
    // The positions are zero-based and only exact ones count: the trend values 0, 0, 1, 2, 3 would
    // give just {2}.
    std::vector<int> at;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == 1.0) at.push_back(static_cast<int>(i));
    return at;
}

}  // namespace vxtest
