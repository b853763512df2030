/*
 * Runs a list of problem-set files through the engine one after another, for a pooling or an
 * aggregation, and places the results. For each file runProblemSets counts the lines, has
 * loadAndCheckAscFile turn the text into engine inputs, calls the engine, and then puts reports,
 * graphs and tree nodes in place. A file that fails a check is written to the error list and
 * skipped, while a cancel ends the whole run. One EngineInputs object serves the files in turn and
 * is cleared before each is loaded.
 */
#include "batch/aggregation/parent_child_run.h"

#include <QAction>
#include <QFile>
#include <QTreeWidget>
#include <cmath>
#include <limits>

#include "batch/aggregation/agg_status.h"
#include "batch/batch_data.h"
#include "batch/run/asc_checks.h"
#include "batch/run/error_list.h"
#include "batch/run/error_page.h"
#include "batch/run/make_graphs.h"
#include "batch/run/report_xml.h"
#include "batch/run/result_files.h"
#include "batch/run/run_driver.h"
#include "batch/run/run_tree.h"
#include "batch/messages.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "common/problemset/value_messages.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"

namespace aggregation {
namespace {

// The project's error code of a file whose server went away before its result.
constexpr int16_t kServerGoneCode = 462;

// Named because record() compares messages with them to choose the layout of an entry.
const QString kEmpty = QStringLiteral("The asc file is empty.");
const QString kTooMany = QStringLiteral("The number of series in the dataset exceeds the maximum allowed.");
const QString kSize = QStringLiteral(
    "The total size of your .asc file does not agree with the anticipated size based on the individual DataProp()s and the "
    "fixed number of objectives and dataproperties. You must determine if the problem lies in the values supplied or the "
    "DataProp()s; and correct your .asc file accordingly. Please see \"Create Your Own ASC File\" in the user's guide for "
    "detailed instructions.");

void record(const QString& fileName, const QString& message) {
    QStringList lines{fileName, message};
    // The two short messages are written without the blank line that closes the other entries.
    if (message != kEmpty && message != kTooMany) lines << QString();
    batchrun::appendErrorList(lines);
}

// A number as a 16-bit integer; false when it does not fit.
bool to16(double value, int16_t& out) {
    // Rounds before the range test, so 32767.4 fits as 32767 while 32768 is refused. An infinity
    // or a NaN fails the finite test, and out is left as it was on any refusal, which callers use
    // to keep a default of 0.
    const double r = std::nearbyint(value);
    if (!std::isfinite(r) || r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max()) return false;
    out = static_cast<int16_t>(r);
    return true;
}

// Types 1 to 3 mark a series that brings future values in the file.
bool typed(int16_t type) { return type >= 1 && type <= 3; }

// A cursor over the lines of one file, which it refers to and does not own, so the list must
// outlive it. Header lines and value lines are taken in file order through the same position.
struct Reader {
    const QStringList& lines;
    qsizetype at = 0;
    // Past the end it gives an empty text and still advances, so a short header is judged by the
    // checks on its content.
    QString next() { return at < lines.size() ? lines[at++] : (++at, QString()); }
    // A value line: the pooling's size test counts series only, so a file cut
    // short ends here. One that is no number runs as 0 and is told.
    double value(ValueSection section, QStringList& zeroed) {
        if (at >= lines.size()) throw forms::RuntimeError(forms::ERR_INPUT_PAST_END);
        double v = 0.0;
        if (batchrun::readsAsNumber(next(), v)) return v;
        // next() has already moved on, so at is the number of the line just read, counted from 1.
        zeroed << nonNumericValueMessage(section, static_cast<double>(at));
        return 0.0;
    }
};

// The range checks of the data properties, in their order; an empty text when all pass.
QString rangeRefusal(const std::array<int16_t, 8>& p, RunKind kind) {
    const auto n = [](int v) { return QString::number(v); };
    if (p[0] < 1 || p[0] > 150)
        return QStringLiteral("Your .asc file indicates that the Number of Series in the problem set is outside the range for this "
                              "property, 1 to 150. Please ascertain the actual number of series and correct DataProp(1) in your .asc file .");
    if (p[1] < 1 || p[1] > 200)
        return QStringLiteral("Your .asc file indicates that the Seasonality used in the problem set is outside the range for this "
                              "property, 1 to 200.  Please ascertain the actual Seasonality and correct DataProp(2) in your .asc file.");
    if (p[2] < 1 || p[2] > 9999)
        return QStringLiteral("Your .asc file indicates that the Beginning Year/Major Period used in the problem set is outside the range "
                              "for this property, 1 to 9999. Please ascertain the actual Beginning Year/Major Period and correct "
                              "DataProp(3) in your .asc file.");
    // A minor period of 0 passes only when the seasonality is 1. With seasonality 12 the accepted
    // values are 1 to 12; with seasonality 1 they are 0 and 1.
    if (p[3] < 0 || p[3] > p[1] || (p[3] == 0 && p[1] > 1))
        return QStringLiteral("Your .asc file indicates that the Beginning/Minor Period used in the problem set is outside the range for "
                              "this property, 1 to ") + n(p[1]) +
               QStringLiteral(". Please ascertain the actual Beginning/Minor Period and correct DataProp(4) in your .asc file.");
    if (p[4] < 1 || p[4] > 10000)
        return QStringLiteral("Your .asc file indicates that the Number of Historical Values for each series in the problem set, ") + n(p[4]) +
               QStringLiteral(", is outside the range for this property, 1 to 10000. Please ascertain the actual Number of Historical "
                              "Values for each series and correct DataProp(5) in your .asc file.");
    // A pooling loads just the first five properties; the rest stay as cleared and are not tested.
    if (kind == RunKind::Pooling) return QString();
    if (p[5] < 0 || p[5] > 600)
        return QStringLiteral("Your .asc file indicates that the Number of Future Values used in the problem set, ") + n(p[5]) +
               QStringLiteral(", is outside the range for this property, 0 to 600");
    if (p[6] < 0 || p[6] > 52)
        return QStringLiteral("Your .asc file indicates that the Number of Retained Values used in the problem set, ") + n(p[6]) +
               QStringLiteral(", is outside the range for this property, 0 to 52");
    if (p[7] < 0 || p[7] > 600)
        return QStringLiteral("Your .asc file indicates that the Number of Forecast Values to be Calculated used in the problem set is "
                              "outside the range for this property, 0 to  600. Please ascertain the actual Number of Forecast Values to "
                              "be Calculated; and correct DataProp(8) in your .asc file.");
    return QString();
}

// Tests code points and not isLetter(), so accented and other non-ASCII letters are refused too.
bool allowedInName(QChar c) {
    const ushort u = c.unicode();
    return u == '(' || u == ')' || u == '+' || u == '-' || u == '_' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
           (u >= 'a' && u <= 'z');
}

// The name rule: false when the name is too long (its record written).
bool cleanName(const QString& fileName, QString& name, bool output) {
    const QString bare = name.trimmed();
    // Only the last series of a file is the output; its name has the shorter limit.
    const int limit = output ? 14 : 22;
    if (bare.size() > limit) {
        record(fileName, output ? QStringLiteral("The ouput series name (") + bare +
                                      QStringLiteral(") exceeds the limit of 14 characters. Please correct the name in your .asc file. ")
                                : QStringLiteral("The input series name (") + bare +
                                      QStringLiteral(") exceeds the limit of 22 characters. Please correct the name in your .asc file. "));
        return false;
    }
    // The characters from the start, as many as the bare name holds: a
    // leading blank is replaced like any other offending character.
    QString cleaned = name.left(bare.size());
    for (QChar& c : cleaned) {
        if (allowedInName(c)) continue;
        // Written once per offending character, so "A.B.C" gives two entries, both quoting the
        // name as it stood in the file. The file is still run, with the name A_B_C.
        record(fileName, QStringLiteral("The series name, ") + name +
                             QStringLiteral(", is not in the correct format. The series name cannot include spaces, period(.), "
                                            "exclamation point(!), backquote('), Brackets([]). wild card characters such as * or ?, "
                                            "and ASCII character 0 through 31.  All unacceptable characters will be replaced by an "
                                            "Underscore(_). You may wish to correct the .asc file later."));
        c = QLatin1Char('_');
    }
    name = cleaned;
    return true;
}

QString statusCaption(const QString& fileName, RunKind kind, const RunChoices& c) {
    if (kind == RunKind::Pooling) return QStringLiteral("Pooling - Processing ") + fileName;
    // A choice other than 0 or 1 gives an empty caption, which callers take as a sign to leave the
    // status alone.
    if ((c.mixedFrequency != 0 && c.mixedFrequency != 1) || (c.bottomUp != 0 && c.bottomUp != 1)) return QString();
    return aggregationStatus(QStringLiteral("Processing ") + fileName, c.mixedFrequency == 1, c.bottomUp == 1);
}

}  // namespace

int countAscLines(const QString& path) {
    if (!FileExists(path)) return 0;
    const QStringList lines = batchrun::readAscLines(path);
    int count = static_cast<int>(lines.size());
    double v = 0.0;
    // A last line that is no number is not counted, so a closing line of text does not upset the
    // size test: 63 number lines and one such line count as 63. A file holding a single line of
    // text therefore counts as empty, as does one that does not exist.
    if (count > 0 && !batchrun::readsAsNumber(lines.last(), v)) --count;
    return count;
}

QString seriesBaseName(const QString& fileName) {
    // DATA.ASC gives DATA, whatever the case of the extension; a name such as DATA.ASC1 is
    // returned whole.
    return fileName.endsWith(QLatin1String(".asc"), Qt::CaseInsensitive) ? fileName.left(fileName.size() - 4) : fileName;
}

namespace {

// The trace line of a run step, when the trace log is on; `text` begins with a blank.
void traceStep(RunKind kind, const char* text) {
    if (!vxmain().bTrace) return;
    logLine(QStringLiteral("Module: ") + (kind == RunKind::Pooling ? QStringLiteral("frmPoolSelect") : QStringLiteral("frmAggSelect")) +
            QStringLiteral(" Sub:RunParentChild") + QLatin1String(text));
}

}  // namespace

// Works in two passes over the same lines. The first only measures the header against the length
// of the file; the second fills the inputs and checks each value. False means that an entry was
// recorded and that the inputs may be partly filled, so they must not be run. A pooling file that
// ends among its values raises an error instead of returning.
bool loadAndCheckAscFile(const QString& fileName, const QString& path, int lineCount, RunKind kind, const RunChoices& choices,
                         batchrun::EngineInputs& in, QString& baseName, QString* status) {
    if (lineCount == 0) {
        record(fileName, kEmpty);
        return false;
    }
    traceStep(kind, " set up .asc file for input ");
    const QStringList lines = batchrun::readAscLines(path);
    const bool pooling = kind == RunKind::Pooling;
    // Header pass: the series limit and the size test.
    {
        Reader r{lines};
        // Skips the three objectives, which have no part in the size.
        for (int k = 0; k < 3; ++k) r.next();
        std::array<int16_t, 8> p{};
        for (int k = 0; k < 8; ++k) {
            const QString line = r.next();
            // The line has been read already, so the cursor stays in step although a pooling
            // ignores properties 6 to 8.
            if (pooling && k >= 5) continue;
            if (!to16(batchrun::leadingValue(line), p[static_cast<std::size_t>(k)])) {
                record(fileName, kSize);
                return false;
            }
        }
        if (p[0] > 150) {
            record(fileName, kTooMany);
            return false;
        }
        // The range check comes later, so a negative count can still arrive here and is held at 0
        // for the loops.
        const int series = std::max<int>(0, p[0]);
        long long t = 0;
        for (int i = 0; i < series; ++i) r.next();
        for (int i = 0; i < series; ++i) {
            const QString line = r.next();
            int16_t type = 0;
            if (!pooling && to16(batchrun::leadingValue(line), type) && typed(type)) ++t;
        }
        traceStep(kind, " determine size of asc is correct ");
        // 11 header lines, a name and a type per series, the history of each series, the future
        // values of the typed ones, and the retained values. Two series of 24 observations, one of
        // them typed with 6 future values and none retained, need 11 + 4 + 48 + 6 = 69 lines.
        const long long expected = 11LL + 2LL * series + 1LL * series * p[4] + t * p[5] + 1LL * series * p[6];
        // A pooling compares the number of series with the chosen one and does not look at the
        // line count.
        if (pooling ? p[0] != choices.poolSeries : expected != lineCount) {
            record(fileName, kSize);
            return false;
        }
    }
    baseName = seriesBaseName(fileName);
    if (status) {
        const QString caption = statusCaption(fileName, kind, choices);
        if (!caption.isEmpty()) *status = caption;
    }
    // Clears the error page of an earlier run, so that it is not taken for the result of this one.
    QFile::remove(batchData().sOutputPath + baseName + QStringLiteral("err.html"));

    // Cleared only after the header pass, so a file refused above leaves the inputs of the file
    // before it in place.
    in.clear();
    traceStep(kind, " Params and data ");
    Reader r{lines};
    for (int k = 0; k < 3; ++k) {
        double v = 0.0;
        int16_t o = 0;
        // An objective that is no number, or does not fit 16 bits, runs as 0 without a message,
        // unlike the data properties below.
        if (batchrun::readsAsNumber(r.next(), v)) to16(v, o);
        in.objectives[static_cast<std::size_t>(k)] = o;
    }
    if (pooling) {
        if (choices.cannedModelType > 0) in.objectives[0] = choices.cannedModelType;
        // Comes second, so it wins when both choices are set.
        if (choices.identifyOnlyObjective > 0) in.objectives[0] = choices.identifyOnlyObjective;
    }
    for (int k = 0; k < 8; ++k) {
        const QString line = r.next();
        if (pooling && k >= 5) continue;
        double v = 0.0;
        if (!batchrun::readsAsNumber(line, v) || !to16(v, in.dataProp[static_cast<std::size_t>(k)])) {
            record(fileName, QStringLiteral("Your .asc file indicates that DataProp(") + QString::number(k + 1) +
                                 QStringLiteral(") contains a nonnumeric character. Please correct your asc file."));
            return false;
        }
    }
    // Must precede the loops below, which use the number of series as the bound for writing names
    // and types.
    const QString range = rangeRefusal(in.dataProp, kind);
    if (!range.isEmpty()) {
        record(fileName, range);
        return false;
    }
    const int series = in.prop(1);
    for (int i = 0; i < series; ++i) {
        QString name = r.next();
        if (!cleanName(fileName, name, i == series - 1)) return false;
        in.names[static_cast<std::size_t>(i)] = name.toStdString();
    }
    int t = 0;
    for (int i = 0; i < series; ++i) {
        const QString line = r.next();
        int16_t type = 0;
        // A type that cannot be read as a 16-bit number stays 0, and for a pooling the line is
        // read but not used.
        if (!pooling) to16(batchrun::leadingValue(line), type);
        if (typed(type)) ++t;
        if (!pooling && i < series - 1 && type != 0 && !typed(type)) {
            record(fileName, QStringLiteral("Your .asc file indicates that DataType(") + QString::number(i + 1) + QStringLiteral(") is ") +
                                 QString::number(type) +
                                 QStringLiteral(". Datatypes can only be 0, 1, 2, or 3. Please ascertain the proper DataType; and correct  "
                                                "DataType(") + QString::number(i + 1) + QStringLiteral(") in your .asc file."));
            return false;
        }
        // The last series is the output and is stored as type 0 whatever its line says, which is
        // why the test above leaves it out.
        in.types[static_cast<std::size_t>(i)] = i == series - 1 ? int16_t{0} : type;
    }
    in.newSeries = static_cast<int16_t>(t);
    // With 12 forecasts and 0 retained values, 12 future values pass and 6 are refused. The rule
    // applies only when a typed series is present.
    if (!pooling && t > 0 && in.prop(8) > 0 && in.prop(7) < in.prop(8) && in.prop(6) != in.prop(8)) {
        record(fileName, QStringLiteral("When DataProperties(8)[number of forecasts to be calculated] is greater than zero(0) and "
                                        "DataProperties(7) is less than DataProperties(8), DataProperties(6)[number of future values] "
                                        "must equal DataProperties(8). Please ascertain the correct number for each variable; and "
                                        "correct your .asc file."));
        return false;
    }
    // Sizes hist and future from the properties set above; the two loops below read exactly as
    // many lines as these then hold, so the call cannot move after them.
    in.sizeValues();
    QStringList zeroed;
    for (double& value : in.hist) value = r.value(ValueSection::Historical, zeroed);
    if (!pooling && in.prop(6) > 0)
        for (double& value : in.future) value = r.value(ValueSection::Future, zeroed);
    // Values read as 0 are told together in one entry under the file name, and the file still
    // runs.
    if (!zeroed.isEmpty()) batchrun::appendErrorList(QStringList{fileName} + zeroed + QStringList{QString()});
    return true;
}

// Copies the engine's report tables from their fixed names into the output folder. The .PRO table
// is named after the file, the others after the project, so in a run of several files each of
// these project copies is replaced by the next file's.
void writeSummaryReports(RunKind kind, const QString& fileName, const QString& outputFolder, const QString& projectStem) {
    const auto app = [](const char* name) { return forms::appFile(QLatin1String(name)); };
    QFile table(app("VX50PRO.123"));
    if (table.open(QIODevice::ReadOnly)) {
        QFile target(outputFolder + batchrun::reportStem(fileName) + QStringLiteral(".PRO"));
        if (target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            while (!table.atEnd()) {
                // The line ends are stripped and written anew, so the copy has CR LF throughout
                // whichever ends the source used.
                QByteArray line = table.readLine();
                while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
                target.write(line + "\r\n");
            }
        }
    }
    struct Row {
        const char* source;
        const char* ending;
        bool poolingOnly;
    };
    // POOLCOEF.CSV is listed twice on purpose of its two targets, one ending in .TXT and one in
    // .CSV.
    static const Row kRows[] = {{"EARLYSIG.CSV", "EARLY.TXT", false},     {"PULSERPT.CSV", "PULSE.TXT", false},
                                {"SUMMAPE.TXT", "MAPE.TXT", false},       {"TRENDRPT.CSV", "TREND.TXT", false},
                                {"LEVELRPT.CSV", "LEVEL.TXT", false},     {"MAPECOMP.CSV", "MAPECOMP.TXT", false},
                                {"FORE-MON.CSV", "FORE-MON.TXT", false},  {"POOLCOEF.CSV", "POOLCOEF.TXT", true},
                                {"POOLCOEF.CSV", "POOLCOEF.CSV", true},   {"PARCHRPT.CSV", "PARAMETER.TXT", true},
                                {"VARCHRPT.CSV", "VARIANCE.TXT", true}};
    for (const Row& row : kRows) {
        if (row.poolingOnly && kind != RunKind::Pooling) continue;
        const QString source = app(row.source);
        if (!QFile::exists(source)) continue;
        const QString target = outputFolder + projectStem + QLatin1String(row.ending);
        // The old copy goes first because QFile::copy refuses to write over a file.
        QFile::remove(target);
        QFile::copy(source, target);
    }
}

// Adds one outcome per file in the order given, stopping early at a cancel. runSucceeded tells of
// the latest file that reached the engine, since a refused file leaves it alone, and
// lastStatistics is that of the latest run without an error.
ParentChildResult runProblemSets(const QStringList& files, const ParentChildRun& run) {
    BatchData& d = batchData();
    ParentChildResult result;
    const auto status = [&](const QString& caption) {
        result.statuses << caption;
        if (run.showStatus) run.showStatus(caption);
    };
    batchrun::EngineInputs inputs;
    // A cancel left over from an earlier run would otherwise still be set when the first file
    // starts.
    d.bCancel = false;
    for (const QString& fileName : files) {
        const QString path = run.inputFolder + fileName;
        QString base, caption;
        const int lineCount = countAscLines(path);
        if (lineCount == 0) traceStep(run.kind, run.kind == RunKind::Pooling ? " ilinecounter = 0" : " Cilinecounter = 0");
        if (!loadAndCheckAscFile(fileName, path, lineCount, run.kind, run.choices, inputs, base, &caption)) {
            result.outcomes.push_back(EngineRunOutcome::Refused);
            continue;
        }
        if (!caption.isEmpty()) status(caption);
        traceStep(run.kind, " Reset MyEngine");
        traceStep(run.kind, " add params and data to frmMain.MyEngine ");
        traceStep(run.kind, " Execute the engine ");
        // The same engine call the project run makes, its backups of the
        // starting model and the rules included.
        const batchrun::EngineOutcome engine = batchrun::runEngineOnce(inputs, d.bCancel, run.wait);
        // Returns at once: the files after this one get no outcome, and the nodes by type at the
        // end are not added.
        if (engine.end == batchrun::EngineOutcome::End::Cancelled) {
            result.outcomes.push_back(EngineRunOutcome::Cancelled);
            result.cancelled = true;
            return result;
        }
        traceStep(run.kind, " copy returned Params and data ");
        // Written only when the folder has no usable one, so an existing file is kept. The error
        // text is not passed on.
        if (!batchrun::reportXmlUsable(run.outputFolder)) {
            QString error;
            batchrun::writeReportXml(run.outputFolder, error);
        }
        traceStep(run.kind, " handle error if any ");
        if (engine.end == batchrun::EngineOutcome::End::ServerGone || engine.returnCode > 0) {
            // Nodes from an earlier run of this file would show reports that the failed run did
            // not produce.
            if (run.tree) batchrun::removeFileNodes(*run.tree, fileName);
            const bool gone = engine.end == batchrun::EngineOutcome::End::ServerGone;
            QString error;
            // A lost server has no return code of its own, so the fixed code stands in and the
            // message carries the details.
            batchrun::WriteSeriesErrorPage(gone ? kServerGoneCode : engine.returnCode, base, run.outputFolder, run.inputFolder, error,
                                           gone ? QStringLiteral("The engine server stopped before it returned the results of this file: ") +
                                                      engine.message
                                                : QString());
            result.runSucceeded = false;
            result.outcomes.push_back(EngineRunOutcome::Failed);
            continue;
        }
        result.runSucceeded = true;
        result.lastStatistics = engine.results.statistics;
        traceStep(run.kind, " Preparing Reports & Graphs ");
        status(QStringLiteral("Preparing Reports & Graphs ."));
        // When the parent's forecasts are given and the tree begins with the parent's node, the
        // tree is emptied before the nodes of this file go in.
        if (run.parentForecastsGiven && run.tree && run.tree->topLevelItemCount() > 0 &&
            run.tree->topLevelItem(0)->text(0) == QLatin1String("GROUPT.ASC"))
            run.tree->clear();
        batchrun::InterventionTable table;
        table.values = engine.results.interventions;
        table.count = engine.results.modelProp(4);
        table.fileObservations = inputs.prop(5);
        // A result with fewer than five properties gives 0 observations instead of a read past its
        // end.
        table.returnedObservations = engine.results.dataProp.size() >= 5 ? engine.results.dataProp[4] : 0;
        table.forecastsReturned = engine.results.modelProp(1);
        const batchrun::PlacedReports placed = batchrun::placeReports(fileName, run.outputFolder, table);
        if (run.tree) batchrun::addFileNodes(*run.tree, fileName, placed.files, placed.rows);
        writeSummaryReports(run.kind, fileName, run.outputFolder, run.projectStem);
        bool imagesWritten = true;
        if (!run.noGraphs) {
            // The run has to be set before makeAllGraphs, which receives only the base name.
            modMakeGraphs::setLastRun(batchrun::graphRun(inputs, engine.results, run.outputFolder));
            imagesWritten = modMakeGraphs::makeAllGraphs(base);
            // The nodes are added even when some images were lost; the loss is reported further
            // down.
            if (run.tree) batchrun::addGraphNodes(*run.tree, fileName, base, run.outputFolder);
        }
        QFile::remove(run.outputFolder + base + QStringLiteral("err.html"));
        // Removed only after placeReports and the graphs are done with this file.
        for (const char* ext : {".STA", ".RHS", ".RES", ".PRO"}) QFile::remove(forms::appFile(base + QLatin1String(ext)));
        if (run.kind == RunKind::Pooling) QFile::remove(forms::appFile(base + QStringLiteral(".EQU")));
        // The action is optional; once a file has new results it is both disabled and hidden.
        if (run.previousReports) {
            run.previousReports->setEnabled(false);
            run.previousReports->setVisible(false);
        }
        // A file whose images could not all be written has not finished, as on the project road.
        if (!imagesWritten) {
            batchrun::appendErrorList({fileName, modMakeGraphs::imagesLostNotice(), QString()});
            result.runSucceeded = false;
        }
        result.outcomes.push_back(imagesWritten ? EngineRunOutcome::Succeeded : EngineRunOutcome::ImagesLost);
    }
    // Grouping by type is added once, after the last file, and only when more than one was chosen
    // and graphs were made.
    if (run.tree && run.chosenCount > 1 && !run.noGraphs)
        batchrun::addByTypeNodes(*run.tree, run.outputFolder, run.projectStem, batchrun::TreeRun::ParentChild);
    return result;
}

}  // namespace aggregation
