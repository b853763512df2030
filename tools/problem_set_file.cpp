/*
 * Reads a problem-set file in two stages, header then values, and reports a failure as text rather
 * than an exception. The header must come first, since its counts decide which section a bad value
 * line falls in. A forms::RuntimeError and a refusing notice both end up in `refusal`, so callers
 * test one field.
 */
#include "tools/problem_set_file.h"

#include "common/problemset/asc_reader.h"
#include "common/problemset/value_messages.h"
#include "platform/forms/runtime_error.h"

namespace vxtools {

namespace {

// The section of value line `line` of a complete file: the sections end
// where a file of fewer sections would.
ValueSection sectionOf(double line, const problemset::HeaderRead& read) {
    using namespace problemset;
    const auto& dp = read.set.dataProp;
    const long long n = dp(DP_SERIES), observations = dp(DP_OBSERVATIONS);
    const long long history = expectedLineCount(n, 0, observations, 0, 0);
    const long long future = expectedLineCount(n, read.q, observations, dp(DP_FUTURE), 0);
    // The output's retained values come last; a one-series set has only those.
    const long long inputsRetained = future + (n - 1) * dp(DP_RETAINED);
    // Each count includes its section's last line, so a line equal to a boundary belongs to the
    // earlier section. With one series n - 1 is 0, the last two boundaries meet and RetainedInput
    // is never chosen.
    if (line <= static_cast<double>(history)) return ValueSection::Historical;
    if (line <= static_cast<double>(future)) return ValueSection::Future;
    return line <= static_cast<double>(inputsRetained) ? ValueSection::RetainedInput : ValueSection::RetainedOutput;
}

}  // namespace

ProblemSetFile readProblemSetFile(const std::string& path) {
    ProblemSetFile file;
    problemset::HeaderRead read;
    try {
        problemset::AscRecords records = problemset::AscRecords::fromFile(QString::fromStdString(path));
        problemset::readHeader(records, read);
        // The loop runs on past a refusal, so later warnings are kept too; of several refusals the
        // last one stands.
        for (const auto& notice : read.notices) {
            if (notice.refuses()) file.refusal = notice.text.toStdString();
            else file.notices.push_back(notice.text.toStdString());
        }
        if (!file.refusal.empty()) return file;
        for (double line : problemset::readValues(records, read))
            file.notices.push_back(nonNumericValueMessage(sectionOf(line, read), line).toStdString());
    } catch (const forms::RuntimeError& error) {
        file.refusal = path + ": error " + std::to_string(error.number()) + ": " + error.description().toStdString();
        return file;
    }
    file.set = read.set;
    return file;
}

// `set` is written only on success; `error` is overwritten either way.
bool readProblemSet(const std::string& path, ProblemSet& set, std::string& error) {
    const ProblemSetFile file = readProblemSetFile(path);
    error = file.refusal;
    if (!error.empty()) return false;
    set = callArrays(file.set);
    return true;
}

}  // namespace vxtools
