// The chosen children's problem sets as an aggregation runs them: each
// rewritten from the value table (with the parent as its input series when
// asked), and every one of them kept, byte for byte, to be put back however
// the aggregation ends.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "batch/aggregation/child_checks.h"
#include "batch/aggregation/parent_build.h"

namespace aggregation {

struct ChildLayout {
    ChildHeader header;
    QString forecasts;           // line 11, and line 9 with the parent as input
    QString futureValues;        // line 9 without the parent
    bool parentAsInput = false;  // the parent series "GROUPT" as the children's input
    std::vector<double> parentForecasts;
    bool fixedEffectsOff = false;  // the children's fixed effects disabled
    bool weekly = false;           // with them disabled: seasonality 7, else 1
};

// Writes child `position` of `chosen` into `inDirectory` and checks its size
// against its header; false with the refusal.
bool writeChild(const QString& inDirectory, const QStringList& chosen, int position, const AggValues& values,
                const ChildLayout& layout, QString& why);

// Each chosen child's file as the children's run takes it: the a-priori
// replacement (per child, empty where none) in the child's place.
QStringList runFiles(const QStringList& chosen, const QStringList& replacements);

// The first `count` forecasts of a forecast table (line 1 a header); fewer
// when the table is shorter.
std::vector<double> tableForecasts(const QString& path, int count);

// Keeps the children's files as they are: in memory and as copies in the
// run folder's AGGBACKUP; restore() (also at destruction) puts every one
// back and removes the copies.
class ChildBackup {
public:
    ChildBackup(const QString& inDirectory, const QString& appFolder, const QStringList& names);
    ~ChildBackup();
    ChildBackup(const ChildBackup&) = delete;
    ChildBackup& operator=(const ChildBackup&) = delete;
    bool ok() const { return why_.isEmpty(); }
    const QString& why() const { return why_; }
    void restore();

private:
    QString inDirectory_, backupFolder_, why_;
    QStringList names_;
    std::vector<QByteArray> bytes_;
    bool restored_ = false;
};

}  // namespace aggregation
