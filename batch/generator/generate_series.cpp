/*
 * Extends one problem-set file in a fixed order: load the selections, read the file into a
 * WorkingSet, drop the inputs to be replaced, add the interventions, the user's series and the
 * holidays, then write. All changes happen in memory, and the write is the last step, so ending
 * the run earlier leaves the file alone. There are two grades of refusal: refuseAndEnd throws and
 * stops the run, while a plain refuse on the log skips one step and lets the rest be written. Both
 * make the result unsuccessful. generateSeries catches the end of the run and writes the message
 * file either way.
 */
#include "batch/generator/generate_series.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

#include "batch/generator/period_calendar.h"
#include "common/calendar/us_holidays.h"
#include "common/problemset/asc_reader.h"
#include "common/problemset/asc_records.h"
#include "common/problemset/asc_writer.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"

namespace vxgen {

// Taken from the selections, not from the file. readWorkingSet refuses a file whose seasonality
// differs, but lets an empty saved value pass.
int RunContext::savedSeasonality() const { return roundedInteger(leadingNumber(sel[BPSeaonality])); }

namespace {

using namespace problemset;

// Each caller fills %1 with the kind of series that found no room.
const QString kSeriesLimit = QStringLiteral("The number of series in your dataset equals the maximum number of series "
                                            "allowed. Therefore, a %1 cannot be added to your dataset");

// Ends the run with the file as it was.
struct RunEnds {};

// Does not return, and the callers count on that: the code after a call assumes the tested
// condition is false. The line must be logged before the throw, because RunEnds carries no text
// and its handler adds none.
void refuseAndEnd(RunLog& log, const QString& line) {
    log.refuse(line);
    throw RunEnds{};
}

// Makes all its checks on the file before it builds the set, so a refused file yields no
// half-filled WorkingSet. The error goes into the caller's result by reference and therefore
// survives the throw.
WorkingSet readWorkingSet(const QString& path, const Selections& sel, RunLog& log, GenerateResult& result) {
    HeaderRead read;
    try {
        AscRecords records = AscRecords::fromFile(path);
        readHeader(records, read);
        if (!read.refused()) readValues(records, read);
    } catch (const forms::RuntimeError& error) {
        result.error = error;
        refuseAndEnd(log, QStringLiteral("The file could not be read: error %1: %2. The file was not adjusted.")
                              .arg(error.number())
                              .arg(error.description()));
    }
    if (read.refused()) refuseAndEnd(log, read.notices.back().text);
    const ProblemSet& file = read.set;
    const auto& dp = file.dataProp;
    // Refuses at the limit as well as above it, since even one more series would not fit.
    if (dp(DP_SERIES) >= kMaxSeries)
        refuseAndEnd(log, QStringLiteral("The number of series in the dataset already equals the maximum number allowed. "
                                         "Therefore, no more series may be added."));
    // An empty saved seasonality skips the comparison.
    if (!sel[BPSeaonality].isEmpty() && leadingNumber(sel[BPSeaonality]) != dp(DP_SEASONALITY))
        refuseAndEnd(log, QStringLiteral("The seasonality for this dataset does not agree with the seasonality used for "
                                         "the saved options. Therefore, no series may be added."));
    if (dp(DP_RETAINED) > 0)
        refuseAndEnd(log, QStringLiteral("The dataset contains Retained Data. Therefore, no series may be added."));

    WorkingSet set;
    set.seasonality = dp(DP_SEASONALITY);
    set.begYear = dp(DP_BEGIN_YEAR);
    set.begPeriodAsRead = dp(DP_BEGIN_PERIOD);
    // Annual data work with period 0, while the value as read is kept so that fileOf can write the
    // header back unchanged.
    set.begPeriod = set.seasonality == 1 ? 0 : set.begPeriodAsRead;
    set.observations = dp(DP_OBSERVATIONS);
    set.futureValues = dp(DP_FUTURE);
    set.forecasts = dp(DP_FORECASTS);
    std::size_t future = 0;
    const int n = static_cast<int>(file.names.size());
    for (int i = 0; i < n; ++i) {
        GenSeries s{file.names[i], file.types[static_cast<std::size_t>(i)], file.history[static_cast<std::size_t>(i)], {}};
        // Future values are stored only for inputs with a type above 0, so they need an index of
        // their own. With input types 1, 0 and 2, the third input takes future[1]. fileOf writes
        // them by the same rule.
        if (i < n - 1 && s.type > 0) s.future = file.future[future++];
        // The last series of the file is the output; it gets no future values and stays out of
        // namesAsRead, which lists the inputs only.
        if (i == n - 1) {
            set.output = s;
            set.outputNameAsRead = s.name;
        } else {
            set.inputs.push_back(s);
            set.namesAsRead << s.name;
        }
    }
    return set;
}

// Upper-cased before the lookup, so the case of a name in the file does not matter here.
bool isHolidayName(const QString& name) { return vxcal::holidayByName(name.toUpper().toStdString()).has_value(); }

// An effect series of the group: the group's name and its number, exactly.
bool isEffectSeries(const QString& name, const char* group) {
    // Anchored at both ends: G_MONTHLYEFFECT7 belongs to the group, G_MONTHLYEFFECT without a
    // number or with letters after it does not.
    const QRegularExpression form(QStringLiteral("^G_%1\\d+$").arg(QLatin1String(group)));
    return form.match(name.toUpper()).hasMatch();
}

// Needs the unmarked names and the inputs to match one to one and in order, so run calls it before
// any series is added. A marked name no longer counts in the later checks for duplicates, which
// frees it for reuse.
void removeInputs(WorkingSet& set, const std::function<bool(const QString&)>& replaced) {
    // The names as read stay in file order, a removed one marked; the kept
    // inputs are the unmarked ones.
    std::vector<GenSeries> kept;
    std::size_t next = 0;
    for (qsizetype i = 0; i < set.namesAsRead.size(); ++i) {
        // A name marked by an earlier call has no input any more, so next must stay put. For names
        // A, *, B the inputs are A and B, and B is found at index 1 although its name is at index
        // 2.
        if (set.namesAsRead[i] == QLatin1String("*")) continue;
        GenSeries& s = set.inputs[next++];
        if (replaced(s.name)) set.namesAsRead[i] = QStringLiteral("*");
        else kept.push_back(std::move(s));
    }
    set.inputs = std::move(kept);
}

// Why the user-defined step is skipped for this file; empty when it runs.
QString userStepSkip(const Selections& sel, const WorkingSet& set, bool rangeMatches) {
    const QString method = sel[UserDefMethod].toUpper();
    // Looks for the text anywhere in the name and in any case, which is looser than
    // isEffectSeries; a name that merely contains the group's name also blocks the step.
    const auto anyContains = [&](const char* text) {
        for (const QString& name : set.namesAsRead)
            if (name.contains(QLatin1String(text), Qt::CaseInsensitive)) return true;
        return false;
    };
    if (method == QLatin1String("MONTHLYEFFECT") && anyContains("G_MONTHLYEFFECT"))
        return QStringLiteral("Monthly Effect variables already exist. Therefore, no monthly series may be added.");
    if (method == QLatin1String("QUARTERLYEFFECT") && anyContains("G_QUARTERLYEFFECT"))
        return QStringLiteral("QuarterlyEffect variables already exist. Therefore, no QuarterlyEffect series may be added.");
    if (method == QLatin1String("WEEKLYEFFECT") && anyContains("G_WEEKLYEFFECT"))
        return QStringLiteral("WeeklyEffect variables already exist. Therefore, no WeeklyEffect series may be added.");
    if (sel[UserDefMethod] == QLatin1String("Business Days") && anyContains("G_BUSDAYS"))
        return QStringLiteral("Business Days variables already exist. Therefore, no Business Days series may be added.");
    // A user's name counts as taken with either prefix: for PROMO both G_PROMO and M_PROMO block
    // the step.
    const QString base = sel[UserDefName].trimmed();
    for (const QString& name : set.namesAsRead)
        for (const char* prefix : {"G_", "M_"})
            if (name.trimmed() == QLatin1String(prefix) + base) return QLatin1String(prefix) + base + QStringLiteral(" already exists.");
    if (!rangeMatches)
        return QStringLiteral("The range for your dataset does not agree with the selected range. Therefore, the user "
                              "defined series cannot be added to your dataset");
    return {};
}

// Builds the file from the set: inputs in their order, then the output last, where readWorkingSet
// expects it. The series count comes from the names actually gathered, so removed and added series
// need no bookkeeping elsewhere.
ProblemSet fileOf(const WorkingSet& set, const Selections& sel) {
    ProblemSet out;
    out.objectives(1) = static_cast<int16_t>(roundedInteger(leadingNumber(sel[FirstObjective])));
    out.objectives(2) = static_cast<int16_t>(roundedInteger(leadingNumber(sel[SecondObjective])));
    out.objectives(3) = static_cast<int16_t>(roundedInteger(leadingNumber(sel[ThirdObjective])));
    bool anyFuture = false;
    for (const GenSeries& s : set.inputs) {
        out.names << s.name;
        out.types.push_back(s.type);
        out.history.push_back(s.history);
        // The future blocks are packed without gaps, so this test has to stay the same as the one
        // used in reading.
        if (s.type > 0) {
            out.future.push_back(s.future);
            anyFuture = true;
        }
    }
    out.names << set.output.name;
    out.types.push_back(set.output.type);
    out.history.push_back(set.output.history);
    out.dataProp(DP_SERIES) = static_cast<int16_t>(out.names.size());
    out.dataProp(DP_SEASONALITY) = static_cast<int16_t>(set.seasonality);
    out.dataProp(DP_BEGIN_YEAR) = static_cast<int16_t>(set.begYear);
    out.dataProp(DP_BEGIN_PERIOD) = static_cast<int16_t>(set.begPeriodAsRead);
    out.dataProp(DP_OBSERVATIONS) = static_cast<int16_t>(set.observations);
    // Without an input that carries future values the header must announce none, whatever count
    // the file had before.
    out.dataProp(DP_FUTURE) = static_cast<int16_t>(anyFuture ? set.futureValues : 0);
    out.dataProp(DP_RETAINED) = 0;
    out.dataProp(DP_FORECASTS) = static_cast<int16_t>(set.forecasts);
    return out;
}

bool anythingChosen(const Selections& sel) {
    for (SelectionField f : {LevelStartYear, PulseStartYear, SPStartYear, TrendStartYear, UserDefName})
        if (!sel[f].isEmpty()) return true;
    return sel.holidaysSelected > 0;
}

// Carries out the steps in the order in which the series appear in the file. Returning normally
// means the file was written, though single steps may have been refused on the way; every other
// end is a throw.
void run(const QString& path, const QString& selectionsPath, const ManualEntry& manual, const QString& outputPath,
         GenerateResult& result, RunLog& log) {
    Selections sel;
    QString error;
    bool notLoadable = false;
    if (!loadSelections(selectionsPath, sel, error, &notLoadable)) {
        // A file that does not load is reported as a plain message, any other failure as a runtime
        // error; only one of the two is set.
        if (notLoadable) result.selectionsMessage = error;
        else result.error = forms::RuntimeError(forms::ERR_TYPE_MISMATCH, error, QStringLiteral("clsGenerateSeries"));
        refuseAndEnd(log, error + QStringLiteral(" The file was not adjusted."));
    }
    if (!anythingChosen(sel))
        refuseAndEnd(log, QStringLiteral("No series were selected to be added to your asc file. Therefore, we will exit the program."));
    WorkingSet set = readWorkingSet(path, sel, log, result);
    // Annual data have no period to compare.
    const bool rangeMatches = leadingNumber(sel[MajorPeriod]) == set.begYear &&
                              (set.seasonality == 1 || leadingNumber(sel[MinorPeriod]) == set.begPeriod);

    // Series are replaced only by a step that runs, so a skipped step loses nothing.
    const bool holidaysWanted = sel.holidaysSelected > 0;
    // The range is part of the condition because the holidays are added further down only when it
    // matches; without it the old holiday series would go and no new ones would come.
    if (holidaysWanted && rangeMatches) removeInputs(set, isHolidayName);
    QString userSkip;
    if (!sel[UserDefName].isEmpty()) {
        // Worked out before the removals and kept until the user step, so its refusal line appears
        // in the log after those of the interventions. Monthly and quarterly effects replace each
        // other, but only when the step will run.
        userSkip = userStepSkip(sel, set, rangeMatches);
        const QString method = sel[UserDefMethod].toUpper();
        if (userSkip.isEmpty() && method == QLatin1String("MONTHLYEFFECT"))
            removeInputs(set, [](const QString& n) { return isEffectSeries(n, "QUARTERLYEFFECT"); });
        if (userSkip.isEmpty() && method == QLatin1String("QUARTERLYEFFECT"))
            removeInputs(set, [](const QString& n) { return isEffectSeries(n, "MONTHLYEFFECT"); });
    }

    RunContext context{sel, set, manual, log};
    // The order of the rows is the order of the new series. The kind must be spelled as in the
    // table of addInterventionSeries, which silently adds nothing for an unknown one.
    const struct {
        SelectionField chosen;
        const char* kind;
        const char* words;
    } interventions[] = {{LevelStartYear, "Level", "Level intervention series"},
                         {PulseStartPeriod, "Pulse", "Pulse intervention series"},
                         {SPStartYear, "Seasonal", "Seasonal Pulse intervention series"},
                         {TrendStartYear, "Trend", "Trend intervention series"}};
    for (const auto& step : interventions) {
        if (sel[step.chosen].isEmpty()) continue;
        // Tested again for each series, since the earlier ones have used up room. Ending here also
        // discards the series added so far, as nothing has been written.
        if (set.seriesCount() + 1 > kMaxSeries) refuseAndEnd(log, kSeriesLimit.arg(QLatin1String(step.words)));
        addInterventionSeries(context, QLatin1String(step.kind));
    }
    if (!sel[UserDefName].isEmpty()) {
        if (set.seriesCount() + 1 > kMaxSeries) refuseAndEnd(log, kSeriesLimit.arg(QStringLiteral("User Defined series")));
        if (userSkip.isEmpty()) addUsersSeries(context);
        else log.refuse(userSkip);
    }
    if (holidaysWanted) {
        // The stored count and the list may differ in length, so the smaller one counts: 4
        // selected with 3 names gives 3. addSelectedHolidays limits itself in the same way, and
        // the two must agree for the room check to hold.
        const int holidays = std::min(sel.holidaysSelected, static_cast<int>(sel.holidays.size()));
        if (set.seriesCount() + std::max(holidays, 1) > kMaxSeries) refuseAndEnd(log, kSeriesLimit.arg(QStringLiteral("Holiday series")));
        if (rangeMatches) addSelectedHolidays(context);
        else
            log.refuse(QStringLiteral("The range for your dataset does not agree with the selected range. Therefore, a "
                                      "Holiday series cannot be added to your dataset"));
    }

    try {
        writeProblemSet(outputPath.isEmpty() ? path : outputPath, fileOf(set, sel), WriteForm{false, true});
    } catch (const forms::RuntimeError& e) {
        result.error = e;
        refuseAndEnd(log, QStringLiteral("The file could not be written: error %1: %2. The file was not adjusted.")
                              .arg(e.number())
                              .arg(e.description()));
    }
    // Reached only after the write returned without an error. Written can be true while success is
    // false, when a step was skipped with a refusal.
    result.written = true;
}

// A message file that cannot be opened is passed over in silence; the same lines are still in the
// result.
void writeMessageFile(const GenerateResult& result, const QString& problemSetPath) {
    QFile file(result.messageFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QByteArray text = problemSetPath.toLocal8Bit() + "\r\n";
    for (const QString& line : result.lines) text += line.toLocal8Bit() + "\r\n";
    file.write(text);
}

}  // namespace

// Only the last extension is dropped: sales.v2.asc gives SALES.V2 in the same folder.
QString messageFilePath(const QString& problemSetPath) {
    const QFileInfo info(problemSetPath);
    QString path = info.dir().filePath(info.completeBaseName().toUpper());
    // A name without an extension would otherwise name the problem set itself.
    if (QFileInfo(path).absoluteFilePath() == info.absoluteFilePath()) path += QStringLiteral(".MSG");
    return path;
}

// Clears the results and messages of an earlier run first, so that what is found afterwards
// belongs to this run.
GenerateResult generateSeries(const QString& problemSetPath, const QString& selectionsPath, const ManualEntry& manual,
                              const QString& outputPath) {
    GenerateResult result;
    // With an empty path QDir would mean the current folder, and a file there would be deleted.
    if (!forms::App().Path.isEmpty()) QFile::remove(QDir(forms::App().Path).filePath(QStringLiteral("BPRESULTS.ASC")));
    result.messageFile = messageFilePath(problemSetPath);
    QFile::remove(result.messageFile);
    RunLog log;
    // RunEnds needs no handling because its line is already logged. A GeneratorError from one of
    // the series steps brings its line along, and it is logged here.
    try {
        run(problemSetPath, selectionsPath, manual, outputPath, result, log);
    } catch (const RunEnds&) {
    } catch (const GeneratorError& e) {
        log.refuse(e.line());
    }
    result.lines = log.lines;
    result.success = !log.refused;
    // Comes after the handlers, so a run that was refused leaves its message file too.
    writeMessageFile(result, problemSetPath);
    return result;
}

}  // namespace vxgen
