// Loading the light model from the entry's arguments: model lines, history
// and future values as the light server hands them over.
#include <algorithm>
#include <cstdio>

#include "engine/core/light_model_files.h"
#include "lite/lite_log.h"
#include "lite/model_scale.h"
#include "lite/loading.h"
#include "lite/services.h"
#include "lite/tables.h"
#include "lite/velxlite.h"

namespace vxlite {

namespace lm = tamberly::lightmodel;

namespace {

const lm::FileUnits TRACE_COPY_UNITS{LU_MODEL, LU_HISTORY, LU_FUTURE};

// The run log of the loading, in the order the model is read: header,
// series records, the output's record, each input's terms and history, the
// output's terms and history, the baseline, the future values.
void logLoading(const ArgumentModel& am) {
    const lm::Model& m = am.model;
    const auto& L = am.lines;
    auto line = [&](int number) { return lm::normalLine(L[static_cast<std::size_t>(number - 1)]); };
    logA60(" START OF UNLOAD OF MODEL");
    logA60(line(1));
    for (int v : {m.NOB, m.NF, m.NPER, m.IYEAR0, m.NINP()}) logFree({v});
    for (int i = 1; i <= m.NINP(); ++i) {
        const auto& s = m.inputs[static_cast<std::size_t>(i - 1)];
        logFree({i, s.historyCount, s.futureCount, s.lead});
    }
    const int outLine = m.NINP() + 2;
    logA60(" BEFORE POINT E2");
    logFree({outLine});
    logA60(" BEFORE POINT E2");
    logA(line(outLine));
    logA60(" AT POINT E2");
    logA60(line(outLine));
    logFree({m.output.historyCount});
    logA60(" AT POINT E3");
    logA(m.output.name);
    logFree({static_cast<int>(m.output.name.size())});

    int position = 1;
    for (int i = 1; i <= m.NINP(); ++i) {
        const auto& s = m.inputs[static_cast<std::size_t>(i - 1)];
        logA60(" AT POINT E4");
        logA60(line(s.countLine));
        logFree({static_cast<int>(s.terms.size())});
        for (int k = 1; k <= static_cast<int>(s.terms.size()); ++k) {
            const auto& t = s.terms[static_cast<std::size_t>(k - 1)];
            logA60(" AT POINT E5");
            logA60(line(s.countLine + k));
            logFree({i, k, t.lag, t.coefficient});
        }
        logA60(" AT POINT E6");
        logFree({i, s.historyCount});
        for (std::size_t u = 0; u < s.history.size(); ++u, ++position) {
            if (!LOG.trace) continue;
            logA60(" AT POINT E7");
            logFree({i, position, m.NOB - s.historyCount + 1 + static_cast<int>(u), s.history[u]});
        }
    }
    const auto& out = m.output;
    const int firstLag = out.terms.empty() ? 0 : out.terms.front().lag;
    if (LOG.trace) {
        logA60(" before  POINT E8");
        logFree({out.countLine});
        logA(line(out.countLine));
        logA60(" AT POINT E8");
        logFree({static_cast<int>(out.terms.size())});
        for (int k = 1; k <= static_cast<int>(out.terms.size()); ++k)
            logFree({k, out.terms[static_cast<std::size_t>(k - 1)].lag, out.terms[static_cast<std::size_t>(k - 1)].coefficient});
        logA60(" AT POINT E8");
        logFree({0, firstLag});
        logA60(" AT POINT E9");
        logFree({m.hasLaggedMemory() ? firstLag + 1 : 0});
        for (std::size_t u = 0; u < out.history.size(); ++u, ++position)
            logFree({m.NINP() + 1, position, m.NOB - out.historyCount + 1 + static_cast<int>(u), out.history[u]});
        const int separator = m.baselineLine - 1;
        logA60(" AT POINT E10");
        logA60(line(separator).substr(0, 27));
        logFree({separator, m.NF});
        for (double b : m.baseline) logFree({b});
    }
    position = 1;
    for (int i = 1; i <= m.NINP(); ++i) {
        const auto& s = m.inputs[static_cast<std::size_t>(i - 1)];
        logA("AT POINT D17");
        logFree({i, m.NINP(), s.futureCount});
        for (int u = 1; u <= s.futureCount; ++u, ++position)
            logFree({u, i, position, s.future[static_cast<std::size_t>(u - 1)]});
    }
}

// The loading check points: JUNT.nnn holds the value its point last saw.
void checkpoint(int n, int value) {
    char name[16];
    std::snprintf(name, sizeof name, "JUNT.%03d", n);
    writeFile(LU_CHECKPOINT, name, {tamberly::fmt::listWrite({value})});
}

// Points 1-6 pass while the output's line is read, 7-15 after its name
// (there is no point 9), 16-31 in the input blocks (none at 19 and 28):
// 16-18 at a count line, 20-27 at a term line, 29-31 after the block.
void writeCheckpoints(const lm::Model& m) {
    for (int n = 1; n <= 6; ++n) checkpoint(n, 1);
    for (int n : {7, 8, 10, 11, 12, 13, 14, 15}) checkpoint(n, static_cast<int>(m.output.name.size()));
    if (m.inputs.empty()) return;
    const auto& last = m.inputs.back();
    for (int n = 16; n <= 18; ++n) checkpoint(n, last.countLine);
    int lastTermLine = 0;
    for (const auto& s : m.inputs)
        if (!s.terms.empty()) lastTermLine = s.countLine + static_cast<int>(s.terms.size());
    if (lastTermLine > 0)
        for (int n = 20; n <= 27; ++n) checkpoint(n, lastTermLine);
    for (int n = 29; n <= 31; ++n) checkpoint(n, m.output.countLine);
}

// The copies of the handed-over model under the stem WELXLITE: written in
// trace mode, the value copies deleted otherwise.
void writeTraceCopies(const lm::Model& m) {
    if (!LOG.trace) {
        IRIDA("WELXLITE.HIS");
        IRIDA("WELXLITE.FUT");
        return;
    }
    std::string why;
    if (lm::writeFiles("WELXLITE", TRACE_COPY_UNITS, m, why) != lm::Status::Ok) logA(" WELXLITE FILES NOT WRITTEN: " + why);
}

// The caller hands over the output's observations as they are, while the
// model's lagged terms work on its power scale (the engine's own history
// file holds them there already).
bool outputHistoryOnModelScale(lm::Model& m) {
    for (double& v : m.output.history)
        if (!toModelScale(v, m.LAMBDA)) return false;
    return true;
}

}  // namespace

ArgumentModel readArgumentModel(const EntryArgs& a) {
    ArgumentModel am;
    const int count = std::min<int>(a.MODELP[8], VELXLITE_MODEL_LINES);
    if (count < 1) {
        am.status = VELXLITE_NO_MODEL;
        am.why = " MODELP(9) IS =< 0     ";
        return am;
    }
    for (int g = 0; g < count; ++g)
        am.lines.emplace_back(a.MODEL + static_cast<std::size_t>(g) * VELXLITE_LINE_LENGTH, VELXLITE_LINE_LENGTH);
    am.status = statusOf(lm::parseLines(am.lines, am.model, am.why));
    if (am.status != VELXLITE_OK) return am;
    const int nhist = lm::historyTaken(am.model), nfut = lm::futureTaken(am.model);
    if (nhist > VELXLITE_HISTORY_VALUES || nfut > VELXLITE_FUTURE_VALUES) {
        am.status = VELXLITE_MODEL_TOO_LARGE;
        am.why = "the model takes more history or future values than the arrays hold";
    } else if ((nhist > 0 && !a.HISTDATA) || (nfut > 0 && !a.FUTDATA)) {
        am.status = VELXLITE_BAD_MODEL;
        am.why = "the model's history or future values are missing";
    } else {
        lm::assignHistory(am.model, a.HISTDATA);
        lm::assignFuture(am.model, a.FUTDATA);
        am.status = statusOf(lm::checkValues(am.model, am.why));
        if (am.status == VELXLITE_OK && !outputHistoryOnModelScale(am.model)) {
            am.status = VELXLITE_BAD_MODEL;
            am.why = "the output's history holds a value its power transform cannot take";
        }
    }
    return am;
}

int loadFromArguments(const ArgumentModel& am) {
    logA60(" UNLOADING FROM THE ARRAY ");
    if (am.lines.empty()) {
        logA60(am.why);
        return am.status;
    }
    if (LOG.trace) logA60(" HISTDATA ");
    logA60(" AT POINT E1");
    logFree({LOG.trace ? static_cast<int>(am.lines.size()) : 0});
    logFree({0});
    if (am.status != VELXLITE_OK) {
        logA60(" LIGHT MODEL REFUSED");
        logA(" " + am.why);
        return am.status;
    }
    logLoading(am);
    fillTables(am.model);
    writeTraceCopies(am.model);
    if (LOG.trace) writeCheckpoints(am.model);
    return VELXLITE_OK;
}

int statusOf(lm::Status st) {
    switch (st) {
        case lm::Status::Ok: return VELXLITE_OK;
        case lm::Status::Empty: return VELXLITE_NO_MODEL;
        case lm::Status::BeyondLimits: return VELXLITE_MODEL_TOO_LARGE;
        case lm::Status::Malformed:
        case lm::Status::FileFailure: break;
    }
    return VELXLITE_BAD_MODEL;
}

}  // namespace vxlite
