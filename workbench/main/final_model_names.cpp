/*
 * Lists 909 file extensions in ascending order, F01 to F09, then F10 through F909.
 */
#include "workbench/main/final_model_names.h"

QStringList finalModelExtensions() {
    QStringList names;
    for (int n = 1; n <= 9; ++n) names << QStringLiteral("F0%1").arg(n);
    for (int i = 1; i <= 90; ++i)
        for (int j = 0; j <= 9; ++j) names << QStringLiteral("F%1%2").arg(i).arg(j);
    return names;
}
