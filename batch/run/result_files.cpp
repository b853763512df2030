/*
 * Moves what the engine wrote for one series into the output folder under that series' stem, then
 * adds the series to the project-wide files. Two tables, one for series reports and one for
 * summaries, drive both the placing and the file names. Reports go through one helper that clears
 * the old target before making the new one, so deleting a stale file is just a make step that
 * makes nothing. The name-clash check works on names alone and reserves what the placing code may
 * later write, so a new output name has to be added to both. File failures are collected as texts
 * and do not stop the remaining work.
 */
#include "batch/run/result_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <functional>

#include "batch/project/cBatchFile.h"
#include "common/foundation/file_routines.h"
#include "common/problemset/ansi_text.h"
#include "platform/forms/application.h"
#include "platform/sys/file_lookup.h"

namespace batchrun {
namespace {

// An engine file of the run folder (the application folder when empty),
// whatever the letter case it was written in.
QString engineFile(const QString& name, const QString& runFolder = {}) {
    return sys::resolvePath(runFolder.isEmpty() ? forms::appFile(name) : QDir(runFolder).filePath(name));
}

// Removes `target`, then runs `make`, which must create it and return whether it succeeded. A
// `make` that returns true without creating anything turns the call into a plain delete, and an
// absent target then counts as success. Each failed call adds one text to `failures`.
bool replaceBy(const QString& target, const std::function<bool()>& make, QStringList& failures) {
    if (QFile::exists(target) && !QFile::remove(target)) {
        // Windows refuses to delete a read-only file, so write permission is given before the
        // second try.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (!QFile::remove(target)) {
            failures << QStringLiteral("could not replace ") + target;
            return false;
        }
    }
    if (make()) return true;
    // A copy cut short on a full disk would pass for the report.
    QFile::remove(target);
    failures << QStringLiteral("could not write ") + target;
    return false;
}

// Fifteen significant digits hide binary rounding noise and add no trailing zeros: 12.0 gives "12"
// and 0.1 + 0.2 gives "0.3".
QString general(double v) { return QString::number(v, 'g', 15); }

// `project` is appended to the project stem. Each such name must also stand in summaryFileNames(),
// or reportNameClashes() would not reserve it.
struct Summary {
    const char* engine;
    const char* project;
};
// The engine writes its MAPE summary as SUMMAPE.CSV.
const Summary kSummaries[] = {{"EARLYSIG.CSV", "EARLY.TXT"},   {"PULSERPT.CSV", "PULSE.TXT"},
                              {"SUMMAPE.CSV", "MAPE.TXT"},     {"TRENDRPT.CSV", "TREND.TXT"},
                              {"LEVELRPT.CSV", "LEVEL.TXT"},   {"MAPECOMP.CSV", "MAPECOMP.TXT"},
                              {"FORE-MON.CSV", "FORE-MON.TXT"}, {"PARCHRPT.CSV", "PARAMETER.TXT"},
                              {"VARCHRPT.CSV", "VARIANCE.TXT"}};

// The series' reports: the engine's file each is moved from (none: written
// here) and the name after the stem it takes in the output folder.
struct Row {
    const char* source;
    const char* suffix;
};
// A row's position plus one is the number placeReports() returns in `rows`, so reordering or
// inserting rows changes those numbers. The loop there runs to a literal 8, which must match this
// table.
const Row kRows[] = {{"DETAILS.HTM", ".htm"},       {"ADJUSTED.TXT", "ADJUSTED.TXT"}, {"EQUATION.TXT", "EQUATION.TXT"},
                     {nullptr, "INTRVENT.HTM"},     {"OUTCAST.TXT", "OUTCAST.TXT"},   {"RHSIDE.TXT", "RHSIDE.TXT"},
                     {"STAT.HTM", "STAT.HTM"},      {"VERBAL.TXT", "VERBAL.TXT"}};
// placeReports() does not create these images; it deletes those left under the series' stem. Their
// names are still reserved in the clash check.
const char* const kImages[] = {"actfore.jpg", "fitfore.jpg", "actfitfore.jpg", "actcleanse.jpg", "res.jpg", "actres.jpg",
                               "act.jpg", "actfit.jpg", "fore.jpg"};

// Every output-folder name the series of `entry` may write.
QStringList seriesFileNames(const QString& entry) {
    const QString stem = reportStem(entry);
    QStringList names;
    for (const Row& row : kRows) names << stem + QLatin1String(row.suffix);
    for (const char* image : kImages) names << stem + QLatin1String(image);
    // These two names stand outside the tables and bring the list to 19: eight reports, nine
    // images and these.
    names << stem + QStringLiteral(".PRO") << seriesStem(entry) + QStringLiteral("err.html");
    return names;
}

}  // namespace

