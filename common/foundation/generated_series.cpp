/*
 * Tells generated series from the user's own by name alone: first against a list of whole holiday
 * names, then against a few prefixes.
 */
#include "common/foundation/generated_series.h"

#include <QStringList>

bool isGeneratedSeriesName(const QString& name) {
    // These must match in full: "M_CHRISTMAS" counts, "M_CHRISTMAS2" does not.
    static const QStringList holidays{
        QStringLiteral("M_GOODFRIDAY"),   QStringLiteral("M_NEWYEARS"),      QStringLiteral("M_STVALENTINES"),
        QStringLiteral("M_STPATRICKS"),   QStringLiteral("M_CINCODEMAYO"),   QStringLiteral("M_MOTHERSDAY"),
        QStringLiteral("M_MEMORIALDAY"),  QStringLiteral("M_FATHERSDAY"),    QStringLiteral("M_JULY4TH"),
        QStringLiteral("M_LABORDAY"),     QStringLiteral("M_COLUMBUSDAY"),   QStringLiteral("M_HALLOWEEN"),
        QStringLiteral("M_VETERANSDAY"),  QStringLiteral("M_PRESIDENTSDAY"), QStringLiteral("M_MARTINLKING"),
        QStringLiteral("M_THANKSGIVING"), QStringLiteral("M_CHRISTMAS"),     QStringLiteral("M_MARDIGRAS")};
    // Here the start is enough, so "IIP", "IIP7" and "G_PAYDAY" all count.
    static const QStringList prefixes{QStringLiteral("G_"), QStringLiteral("IIL"), QStringLiteral("IIP"),
                                      QStringLiteral("IIS"), QStringLiteral("IIT")};
    // Only blanks at the end are dropped; a leading blank or other letter case prevents a match.
    QString n = name;
    while (n.endsWith(QLatin1Char(' '))) n.chop(1);
    if (holidays.contains(n)) return true;
    for (const QString& p : prefixes)
        if (n.startsWith(p)) return true;
    return false;
}
