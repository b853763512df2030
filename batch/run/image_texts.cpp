/*
 * Builds the title, axis title and legend of a batch image. imageTexts finds the fixed wording for
 * the image's suffix in a table, picks the variant with or without limits, and adds the series
 * name, the time and the period range that periodLabel works out from the run's first period.
 */
#include "batch/run/image_texts.h"

#include <QLocale>
#include <cstring>

namespace modMakeGraphs {
namespace {

struct Member {
    const char* suffix;
    const char* title;         // with the limits drawn
    const char* titleNoLimits;
    QStringList legend, legendNoLimits;
};

// The table is built once and lives until the program ends, so the returned reference stays valid.
// A suffix that is not in it gets the first entry, the one for "act.jpg".
const Member& member(const char* suffix) {
    static const Member kMembers[] = {
        {"act.jpg", ": Actual Data (", ": Actual Data (", {"Actual Data"}, {"Actual Data"}},
        {"fore.jpg", ": Forecast Data (", ": Forecast Data (", {"Forecasts", "Lower ", "Upper "}, {"Forecasts"}},
        {"actfit.jpg", ": Actual & Fit Data (", ": Actual & Fit Data (", {"Actual Data", "Fit    "}, {"Actual Data", "Fit    "}},
        {"actfore.jpg", ": Actual and Forecast Data  (", ": Actual and Forecasts Data  (", {"Actuals ", "Forecasts", "Lower ", "Upper "},
         {"Actuals ", "Forecasts"}},
        {"fitfore.jpg", ": Fitted and Forecast Data (", ": Fitted and Forecast Data (", {"Fitted", "Forecasts", "Lower", "Upper"},
         {"Fitted", "Forecasts"}},
        {"actfitfore.jpg", ": Actual, Fitted, and Forecast Data (", ": Actual,Fitted, and Forecast Data (",
         {"Actual", "Fitted", "Forecast", "Lower", "Upper"}, {"Actual", "Fitted", "Forecast"}},
        {"actcleanse.jpg", ": Actual and Cleansed Data (", ": Actual and Cleansed Data (", {"Actual Data", "Cleansed    "},
         {"Actual Data", "Cleansed    "}},
        {"res.jpg", ": Residual Data (", ": Residual Data (", {"Residuals"}, {"Residuals"}},
        {"actres.jpg", ": Actual and Residual Data (", ": Actual and Residual Data (", {"Actual Data", "Residuals   "},
         {"Actual Data", "Residuals   "}},
    };
    for (const Member& m : kMembers)
        if (std::strcmp(m.suffix, suffix) == 0) return m;
    return kMembers[0];
}

}  // namespace

QString periodLabel(const LastRun& run, int k) {
    if (run.seasonality <= 1) return QString::number(run.beginYear + k - 1);
    // Periods counted from 0 at the start of beginYear. With a start at 2020/11, seasonality 12
    // and k = 3, this is 10 + 2 = 12, which gives year 2020 + 1 and period 0 + 1: "2021/1".
    const int at = run.beginPeriod - 1 + k - 1;
    return QString::number(run.beginYear + at / run.seasonality) + QLatin1Char('/') + QString::number(at % run.seasonality + 1);
}

ImageTexts imageTexts(const char* suffix, const QString& seriesName, const LastRun& run, int first, int last, bool limits,
                      const QDateTime& when) {
    const Member& m = member(suffix);
    ImageTexts t;
    // The table's titles end in an open bracket, which is closed here after the date and time in
    // the system locale's short form.
    t.title = seriesName + QLatin1String(limits ? m.title : m.titleNoLimits) + QLocale::system().toString(when, QLocale::ShortFormat) +
              QLatin1Char(')');
    t.axis = QStringLiteral("Periods From ") + periodLabel(run, first) + QStringLiteral(" to ") + periodLabel(run, last) +
             QStringLiteral("(Seasonality=") + QString::number(run.seasonality) + QLatin1Char(')');
    t.legend = limits ? m.legend : m.legendNoLimits;
    return t;
}

}  // namespace modMakeGraphs