// "SALES.ASC" gives "SALES", while a four-character entry such as "A.BC" is kept whole.
QString reportStem(const QString& entry) { return entry.size() > 4 ? entry.left(entry.size() - 4) : entry; }
QString projectStem(const QString& batchName) { return reportStem(batchName); }

// The first claimant of a name keeps it. With "AB.ASC" before "AB.CSV", both want "AB.htm", so the
// second gets the message. With project stem "sales", an entry "CONSALES.ASC" clashes with the
// combined table "CONsales.PRO".
QStringList reportNameClashes(const QStringList& entries, const QString& projectStem) {
    // Names are compared whatever their case: the output folder may be on a
    // file system that ignores it, and the report tree does. An entry listed
    // again is the same file, whose reports it writes again.
    struct Owner {
        QString entry;  // empty: the project's own file
        QString what;
    };
    QHash<QString, Owner> owners;
    const QString project = QStringLiteral("the project's own ");
    // The empty folder makes the path a bare file name, comparable with the series' names. The
    // project's names go in before any entry, so they win over entries.
    owners.insert(combinedTablePath({}, projectStem).toCaseFolded(), {{}, project + QStringLiteral("combined table")});
    for (const QString& summary : summaryFileNames())
        owners.insert((projectStem + summary).toCaseFolded(), {{}, project + QStringLiteral("summary")});
    QStringList clashes;
    for (const QString& entry : entries) {
        const QStringList names = seriesFileNames(entry);
        QString clash;
        for (const QString& name : names) {
            const auto owner = owners.constFind(name.toCaseFolded());
            if (owner == owners.constEnd() || owner->entry == entry) continue;
            clash = QStringLiteral("The reports of this file would take the name ") + name + QStringLiteral(" of ") + owner->what +
                    QStringLiteral("; the file was not run.");
            break;
        }
        // An entry that clashes reserves none of its names, so a later entry may still take those
        // that were free.
        if (clash.isEmpty())
            for (const QString& name : names) owners.insert(name.toCaseFolded(), {entry, QStringLiteral("the reports of ") + entry});
        // An empty text is added too, which keeps the result the same length as `entries` and
        // matched by index.
        clashes << clash;
    }
    return clashes;
}

QString combinedTablePath(const QString& outputFolder, const QString& stem) {
    return outputFolder + QStringLiteral("CON") + stem + QStringLiteral(".PRO");
}

QStringList summaryFileNames() {
    return {QStringLiteral("EARLY.TXT"), QStringLiteral("MAPECOMP.TXT"), QStringLiteral("FORE-MON.TXT"),
            QStringLiteral("LEVEL.TXT"), QStringLiteral("PULSE.TXT"),    QStringLiteral("MAPE.TXT"),
            QStringLiteral("TREND.TXT"), QStringLiteral("PARAMETER.TXT"), QStringLiteral("VARIANCE.TXT")};
}

