// A font's line height and text widths, taken once a thread: every image of
// a run, and the next run's, writes the same labels and tick values, and a
// new control's font is slow to look up again.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>

namespace chart {

class FontMeasures {
public:
    explicit FontMeasures(const QFont& font);
    int height() const { return known_.height; }
    int width(const QString& text) const;

private:
    struct Known {
        QString font;  // the font's key
        int height = 0;
        QHash<QString, int> widths;
    };
    const QFont& font_;
    Known& known_;
};

}  // namespace chart
