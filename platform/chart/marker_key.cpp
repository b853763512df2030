/*
 * Walks the fixed table rather than the markers, so a letter gives one entry however often it
 * occurs, and a marker not in the table gives none.
 */
#include "platform/chart/marker_key.h"

namespace chart {

QStringList markerKey(const QStringList& markers) {
    static const struct {
        const char* letter;
        const char* meaning;
    } kinds[] = {{"P", "Pulse"}, {"L", "Level Shift"}, {"S", "Seasonal Pulse"}, {"T", "Trend"}, {"D", "Dynamic Pulse"}};
    QStringList key;
    for (const auto& kind : kinds)
        if (markers.contains(QLatin1String(kind.letter)))
            key << QLatin1String(kind.letter) + QStringLiteral(" = ") + QLatin1String(kind.meaning);
    return key;
}

}  // namespace chart
