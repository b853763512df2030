/*
 * Supplies the bare names of the files a run works with, building a new list at each call, so a
 * caller may change its copy freely.
 */
#include "common/foundation/report_files.h"

QStringList startupControlFiles() { return {QStringLiteral("killfree.zmt"), QStringLiteral("engine.zmt")}; }

// Order matters to LoadReportTree, which opens the first file present: details.htm if it exists,
// otherwise engine.txt, and so on.
QStringList reportFiles() {
    return {QStringLiteral("details.htm"),  QStringLiteral("engine.txt"), QStringLiteral("intrvent.htm"),
            QStringLiteral("equation.txt"), QStringLiteral("verbal.txt"), QStringLiteral("stat.htm"),
            QStringLiteral("outcast.txt"),  QStringLiteral("rhside.txt"), QStringLiteral("adjusted.txt"),
            QStringLiteral("safety.txt")};
}

// CleanupReports goes by exact names, not patterns, so a new kind of image needs its own entry.
QStringList graphFiles() {
    return {QStringLiteral("ACTFORE.JPG"), QStringLiteral("FITFORE.JPG"), QStringLiteral("ACCFF.JPG"),
            QStringLiteral("ACTOUT.JPG"),  QStringLiteral("RES.JPG"),     QStringLiteral("ACTRES.JPG"),
            QStringLiteral("RDFORE.JPG"),  QStringLiteral("FORE.JPG"),    QStringLiteral("ACT.JPG"),
            QStringLiteral("ACTFIT.JPG"),  QStringLiteral("ACF.JPG"),     QStringLiteral("AC1.JPG"),
            QStringLiteral("PACF.JPG"),    QStringLiteral("PAC1.JPG")};
}
