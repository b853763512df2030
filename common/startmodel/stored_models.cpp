/*
 * Builds the numbered extensions for a kind of model, and decides from the series names in a
 * file's lines whether it fits a problem set.
 */
#include "common/startmodel/stored_models.h"

namespace startmodel {

QStringList modelExtensions(QChar kind) {
    QStringList names;
    for (int n = 1; n <= 9; ++n) names << kind + QStringLiteral("0%1").arg(n);
    // Continues from 10 to 909, so with the nine names above the list holds 909 in numeric order.
    for (int i = 1; i <= 90; ++i)
        for (int j = 0; j <= 9; ++j) names << kind + QStringLiteral("%1%2").arg(i).arg(j);
    return names;
}

bool belongsToProblemSet(const QStringList& lines, const QString& output, const QStringList& inputs) {
    if (lines.isEmpty() || lines[0].left(14).trimmed() != output.trimmed()) return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty() || line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('_'))) continue;
        if (line.startsWith(QLatin1String("I~")) || line.startsWith(QLatin1String("FIXED_"))) continue;
        bool found = false;
        for (const QString& input : inputs) found = found || input.trimmed() == line.trimmed();
        // One unmatched name refuses the file, while inputs that the file does not name are no
        // obstacle.
        if (!found) return false;
    }
    return true;
}

}  // namespace startmodel
