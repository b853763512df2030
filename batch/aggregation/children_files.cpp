/*
 * Writes a child's problem set afresh from values in memory, while ChildBackup holds the original
 * bytes to put back. The backup has to be made before the first writeChild, as that call replaces
 * the file the user chose. The other functions read the forecasts that go into the children as the
 * parent's future values, and pick the file each child is run from.
 */
#include "batch/aggregation/children_files.h"

#include <QDir>
#include <QFile>

#include "batch/aggregation/reconcile.h"
#include "batch/run/asc_checks.h"
#include "batch/run/validate_asc.h"

namespace aggregation {

bool writeChild(const QString& inDirectory, const QStringList& chosen, int position, const AggValues& values,
                const ChildLayout& layout, QString& why) {
    const QString zero = printedNumber(0);
    const QString name = chosen[position];
    const bool withParent = layout.parentAsInput;
    // With 36 values a series and 12 forecasts the file has 49 lines without the parent and 99
    // with it: 11 header lines, two names, two single numbers, 72 values and 12 forecasts.
    QStringList lines{zero, zero, zero, printedNumber(withParent ? 2 : 1)};
    if (layout.fixedEffectsOff)
        lines << printedNumber(layout.weekly ? 7 : 1) << printedNumber(1) << printedNumber(1);
    else
        lines << layout.header.seasonality << layout.header.majorPeriod << layout.header.minorPeriod;
    lines << layout.header.nob << (withParent ? layout.forecasts : layout.futureValues).trimmed() << zero
          << layout.forecasts.trimmed();
    if (withParent) lines << QStringLiteral("GROUPT");
    lines << name.left(name.size() - 4);
    if (withParent) lines << printedNumber(1);
    lines << zero;
    if (withParent)
        for (double v : values.parent) lines << printedNumber(v);
    for (double v : values.children[size_t(position)]) lines << printedNumber(v);
    if (withParent)
        for (double v : layout.parentForecasts) lines << printedNumber(v).trimmed();
    const QString path = inDirectory + name;
    if (!batchrun::replaceFileLines(path, lines, why)) {
        why = path + QStringLiteral(" cannot be written: ") + why;
        return false;
    }
    // The file is read back as written and checked; an empty refusal is success. A refused file
    // stays on disk until the backup restores it.
    why = batchrun::generatedSeriesSizeRefusal(batchrun::readAscLines(path), path);
    return why.isEmpty();
}

std::vector<double> tableForecasts(const QString& path, int count) {
    std::vector<double> forecasts;
    QFile file(path);
    // A table that cannot be opened gives an empty list, with no error of its own.
    if (!file.open(QIODevice::ReadOnly)) return forecasts;
    file.readLine();
    while (!file.atEnd() && static_cast<int>(forecasts.size()) < count)
        forecasts.push_back(periodValues(QString::fromLatin1(file.readLine())).forecast);
    return forecasts;
}

ChildBackup::ChildBackup(const QString& inDirectory, const QString& appFolder, const QStringList& names)
    : inDirectory_(inDirectory), backupFolder_(appFolder + QStringLiteral("AGGBACKUP/")), names_(names) {
    QDir().mkpath(backupFolder_);
    for (const QString& name : names_) {
        QFile file(inDirectory_ + name);
        if (!file.open(QIODevice::ReadOnly)) {
            why_ = inDirectory_ + name + QStringLiteral(" cannot be read: ") + file.errorString();
            return;
        }
        // Added in the order of names_, so bytes_[i] belongs to names_[i]; after a failure
        // restore() handles just the files read so far.
        bytes_.push_back(file.readAll());
        // A copy on disk too, should the program end before the restore.
        QFile copy(backupFolder_ + name);
        if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) || copy.write(bytes_.back()) != bytes_.back().size() ||
            !copy.flush()) {
            why_ = backupFolder_ + name + QStringLiteral(" cannot be written: ") + copy.errorString();
            return;
        }
    }
}

ChildBackup::~ChildBackup() { restore(); }

void ChildBackup::restore() {
    if (restored_) return;
    restored_ = true;
    for (size_t i = 0; i < bytes_.size(); ++i) {
        const QString name = names_[qsizetype(i)];
        QFile file(inDirectory_ + name);
        // The disk copy goes only after a complete write; when putting a file back fails, its copy
        // stays in AGGBACKUP.
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes_[i]) == bytes_[i].size() && file.flush())
            QFile::remove(backupFolder_ + name);
    }
}

QStringList runFiles(const QStringList& chosen, const QStringList& replacements) {
    QStringList files = chosen;
    // Surplus replacements are ignored, and missing or blank ones leave the child's own file:
    // 101.asc and 102.asc with a blank and 205.asc give 101.asc and 205.asc.
    for (qsizetype i = 0; i < files.size() && i < replacements.size(); ++i)
        if (!replacements[i].trimmed().isEmpty()) files[i] = replacements[i].trimmed();
    return files;
}

}  // namespace aggregation
