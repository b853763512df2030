#include "batch/run/series_file_name.h"

namespace batchrun {

QString seriesFileStem(const QString& name) {
    // Room for the longest suffix a run adds ("actfitfore.jpg") under the
    // 255 bytes a file name may hold.
    constexpr int kMaxBytes = 200;
    QString stem;
    for (const QChar c : name.trimmed()) {
        const bool unsafe = c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c);
        stem += unsafe ? QLatin1Char('_') : c;
    }
    while (stem.startsWith(QLatin1Char('.'))) stem.remove(0, 1);
    while (stem.toUtf8().size() > kMaxBytes) stem.chop(1);
    if (!stem.isEmpty() && stem.back().isHighSurrogate()) stem.chop(1);  // half a character cut off
    return stem.trimmed();
}

}  // namespace batchrun
