/*
 * Turns a model's fixed-column lines and its two value files into a Model, and a Model back into
 * them. Reading goes strictly downwards: the header's counts bound the series records, those and
 * the term sections say how many values are needed, and readFiles then loads the values and has
 * checkValues look at them. Writing goes the other way, building all the text before the first
 * file is changed. Each value file is one run of numbers without marks between series, so the
 * functions that count, read, assign and write them must keep the same series order. Failures come
 * back as a Status with a message in `why`.
 */
#include "engine/core/light_model_files.h"

#include <algorithm>
#include <cmath>

#include "engine/core/files.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"

namespace tamberly::lightmodel {

namespace {

// The longest model file the layout allows: header, series records, full
// sections, separator and baseline. Reading stops there.
constexpr std::size_t MAX_LINES =
    1 + MAX_INPUTS + 1 + static_cast<std::size_t>(MAX_INPUTS + 1) * (1 + MAX_TERMS) + 1 + MAX_FORECASTS;

const char* const SEPARATOR = "*****BASELINE****";

// Line numbers in messages count from 1, as LineCursor does.
std::string lineText(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

bool isBlank(std::string_view s) { return text::trimRight(s).empty(); }

// Reads the fields of one line; a field that does not convert is Malformed.
Status readFields(std::string_view layout, const std::string& line, const std::vector<fmt::Target>& targets,
                  int lineNumber, std::string& why) {
    // The end of the record counts as a failure too, so any status but Ok gives this message.
    if (fmt::read(layout, line, targets) == fmt::ReadStatus::Ok) return Status::Ok;
    why = lineText(lineNumber, "a field is not a number");
    return Status::Malformed;
}

// Walks the lines of a model, failing cleanly when they run out.
class LineCursor {
public:
    explicit LineCursor(const std::vector<std::string>& lines) : lines_(lines) {}
    int number() const { return next_; }  // 1-based number of the next line
    // The line handed out has been through normalLine, so it has its full width. The parsers cut
    // columns with substr, which throws when it starts past the end of a string.
    bool take(std::string& line, std::string& why) {
        if (static_cast<std::size_t>(next_) > lines_.size()) {
            why = lineText(next_, "the model lines end here");
            return false;
        }
        line = normalLine(lines_[static_cast<std::size_t>(next_ - 1)]);
        ++next_;
        return true;
    }

private:
    const std::vector<std::string>& lines_;
    int next_ = 1;
};

// A count past `limit` is BeyondLimits for the layout's limits, Malformed
// for limits that the model's own counts set.
Status checkCount(int value, int limit, int lineNumber, const char* what, std::string& why,
                  Status past = Status::BeyondLimits) {
    // Zero and `limit` itself are both accepted; a caller that needs at least one must test for
    // that itself.
    if (value < 0) {
        why = lineText(lineNumber, std::string(what) + " is negative");
        return Status::Malformed;
    }
    if (value > limit) {
        why = lineText(lineNumber, std::string(what) + " is beyond " + std::to_string(limit));
        return past;
    }
    return Status::Ok;
}

Status parseHeader(LineCursor& cur, Model& m, int& ninp, std::string& why) {
    std::string line;
    // A missing first line and a blank one are both Empty, and this message replaces the one from
    // take.
    if (!cur.take(line, why) || isBlank(line)) {
        why = "no model: the header line is empty";
        return Status::Empty;
    }
    // The observations take columns 16-20, so that 10000 fits; column 16 is
    // blank for smaller counts, which reads the same as columns 17-20.
    Status st = readFields("(15X,I5,5I4)", line, {&m.NOB, &m.NF, &m.NPER, &m.IYEAR0, &m.IPER0, &ninp}, 1, why);
    if (st != Status::Ok) return st;
    // The date of the last observation is only carried along.
    if (fmt::read("(6X,I4,1X,I4)", line, {&m.lastYear, &m.lastPeriod}) != fmt::ReadStatus::Ok)
        m.lastYear = m.lastPeriod = 0;
    // A blank transform field means no transform, not a logarithm.
    m.LAMBDA = 1.0;
    // The test is needed because an all-blank field reads as 0. In a field without a point the
    // last three digits are decimals, so "500" at its right end is 0.5.
    if (!isBlank(line.substr(40, 10))) {
        st = readFields("(40X,F10.3)", line, {&m.LAMBDA}, 1, why);
        if (st != Status::Ok) return st;
    }
    m.integerForecasts = false;
    if (!isBlank(line.substr(50, 4))) {
        int flag = 0;
        st = readFields("(50X,I4)", line, {&flag}, 1, why);
        if (st != Status::Ok) return st;
        if (flag != 0 && flag != 1) {
            why = lineText(1, "the integer-forecast flag is neither 0 nor 1");
            return Status::Malformed;
        }
        m.integerForecasts = flag == 1;
    }
    // At least one observation is needed, which checkCount would not ask for. NF and the number of
    // inputs may be 0.
    if (m.NOB < 1) {
        why = lineText(1, "no observations");
        return Status::Malformed;
    }
    if (m.NOB > MAX_OBSERVATIONS) {
        why = lineText(1, "observations beyond " + std::to_string(MAX_OBSERVATIONS));
        return Status::BeyondLimits;
    }
    if ((st = checkCount(m.NF, MAX_FORECASTS, 1, "the number of forecasts", why)) != Status::Ok) return st;
    return checkCount(ninp, MAX_INPUTS, 1, "the number of input series", why);
}

// The name is in columns 1-22 and the counts start at column 25. For the output only the history
// count is read, so its futureCount and lead keep their defaults and pass the checks below as they
// stand. nob and nf must have been checked by parseHeader, since they are the limits here.
Status parseRecord(LineCursor& cur, Series& s, bool isInput, int nob, int nf, std::string& why) {
    std::string line;
    // Kept before take, which moves the number on to the following line.
    const int number = cur.number();
    if (!cur.take(line, why)) return Status::Malformed;
    s.name = text::trimRight(line.substr(0, 22));
    Status st = isInput ? readFields("(24X,3I4)", line, {&s.historyCount, &s.futureCount, &s.lead}, number, why)
                        : readFields("(24X,I4)", line, {&s.historyCount}, number, why);
    if (st != Status::Ok) return st;
    // History rows start at row 1 at the earliest; future rows end within the
    // observed span plus the horizon.
    const Status past = Status::Malformed;
    if ((st = checkCount(s.historyCount, nob, number, "the history count", why, past)) != Status::Ok) return st;
    if ((st = checkCount(s.lead, nob, number, "the lead", why, past)) != Status::Ok) return st;
    return checkCount(s.futureCount, nob + nf, number, "the number of future values", why, past);
}

Status parseSection(LineCursor& cur, Series& s, std::string& why) {
    std::string line;
    // Remembered so that checkReach can name the line of term k later, as countLine + 1 + k.
    s.countLine = cur.number();
    if (!cur.take(line, why)) return Status::Malformed;
    int count = 0;
    Status st = readFields("(I4)", line, {&count}, s.countLine, why);
    if (st != Status::Ok) return st;
    if ((st = checkCount(count, MAX_TERMS, s.countLine, "the number of terms", why)) != Status::Ok) return st;
    // Sized only after the count has been checked, so a wild number in the file cannot ask for a
    // huge vector.
    s.terms.resize(static_cast<std::size_t>(count));
    for (Term& t : s.terms) {
        const int number = cur.number();
        if (!cur.take(line, why)) return Status::Malformed;
        if ((st = readFields("(I4,F25.10)", line, {&t.lag, &t.coefficient}, number, why)) != Status::Ok) return st;
        if (t.lag < 0) {
            why = lineText(number, "a negative lag");
            return Status::Malformed;
        }
    }
    return Status::Ok;
}

// Every term must reach only rows that the model's values fill, for every
// forecast period 1..NF (row NOB+s of the output).
Status checkReach(const Model& m, std::string& why) {
    if (m.NF < 1) return Status::Ok;
    for (const Series& s : m.inputs) {
        for (std::size_t k = 0; k < s.terms.size(); ++k) {
            // The history holds the historyCount rows up to NOB, and the future values the
            // futureCount rows after it. With lead 0, 24 history values, 12 future values and NF =
            // 12, lags 0 to 24 pass: lag 0 needs future values 1-12, and lag 24 starts at the
            // oldest history row. Lag 25 would start one row before it.
            const int lag = s.terms[k].lag;
            // First reached row NOB+1+lead-lag, last NOB+NF+lead-lag.
            if (lag > s.lead + s.historyCount || m.NF + s.lead - lag > s.futureCount) {
                why = lineText(s.countLine + 1 + static_cast<int>(k),
                               "the term reaches values that series " + s.name + " does not carry");
                return Status::Malformed;
            }
        }
    }
    const Series& out = m.output;
    if (m.hasLaggedMemory()) {
        for (std::size_t k = 0; k < out.terms.size(); ++k) {
            // The first forecast reaches furthest back, to row NOB+1-lag, so a lag of 13 needs 13
            // history values.
            if (out.terms[k].lag > out.historyCount) {
                why = lineText(out.countLine + 1 + static_cast<int>(k),
                               "the term reaches before the output's history");
                return Status::Malformed;
            }
        }
    } else {
        // Without lagged memory the output's terms are not used: a later term
        // that would count must not be dropped unseen.
        for (std::size_t k = 1; k < out.terms.size(); ++k) {
            // Terms of lag 0, and those with a coefficient no larger than NEGLIGIBLE, are let
            // through.
            if (out.terms[k].lag >= 1 && std::fabs(out.terms[k].coefficient) > NEGLIGIBLE) {
                why = lineText(out.countLine + 1 + static_cast<int>(k),
                               "an output term after a first term of lag 0");
                return Status::Malformed;
            }
        }
    }
    return Status::Ok;
}

// One number in its edit format; false when it does not fit the field.
bool numberField(std::string_view layout, const fmt::Value& v, std::string& out) {
    // Only doubles can be infinite or NaN; integers go straight to the write.
    if (const double* d = std::get_if<double>(&v.v); d && !std::isfinite(*d)) return false;
    out = fmt::write(layout, {v});
    // A number too wide for its field is written as asterisks, as Fortran does: 12345 in I4 gives
    // "****".
    return out.find('*') == std::string::npos;
}

// A value in its 25 columns, in a form the F25.10 reads take back; false
// when it is not finite.
bool valueField(double v, std::string& out) {
    if (!std::isfinite(v)) return false;
    // The qualified name reaches the function of the outer namespace; the plain name would find
    // the local numberField, which takes a layout.
    out = tamberly::numberField(v, 25, 10);
    return true;
}

Status unfit(const std::string& what, std::string& why) {
    why = what + " does not fit its field";
    return Status::BeyondLimits;
}

// Adds one record per value and does not clear `records`, so that the series of a model can follow
// one another in one list. The callers clear it first.
Status valueRecords(const std::vector<double>& values, std::vector<std::string>& records, std::string& why) {
    std::string f;
    for (double v : values) {
        if (!valueField(v, f)) return unfit("a value", why);
        records.push_back(f);
    }
    return Status::Ok;
}

Status seriesRecord(const Series& s, bool isInput, std::string& line, std::string& why) {
    std::string h, nfut, lead;
    // For the output nfut and lead stay empty strings, and their columns are left blank by the
    // padding to 40.
    if (!numberField("(I4)", s.historyCount, h) || (isInput && (!numberField("(I4)", s.futureCount, nfut) ||
                                                                !numberField("(I4)", s.lead, lead))))
        return unfit("a count of series " + s.name, why);
    // 22 columns of name and two blanks put the first count in columns 25-28, where parseRecord's
    // 24X expects it.
    line = text::fixed(s.name, 22) + "  " + h + nfut + lead;
    line = text::fixed(line, 40);
    return Status::Ok;
}

Status sectionLines(const Series& s, std::vector<std::string>& lines, std::string& why) {
    std::string count, lag, coef;
    if (!numberField("(I4)", static_cast<int>(s.terms.size()), count)) return unfit("a term count", why);
    lines.push_back(count);
    for (const Term& t : s.terms) {
        if (!numberField("(I4)", t.lag, lag) || !valueField(t.coefficient, coef))
            return unfit("a term of series " + s.name, why);
        // Four columns of lag and 25 of coefficient, the I4,F25.10 that parseSection reads.
        lines.push_back(lag + coef);
    }
    return Status::Ok;
}

// The counts are written to the model lines and the values to other files, so a mismatch would
// shift the values of the series after it when read back.
Status checkValueCounts(const Model& m, std::string& why) {
    for (const Series& s : m.inputs) {
        if (s.history.size() != static_cast<std::size_t>(s.historyCount) ||
            s.future.size() != static_cast<std::size_t>(s.futureCount)) {
            why = "the values of series " + s.name + " disagree with its counts";
            return Status::Malformed;
        }
    }
    // An empty output history passes whatever its count says, because assignHistory leaves it
    // empty for a model without lagged memory.
    if (!m.output.history.empty() && m.output.history.size() != static_cast<std::size_t>(m.output.historyCount)) {
        why = "the output's history disagrees with its count";
        return Status::Malformed;
    }
    return Status::Ok;
}

// Writes records to a new file on the unit, or deletes the file when there
// are none.
bool writeOrDelete(int unit, const std::string& name, const std::vector<std::string>& records) {
    if (records.empty()) {
        // The unit is closed first, in case it still holds the file about to be removed.
        io::close(unit);
        return files::remove(name);
    }
    if (!io::open(unit, name)) return false;
    bool ok = true;
    // The write stands before `ok`, so the remaining records are still written after one has
    // failed; a single failure makes the result false.
    for (const auto& r : records) ok = io::writeLine(unit, r) && ok;
    io::close(unit);
    return ok;
}

}  // namespace

// NUL characters become blanks, so that a line or field filled with them counts as blank.
std::string normalLine(std::string_view line) {
    std::string s = text::fixed(line, LINE_WIDTH);
    for (char& c : s)
        if (c == '\0') c = ' ';
    return s;
}

// The line order is fixed: header, a record for each input and one for the output, their term
// sections in the same order, the separator, then NF baseline lines. The model is reset first, and
// after a failure it holds whatever had been read up to then. Values of the history and future are
// not part of these lines.
Status parseLines(const std::vector<std::string>& lines, Model& model, std::string& why) {
    model = Model{};
    LineCursor cur(lines);
    int ninp = 0;
    Status st = parseHeader(cur, model, ninp, why);
    if (st != Status::Ok) return st;
    // The series are created only once the header's count is known to be within its limit; the two
    // loops over them then fill each one in two stages.
    model.inputs.resize(static_cast<std::size_t>(ninp));
    for (Series& s : model.inputs)
        if ((st = parseRecord(cur, s, true, model.NOB, model.NF, why)) != Status::Ok) return st;
    if ((st = parseRecord(cur, model.output, false, model.NOB, model.NF, why)) != Status::Ok) return st;
    for (Series& s : model.inputs)
        if ((st = parseSection(cur, s, why)) != Status::Ok) return st;
    if ((st = parseSection(cur, model.output, why)) != Status::Ok) return st;
    std::string line;
    if (!cur.take(line, why)) return Status::Malformed;  // the separator, not looked at
    model.baselineLine = cur.number();
    // Both vectors get their full size before the loop, which reads straight into their elements.
    model.baseline.resize(static_cast<std::size_t>(model.NF));
    model.stdError.assign(static_cast<std::size_t>(model.NF), 0.0);
    for (int h = 0; h < model.NF; ++h) {
        const int number = cur.number();
        if (!cur.take(line, why)) return Status::Malformed;
        auto i = static_cast<std::size_t>(h);
        if ((st = readFields("(F25.10)", line, {&model.baseline[i]}, number, why)) != Status::Ok) return st;
        // The standard error is carried along, never computed with.
        if (fmt::read("(25X,F25.10)", line, {&model.stdError[i]}) != fmt::ReadStatus::Ok) model.stdError[i] = 0.0;
    }
    // Runs last because it compares the terms with counts from other records and with NF.
    return checkReach(model, why);
}

// The number of values assignHistory will consume, so the two must agree on which series take
// part. The output's history counts only with lagged memory, whatever its record says.
int historyTaken(const Model& model) {
    int n = 0;
    for (const Series& s : model.inputs) n += s.historyCount;
    if (model.hasLaggedMemory()) n += model.output.historyCount;
    return n;
}

int futureTaken(const Model& model) {
    int n = 0;
    for (const Series& s : model.inputs) n += s.futureCount;
    return n;
}

// `values` must hold at least historyTaken(model) numbers: the inputs in order, then the output.
// Input counts of 24 and 24 and an output count of 13, with lagged memory, split 61 values at 24
// and 48. The numbers are copied, so the array may go afterwards.
void assignHistory(Model& model, const double* values) {
    for (Series& s : model.inputs) {
        s.history.assign(values, values + s.historyCount);
        values += s.historyCount;
    }
    model.output.history.clear();
    if (model.hasLaggedMemory()) model.output.history.assign(values, values + model.output.historyCount);
}

// The same split for the future values, with futureTaken(model) numbers; the output has none.
void assignFuture(Model& model, const double* values) {
    for (Series& s : model.inputs) {
        s.future.assign(values, values + s.futureCount);
        values += s.futureCount;
    }
}

Status readHistory(Model& model, const fmt::NextRecord& next, std::string& why) {
    std::vector<double> values(static_cast<std::size_t>(historyTaken(model)));
    int inputValues = 0;
    for (const Series& s : model.inputs) inputValues += s.historyCount;
    for (std::size_t k = 0; k < values.size(); ++k) {
        // The input series come first in the file, so the index alone tells them apart. Their
        // values are read from fixed columns, the output's in free form. Each call starts on a new
        // record, so in both cases a record supplies one value.
        const bool ofInput = k < static_cast<std::size_t>(inputValues);
        fmt::ReadStatus rs = ofInput ? fmt::read("(F25.10)", next, {&values[k]}) : fmt::listRead(next, {&values[k]});
        if (rs != fmt::ReadStatus::Ok) {
            why = "history value " + std::to_string(k + 1) +
                  (rs == fmt::ReadStatus::End ? ": the history file ends early" : ": not a number");
            return Status::Malformed;
        }
    }
    // Reached only when all values were read; after a failure the model's histories are as they
    // were.
    assignHistory(model, values.data());
    return Status::Ok;
}

Status readFuture(Model& model, const fmt::NextRecord& next, std::string& why) {
    std::vector<double> values(static_cast<std::size_t>(futureTaken(model)));
    for (std::size_t k = 0; k < values.size(); ++k) {
        // One value is asked for at a time, so anything after the first value of a record is
        // ignored.
        fmt::ReadStatus rs = fmt::listRead(next, {&values[k]});
        if (rs != fmt::ReadStatus::Ok) {
            why = "future value " + std::to_string(k + 1) +
                  (rs == fmt::ReadStatus::End ? ": the future-values file ends early" : ": not a number");
            return Status::Malformed;
        }
    }
    assignFuture(model, values.data());
    return Status::Ok;
}

// Reports the first fault found. Counts and reach are not looked at here; parseLines has its own
// checks for those.
Status checkValues(const Model& m, std::string& why) {
    auto finite = [](const std::vector<double>& values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    auto seriesFinite = [&](const Series& s) {
        return finite(s.history) && finite(s.future) &&
               std::all_of(s.terms.begin(), s.terms.end(), [](const Term& t) { return std::isfinite(t.coefficient); });
    };
    auto within = [](const std::vector<double>& values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::fabs(v) <= MAX_BASELINE; });
    };
    std::string fault;
    // The finite test has to come before the range test: a NaN compares false with both limits and
    // would pass it.
    if (!std::isfinite(m.LAMBDA)) fault = "the power-transform value is not a number";
    else if (m.LAMBDA < MIN_LAMBDA || m.LAMBDA > MAX_LAMBDA) fault = "the power-transform value is outside -1 to 1";
    else if (!finite(m.baseline) || !finite(m.stdError)) fault = "a baseline value is not a number";
    else if (!within(m.baseline) || !within(m.stdError)) fault = "a baseline value is beyond 1E100";
    else if (!seriesFinite(m.output)) fault = "a value or coefficient of the output series is not a number";
    // Skips the test once a fault is set, so an earlier message is not replaced.
    for (const Series& s : m.inputs)
        if (fault.empty() && !seriesFinite(s)) fault = "a value or coefficient of series " + s.name + " is not a number";
    if (fault.empty()) return Status::Ok;
    why = fault;
    return Status::Malformed;
}

Status formatLines(const Model& m, std::vector<std::string>& lines, std::string& why) {
    lines.clear();
    // The lines announce NF, and parseLines will read exactly that many baseline lines.
    if (m.baseline.size() != static_cast<std::size_t>(m.NF)) {
        why = "the baseline disagrees with the number of forecasts";
        return Status::Malformed;
    }
    std::string year, period, nob, nf, nper, year0, per0, ninp, lambda;
    // Each number is made in the width parseHeader reads. F10.3 keeps three decimals, so a LAMBDA
    // of 0.3333 comes back as 0.333.
    if (!numberField("(I4)", m.lastYear, year) || !numberField("(I4)", m.lastPeriod, period) ||
        !numberField("(I5)", m.NOB, nob) || !numberField("(I4)", m.NF, nf) || !numberField("(I4)", m.NPER, nper) ||
        !numberField("(I4)", m.IYEAR0, year0) || !numberField("(I4)", m.IPER0, per0) ||
        !numberField("(I4)", m.NINP(), ninp) || !numberField("(F10.3)", m.LAMBDA, lambda))
        return unfit("a header field", why);
    // The flag is written only when set; blank columns are read back as not set.
    const std::string integers = m.integerForecasts ? "   1" : "";
    // Six blanks, the year, a slash and the period fill columns 1-15, NOB 16-20, the five I4
    // counts 21-40, LAMBDA 41-50 and the flag 51-54.
    lines.push_back(
        text::fixed("      " + year + "/" + period + nob + nf + nper + year0 + per0 + ninp + lambda + integers, 80));
    std::string line;
    Status st;
    for (const Series& s : m.inputs) {
        if ((st = seriesRecord(s, true, line, why)) != Status::Ok) return st;
        lines.push_back(line);
    }
    if ((st = seriesRecord(m.output, false, line, why)) != Status::Ok) return st;
    lines.push_back(line);
    for (const Series& s : m.inputs)
        if ((st = sectionLines(s, lines, why)) != Status::Ok) return st;
    if ((st = sectionLines(m.output, lines, why)) != Status::Ok) return st;
    lines.push_back(SEPARATOR);
    std::string b, se;
    for (std::size_t h = 0; h < m.baseline.size(); ++h) {
        // Standard errors may be missing, wholly or at the end; zeros take their place.
        const double err = h < m.stdError.size() ? m.stdError[h] : 0.0;
        if (!valueField(m.baseline[h], b) || !valueField(err, se))
            return unfit("a baseline value", why);
        // The baseline fills columns 1-25 and the standard error 26-50, matching the two reads in
        // parseLines.
        lines.push_back(b + se);
    }
    return Status::Ok;
}

Status historyRecords(const Model& m, std::vector<std::string>& records, std::string& why) {
    records.clear();
    Status st = checkValueCounts(m, why);
    if (st != Status::Ok) return st;
    for (const Series& s : m.inputs)
        if ((st = valueRecords(s.history, records, why)) != Status::Ok) return st;
    // The output's history comes after those of the inputs, the order readHistory depends on.
    return valueRecords(m.output.history, records, why);
}

Status futureRecords(const Model& m, std::vector<std::string>& records, std::string& why) {
    records.clear();
    Status st = checkValueCounts(m, why);
    if (st != Status::Ok) return st;
    for (const Series& s : m.inputs)
        if ((st = valueRecords(s.future, records, why)) != Status::Ok) return st;
    return Status::Ok;
}

// After a failed parse `lines` still holds the lines read, so the line number in `why` can be
// looked up in it. A value file is opened only after the model lines have parsed, since these say
// how many values to expect.
Status readFiles(std::string_view stem, const FileUnits& units, Model& model, std::vector<std::string>& lines,
                 std::string& why) {
    const std::string base(stem);
    lines.clear();
    model = Model{};
    if (!files::exists(base + ".VXL")) {
        why = "no model: " + base + ".VXL does not exist";
        return Status::Empty;
    }
    if (!io::open(units.model, base + ".VXL")) {
        why = base + ".VXL cannot be opened";
        return Status::FileFailure;
    }
    std::string record;
    while (lines.size() < MAX_LINES && io::readLine(units.model, record)) lines.push_back(normalLine(record));
    io::close(units.model);

    Status st = parseLines(lines, model, why);
    if (st != Status::Ok) return st;
    // One row per value file, so that both go through the same open, read and close steps.
    struct ValueFile {
        int unit;
        const char* extension;
        int count;
        Status (*read)(Model&, const fmt::NextRecord&, std::string&);
    };
    for (const ValueFile& f : {ValueFile{units.history, ".HIS", historyTaken(model), readHistory},
                               ValueFile{units.future, ".FUT", futureTaken(model), readFuture}}) {
        // A model that needs no values of a kind loads without that file, which writeFiles deletes
        // in that case.
        if (f.count == 0) continue;
        const std::string name = base + f.extension;
        if (!files::exists(name) || !io::open(f.unit, name)) {
            why = name + " cannot be read";
            return Status::FileFailure;
        }
        const int unit = f.unit;
        st = f.read(model, [unit](std::string& rec) { return io::readLine(unit, rec); }, why);
        // Closed before the status is looked at, so a failed read does not leave the unit open.
        io::close(unit);
        if (st != Status::Ok) return st;
    }
    return checkValues(model, why);
}

// A model that cannot be formatted fails before any file is touched, so the files on disk stay as
// they were. Once writing has begun, the first failure stops the rest, and the files done before
// it keep their new contents.
Status writeFiles(std::string_view stem, const FileUnits& units, const Model& model, std::string& why) {
    const std::string base(stem);
    std::vector<std::string> lines, history, future;
    Status st = formatLines(model, lines, why);
    if (st == Status::Ok) st = historyRecords(model, history, why);
    if (st == Status::Ok) st = futureRecords(model, future, why);
    if (st != Status::Ok) return st;
    // An empty list of history or future records removes an old file of that name, so values from
    // an earlier model are not left beside the new one.
    if (!writeOrDelete(units.model, base + ".VXL", lines) || !writeOrDelete(units.history, base + ".HIS", history) ||
        !writeOrDelete(units.future, base + ".FUT", future)) {
        why = "the files of " + base + " cannot be written";
        return Status::FileFailure;
    }
    return Status::Ok;
}

}  // namespace tamberly::lightmodel
