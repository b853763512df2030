/*
 * Cleans an engine series name for display and moves an intervention's observation number on by
 * the set-aside count.
 */
#include "workbench/grids/result_names.h"

namespace {

constexpr int kNumberAt = 3, kNumberDigits = 5;  // "I~" and the kind letter, then the observation

}  // namespace

QString shownSeriesName(const QString& engineName, int setAside) {
    QString name;
    for (const QChar c : engineName)
        if (c.isPrint()) name += c;
    name = name.trimmed();
    if (!name.startsWith(QLatin1String("I~")) || name.size() < kNumberAt + kNumberDigits || setAside <= 0) return name;
    bool number = false;
    const int observation = name.mid(kNumberAt, kNumberDigits).toInt(&number);
    if (!number) return name;
    // With 12 set aside, I~P00079 becomes I~P00091; the zero fill keeps five digits and the rest
    // follows unchanged.
    return name.left(kNumberAt) + QStringLiteral("%1").arg(observation + setAside, kNumberDigits, 10, QLatin1Char('0')) +
           name.mid(kNumberAt + kNumberDigits);
}