QStringList interventionPageLines(const InterventionTable& t, const QString& time, const QString& date) {
    const QString blanks34(34, QLatin1Char(' '));
    QStringList out{QStringLiteral("<html>"), QStringLiteral("<body>"), QStringLiteral("<pre>"), QString(),
                    QStringLiteral("     Veltrix"), QStringLiteral("         Automatic forecasting"),
                    QStringLiteral("            Batch run"), QString(),
                    blanks34 + QStringLiteral("Time=") + time, blanks34 + QStringLiteral("Date=") + date, QStringLiteral("<br>")};
    // The position of the first returned observation within the file's history is found from this
    // count. With 112 values returned, 12 of them forecasts, k is 100. The cast leaves differences
    // up to 32767 unchanged.
    const int k = static_cast<int16_t>(t.returnedObservations - t.forecastsReturned);
    // The smaller of the two counts keeps the reads inside the vector when `count` claims more
    // values than it holds.
    const int count = std::min<int>(t.count, static_cast<int>(t.values.size()));
    // A count of 12 gives records at 0 and 5 and ignores the last two values. Below 5 the page has
    // its heading and closing tags but no records.
    for (int i = 0; i + 5 <= count; i += 5) {
        const auto v = [&](int o) { return t.values[static_cast<std::size_t>(i + o)]; };
        static const char* const kKinds[] = {"Pulse", "Level Shift", "Seasonal Pulse", "Trend", "Dynamic Pulse"};
        const int kind = static_cast<int>(v(0));
        // A kind outside 1 to 5, or a fractional one such as 2.5, loses just its pattern line; the
        // other lines of the record are still written.
        if (kind >= 1 && kind <= 5 && v(0) == kind)
            out << QStringLiteral("Pattern") + QString(25, QLatin1Char(' ')) + QLatin1String(kKinds[kind - 1]);
        // When the file holds more observations than came back, points are shifted to count from
        // the file's start: with 120 in the file and k of 100, point 5 is shown as 25. Otherwise
        // the point is shown unchanged.
        const double p = t.fileObservations > k ? t.fileObservations - k + v(1) : v(1);
        out << QStringLiteral("Point Intervention Occurred     ") + general(p)
            << QStringLiteral("Major Period") + QString(20, QLatin1Char(' ')) + general(v(2))
            << QStringLiteral("Minor Period") + QString(20, QLatin1Char(' ')) + general(v(3))
            << QStringLiteral("Impact Value") + QString(20, QLatin1Char(' ')) + general(v(4)) << QString();
    }
    out << QStringLiteral("</pre>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return out;
}

// For each report row the old target is removed even when there is nothing new to place, so a
// series run again does not show an earlier run's report as its own. `files` and `rows` grow
// together, so equal indexes describe the same report.
PlacedReports placeReports(const QString& entry, const QString& outputFolder, const InterventionTable& table,
                           const QString& runFolder) {
    PlacedReports placed;
    const QString stem = reportStem(entry);
    for (int n = 1; n <= 8; ++n) {
        const Row& row = kRows[n - 1];
        const QString name = stem + QLatin1String(row.suffix);
        const QString target = outputFolder + name;
        if (!row.source) {
            if (table.count <= 0) {
                replaceBy(target, [] { return true; }, placed.failures);
                continue;
            }
            const QLocale locale;
            const QDateTime now = QDateTime::currentDateTime();
            const QStringList lines = interventionPageLines(table, locale.toString(now.time(), QLocale::ShortFormat),
                                                            locale.toString(now.date(), QLocale::ShortFormat));
            if (replaceBy(target, [&] {
                    // Written in place, without a save file's wait for the
                    // disk: the old page is gone already; a failed write
                    // leaves none.
                    QFile file(target);
                    QByteArray bytes;
                    for (const QString& line : lines) bytes += problemset::toAnsi(line) + "\r\n";
                    // The flush hands buffered bytes to the system before success is reported, so
                    // a write error that shows up only then still counts as a failure.
                    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
                    if (!written) file.remove();
                    return written;
                }, placed.failures)) {
                placed.files << name;
                placed.rows.push_back(n);
            }
            continue;
        }
        const QString source = engineFile(QLatin1String(row.source), runFolder);
        if (!QFile::exists(source)) {
            replaceBy(target, [] { return true; }, placed.failures);
            continue;
        }
        // QFile::rename does not overwrite, so it relies on replaceBy() having removed the target.
        // In the fallback, a source that cannot be deleted fails the whole step and the new copy
        // is removed again; the report is then not listed as placed.
        if (replaceBy(target, [&] { return QFile::rename(source, target) || (copyFile(source, target) && QFile::remove(source)); },
                      placed.failures)) {
            placed.files << name;
            placed.rows.push_back(n);
        }
    }
    for (const char* image : kImages)
        replaceBy(outputFolder + stem + QLatin1String(image), [] { return true; }, placed.failures);
    // This table is copied, not moved, because updateProjectFiles() reads it again from the same
    // run folder.
    const QString table123 = engineFile(QStringLiteral("VX50PRO.123"), runFolder);
    if (QFile::exists(table123))
        replaceBy(outputFolder + stem + QStringLiteral(".PRO"), [&] { return copyFile(table123, outputFolder + stem + QStringLiteral(".PRO")); },
                  placed.failures);
    return placed;
}

// Call it once per series, while the run folder still holds that series' table: the combined table
// is appended to, so a second call would add the same lines twice. The summaries are copied whole
// instead, so repeating that part does not double them.
QStringList updateProjectFiles(const QString& outputFolder, const QString& stem, const QString& runFolder) {
    QStringList failures;
    const QString table123 = engineFile(QStringLiteral("VX50PRO.123"), runFolder);
    if (QFile::exists(table123)) {
        QFile from(table123), to(combinedTablePath(outputFolder, stem));
        if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly | QIODevice::Append)) {
            failures << QStringLiteral("could not add to ") + to.fileName();
        } else {
            QByteArray bytes;
            while (!from.atEnd()) {
                QByteArray line = from.readLine();
                while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
                // Line ends are made uniform, and a last line without one gets it, so the next
                // series' table starts on a line of its own.
                bytes += line + "\r\n";
            }
            if (to.write(bytes) != bytes.size()) failures << QStringLiteral("could not add to ") + to.fileName();
        }
    }
    for (const Summary& s : kSummaries) {
        // No run folder is passed here, so the summaries come from the application folder even
        // when the series ran elsewhere.
        const QString source = engineFile(QLatin1String(s.engine));
        if (!QFile::exists(source)) continue;
        const QString target = outputFolder + stem + QLatin1String(s.project);
        // If copyOver() reports failure, the target is removed and the copy tried afresh; a
        // failure is listed only when that fails as well.
        if (!copyOver(source, target)) replaceBy(target, [&] { return copyFile(source, target); }, failures);
    }
    return failures;
}

}  // namespace batchrun
