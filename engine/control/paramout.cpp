// PARAMOUT: the result hand-back into the entry's output arguments.
#include "engine/control/paramout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/format_table.h"
#include "engine/control/handback_files.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/period_step.h"
#include "engine/data/series_table.h"
#include "engine/entry/capacity.h"
#include "engine/forecast/adjusted_series.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/intervention_list.h"
#include "engine/forecast/intervention_maps.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

constexpr int LU_FITTED = 97;          // FITTED.TXT
constexpr int RESIDUAL_COLUMN = MAX_SERIES + 1;  // XVAL column of the final model's residuals
constexpr double TINY_FORECAST = 0.00001;
constexpr double TINY_OBSERVATION = 0.000011;
constexpr double PULSE_TOLERANCE = 0.000001;
constexpr double NO_ADJUSTED_VALUE = -99999.0;

bool isOn(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }
bool rolling() { return isOn(TRIG_ROLLING); }
int& option(int word) { return OPT.OPTINT(static_cast<std::size_t>(word)); }
std::size_t out() { return static_cast<std::size_t>(std::max(1, SER.NSERIE)); }
double& xval(long row, long column) { return SER.XVAL(static_cast<std::size_t>(row), static_cast<std::size_t>(column)); }

HandBack makeHandBack(const EntryArgs& a, const ArgumentCapacity& c) {
    return HandBack{
        {a.dataProperties, VX_DATA_PROPERTIES, "DATA PROPERTIES"},
        {a.seriesNames, VX_MAX_SERIES, VX_NAME_LEN, "SERIES NAMES"},
        {a.dataTypes, VX_MAX_SERIES, "DATA TYPES"},
        {a.historical, c.history, "HISTORY"},
        {a.retained, 1, "RETAINED VALUES"},
        {a.counts, VX_COUNTS, "MODEL PROPERTIES"},
        {a.messageLines, VX_MODEL_LINES, VX_MODEL_LINE_LEN, "MODEL LINES"},
        {a.textLines, VX_EQUATION_LINES, VX_EQUATION_LINE_LEN, "EQUATION LINES"},
        {a.forecasts, VX_FORECAST_VALUES, "FORECASTS"},
        {a.results14, c.fit, "FITTED VALUES"},
        {a.results15, c.fit, "RESIDUALS"},
        {a.results16, c.adjusted, "ADJUSTED VALUES"},
        {a.results17, VX_INTERVENTION_VALUES, "INTERVENTION VALUES"},
        {a.modelValues, VX_STATISTICS, "STATISTICS"},
    };
}

// The lines of a result file, cut or padded to `width`, read on a pool unit
// (opened through the open log when `logged`). Reading stops at `limit`
// lines; a file holding more is noted as cut.
std::vector<std::string> readLines(const char* name, bool logged, std::size_t width, long limit, CutNote& cut) {
    std::vector<std::string> lines;
    if (!fileExists(name)) return lines;
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return lines;
    if (logged) SESAME(unit, name);
    else ZMTOPEN(unit, name);
    std::string line;
    while (io::isConnected(unit) && io::readLine(unit, line)) {
        if (static_cast<long>(lines.size()) == limit) {
            cut();
            break;
        }
        lines.push_back(text::fixed(line, width));
    }
    FILECL(unit, 0, 99999);
    return lines;
}

// A count of values handed back never exceeds the caller's array.
void limitCount(HandBack& hb, int i, CallerArray<double>& array) {
    if (hb.count(i) <= array.capacity()) return;
    array.noteCut();
    hb.setCount(i, array.capacity());
}

// The observations and the first fitted observation.
void startCounts(HandBack& hb) {
    if (SER.NOB == 0) {
        SER.NOB = std::clamp(FIN.NOBSAV, 0, MAX_OBS);
        hb.nobWasZero = true;
    }
    hb.nfirst = FIN.firstFitted;
    if (FIN.firstFitted >= 1) option(opt::ESTIMATION) = 1;
    if (FIN.firstFitted == 0 && OPT.OBJ1 == 0) hb.nfirst = 1;
}

// The sparse-data and intermittent-demand switches.
void setSwitches(HandBack& hb) {
    hb.sparse = fileExists("FAST.SPA");
    const bool intervalData = SER.NSERIE > 1 && SER.SERNAM(1).compare(0, 8, "INTERVAL") == 0;
    if (!intervalData) {
        IRIDA("FAST.SPA");
        option(opt::INTERMITTENT) = 0;
    }
    if (rolling()) {
        if (option(opt::INTERMITTENT) != 0 || hb.sparse) {
            IRIDA(outputStem() + ".ACF");
            IRIDA(outputStem() + ".AC1");
        }
        FIN.RSQEQ = 0;
    }
}

// The statistics and counts every hand-back starts from.
void resetResults(HandBack& hb) {
    hb.statistics.set(1, FIN.RSQEQ);
    hb.retained.set(1, 0.0);
    if (option(opt::ESTIMATION) == 0) option(opt::ESTIMATION) = 1;
    if (OPT.OBJ1 == 199) option(opt::ESTIMATION) = 0;
    hb.statistics.set(8, OPT.OPTREAL(OPT.OPTREAL.size()));
    option(opt::INTERMITTENT) = fileExists("FAST.SPA") ? 1 : 0;
    for (int i = 1; i <= 9; ++i) hb.setCount(i, 0);
    if (FIN.INTDEM == 1 && hb.ndrop == 0) SER.NOB = std::clamp(FIN.NOBSAV, 0, MAX_OBS);
    hb.dataprop.set(5, static_cast<std::int16_t>(SER.NOB));
    hb.setCount(5, SER.NOB);
    dumpEntryCounts(hb);
}

// Point forecasts and the two limit columns of VX50PRO.123. False,
// with IRETC 2245, when the file does not read.
bool readForecasts(HandBack& hb) {
    const int nf = ENT.NF;
    if (nf != 0 && fileExists("VX50PRO.123")) {
        int unit = 0;
        FIOGTU(unit);
        if (unit != 0) SESAME(unit, "VX50PRO.123");
        // A failed open keeps the open's own code.
        auto unreadable = [&] {
            FILECL(unit, 0, 99999);
            if (IRETC == RC_OK) IRETC = RC_FORECAST_FILE;
            return false;
        };
        std::string line;
        if (!io::isConnected(unit) || !io::readLine(unit, line)) return unreadable();
        const bool keepTiny = isOn(TRIG_PALONEX);
        const double tiny = tinyForecast();
        for (int i = 1; i <= nf; ++i) {
            double value[3] = {0, 0, 0};
            for (int c = 0; c < 3; ++c) hb.forecasts.set(c * nf + i, 0.0);
            if (!io::readLine(unit, line)) {
                setForecastCount(0);
                break;
            }
            if (fmt::read("(9X,3F25.10)", line, {&value[0], &value[1], &value[2]}) != fmt::ReadStatus::Ok)
                return unreadable();
            for (int c = 0; c < 3; ++c) {
                if (!keepTiny && std::fabs(value[c]) <= tiny) value[c] = 0;
                hb.forecasts.set(c * nf + i, value[c]);
            }
        }
        FILECL(unit, 0, 99999);
        double sum = 0;
        for (int i = 1; i <= ENT.NF; ++i) sum += hb.forecasts(i);
        hb.statistics.set(5, rolling() ? 0.0 : hb.statistics(5) + sum);
    } else {
        setForecastCount(0);
    }
    hb.setCount(1, ENT.NF);
    return true;
}

// A sparse or intermittent run hands back the output series alone.
void sparseOutput(HandBack& hb) {
    if (option(opt::INTERMITTENT) == 1) SER.ITYP(1) = 0;
    if (int unit = io::unitOf(TRC.DETNAM); unit != 0) io::close(unit);
    if (option(opt::INTERMITTENT) != 0 || hb.sparse) {
        hb.dataprop.set(1, 1);
        hb.dataname.set(1, handedBackName(SER.SERNAM(out())));
        hb.datatype.set(1, 0);
    }
}

// An input that came with the data (not generated) and whose future the engine projects.
bool someInputReadAndStochastic() {
    for (int k = 1; k < SER.NSERIE; ++k)
        if (SER.ISERNO(static_cast<std::size_t>(k)) != 0 && SER.ITYP(static_cast<std::size_t>(k)) == 0) return true;
    return false;
}

// How many retained values the fit takes, and when the forecasts
// are not handed back.
void countRules(HandBack& hb) {
    hb.relativeErrorSum = 0;
    const int iwnu = WDS.IWNU, isnu = WDS.ISNU;
    const bool stochastic = someInputReadAndStochastic();
    // The fit never reaches past the retained rows the working data hold.
    int k = isnu < 1 ? 0 : std::clamp(option(22), 0, isnu);
    if (SER.NSERIN > 1 && SER.NSERIE > 1 && stochastic && option(22) == option(21)) k = 0;
    if (isnu < iwnu) k = 0;
    if (option(21) != 0 && isnu != 0 && ENT.NF + isnu == iwnu) {
        setForecastCount(0);
        hb.setCount(1, 0);
        hb.setCount(8, 0);
    }
    if (iwnu == isnu && isnu == ENT.NF && stochastic) {
        setForecastCount(0);
        hb.setCount(1, 0);
        hb.setCount(8, 0);
        k = 0;
    }
    if (iwnu == 0 || (iwnu == isnu && isnu == ENT.NF)) k = 0;
    hb.retainedInFit = k;
    hb.setCount(5, SER.NOB + k);
    hb.dataprop.set(5, static_cast<std::int16_t>(SER.NOB + k + hb.count(1)));
    hb.dataprop.set(1, static_cast<std::int16_t>(SER.NSERIE));
}

// The history blocks, one per series of NOB + NF values.
void rewriteHistory(HandBack& hb) {
    const long m = hb.count(5), block = hb.block(), nf = ENT.NF, nob = SER.NOB;
    for (long e = 1; e <= (m + hb.count(1)) * hb.dataprop(1); ++e) hb.history.set(e, 0.0);

    // Inputs with a lead move forward by it.
    for (long r = block; r >= 1; --r)
        for (int k = 1; k <= SER.NSERIE; ++k) {
            const int s = FIN.ISHIFT(static_cast<std::size_t>(k));
            if (s > 0 && r + s <= XVAL_ROWS) xval(r + s, k) = xval(r, k);
        }

    for (int k = 1; k <= SER.NSERIE; ++k) {
        const long start = block * (k - 1);
        for (long i = 1; i <= m; ++i) {
            // The output as read: its observations from ZRAW, the retained
            // rows that follow them from the series table.
            double value = xval(i, k);
            if (k == SER.NSERIE && i <= nob) value = SER.ZRAW(static_cast<std::size_t>(nob * (k - 1) + i));
            hb.history.set(start + i, value);
            if (k == SER.NSERIE && i < hb.nfirst) hb.fitted.set(i, value);
        }
    }

    for (int k = 1; k < SER.NSERIE; ++k) {
        const int s = FIN.ISHIFT(static_cast<std::size_t>(k));
        if (s <= 0 || nf - s <= 0) continue;
        for (long j = 1; j <= nf - s; ++j)
            if (std::fabs(xval(nob + s + j, k) - 1.0) <= PULSE_TOLERANCE) {
                xval(nob + s + j, k) = 0.0;
                xval(nob + j, k) = 1.0;
            }
    }

    if (isOn(TRIG_NOAUX)) return;
    for (int k = 1; k <= SER.NSERIE; ++k)
        for (long i = 1; i <= nf; ++i) hb.history.set(block * (k - 1) + nob + i, xval(nob + i, k));
    writePeakReport(hb);
}

// FITTED.TXT holds a transformed output's fit in the model's metric; the
// caller gets it on the output's own scale, as it gets the forecasts.
void toOutputScale(double& fit, double& residual) {
    double values[2] = {fit, fit + residual};
    double companion = 0;
    int mode = 2;
    MSDATR(values, 2, MODTAB.XLAM(static_cast<std::size_t>(out())), companion, mode);
    if (mode == -1) return;  // no way back: the model's metric is all there is
    fit = values[0];
    residual = values[1] - values[0];
}

// Fitted values and residuals, from FITTED.TXT or from the final
// model's residual series. False when the fit is not handed back.
bool fitAndResiduals(HandBack& hb) {
    hb.setCount(6, SER.NOB + hb.retainedInFit);
    if (option(opt::INTERMITTENT) != 0 || hb.count(5) == 0 || isOn(TRIG_USEMOD)) {
        hb.setCount(5, 0);
        hb.setCount(6, 0);
        return false;
    }
    if (fileExists("QUBIX.ZMT")) return true;
    limitCount(hb, 5, hb.fitted);
    const bool fromFile = fileExists("FITTED.TXT") && io::open(LU_FITTED, "FITTED.TXT");
    const long n = hb.count(5), nob = SER.NOB;
    const int y = static_cast<int>(out());
    for (long i = 1; i <= n; ++i) {
        double& observed = xval(i, y);
        const double e = xval(i, RESIDUAL_COLUMN);
        if (fromFile) {
            if (i < hb.nfirst) {
                observed = hb.fitted(i);
            } else {
                std::string line;
                double fit = 0, residual = 0;
                if (!io::readLine(LU_FITTED, line) ||
                    fmt::listRead(line.substr(0, 80), {&fit, &residual}) != fmt::ReadStatus::Ok) {
                    hb.setCount(5, 0);
                    break;
                }
                toOutputScale(fit, residual);
                hb.fitted.set(i, fit);
                hb.residuals.set(i, residual);
                observed = fit + residual;
            }
        } else {
            hb.fitted.set(i, observed - e);
            hb.residuals.set(i, e);
            if (i < hb.nfirst || hb.sparse) hb.fitted.set(i, observed);
        }
        if (std::fabs(observed) > TINY_OBSERVATION && nob > 0) hb.relativeErrorSum += std::fabs(e / observed) / nob;
    }
    if (fromFile) io::close(LU_FITTED);
    if (isOn(TRIG_PALONEX) && !isOn(TRIG_POOL) && !isOn(TRIG_AGG)) writeResidualFile(hb);
    return true;
}

// Model lines, light-model lines, equation lines and adjusted values.
void modelAndEquationLines(HandBack& hb) {
    CutNote modelCut("MODEL LINES");
    CutNote equationCut("EQUATION LINES");
    const bool hadModel = fileExists("PASS2MOD.123");
    const std::vector<std::string> model = readLines("PASS2MOD.123", true, VX_MODEL_LINE_LEN, VX_MODEL_LINES, modelCut);
    for (std::size_t j = 0; j < model.size(); ++j) hb.modellines.set(static_cast<long>(j) + 1, model[j]);
    const long nmodel = static_cast<long>(model.size());
    hb.setCount(2, nmodel);
    if (hadModel && !isOn(TRIG_SAVEMOD) && ENT.IMODE != 0 && hb.storemf == 0) IRIDA("PASS2MOD.123");

    const std::vector<std::string> equation =
        readLines("EQUATION.TXT", true, VX_EQUATION_LINE_LEN, VX_EQUATION_LINES, equationCut);
    hb.setCount(3, static_cast<long>(equation.size()));

    const long nob = SER.NOB;
    const int y = static_cast<int>(out());
    if (nmodel != 0) {
        // Observed values stand in for any adjusted value MODIFIED.123 does not give.
        for (long i = 1; i <= nob; ++i) hb.adjusted.set(i, xval(i, y));
        if (fileExists("MODIFIED.123") && !fileExists("QUBIX.ZMT")) {
            int unit = 0;
            FIOGTU(unit);
            if (unit != 0) SESAME(unit, "MODIFIED.123");
            bool complete = io::isConnected(unit);
            for (long i = 1; complete && i <= nob; ++i) {
                double value = 0;
                complete = io::readList(unit, {&value}) == fmt::ReadStatus::Ok;
                if (complete) hb.adjusted.set(i, value);
            }
            for (long i = 1; !complete && i <= nob; ++i) hb.adjusted.set(i, xval(i, y));
            FILECL(unit, 0, 99999);
            hb.setCount(7, complete && option(22) == 0 ? nob : 0);
        }
    } else {
        for (long i = 1; i <= nob; ++i) hb.adjusted.set(i, NO_ADJUSTED_VALUE);
    }

    // The light model follows the model lines as far as the argument holds.
    if (fileExists("VELXLITE.VXL")) {
        const std::vector<std::string> lite =
            readLines("VELXLITE.VXL", false, VX_MODEL_LINE_LEN, VX_MODEL_LINES - nmodel, modelCut);
        for (std::size_t j = 0; j < lite.size(); ++j) hb.modellines.set(nmodel + static_cast<long>(j) + 1, lite[j]);
        hb.setCount(9, static_cast<long>(lite.size()));
        keepLightModel();
    }

    for (std::size_t j = 0; j < equation.size(); ++j) {
        std::string line = equation[j];
        line[VX_EQUATION_LINE_LEN - 1] = '\0';
        hb.equationlines.set(static_cast<long>(j) + 1, line);
    }
}

// Seconds from the start stamp to now, both read as times of day; a run
// that passed midnight counts the day it began.
double elapsedSeconds() {
    auto secondsOf = [](const std::string& stamp) {
        int h = 0, m = 0, s = 0;
        fmt::read("(15X,I2,1X,I2,1X,I2)", text::fixed(stamp, 26), {&h, &m, &s});
        return 3600 * h + 60 * m + s;
    };
    const int start = secondsOf(FSV.TSTART);
    int timeForm = 1;
    NOW1(timeForm);
    int elapsed = secondsOf(FSV.TSTAMP) - start;
    if (elapsed < 0) elapsed += 24 * 3600;
    return elapsed;
}

// The output series as fitted, the data properties, names and
// types as the engine used them, and the fit statistics.
void dataAsUsed(HandBack& hb) {
    const int y = static_cast<int>(out());
    if (FIN.INTDEM != 1)
        for (long i = 1; i <= SER.NOB; ++i) xval(i, y) = hb.residuals(i) + hb.fitted(i);
    if (IRETC != RC_OK) return;
    if (option(opt::INTERMITTENT) != 0) {
        COPY("FAST.SPA", "FAST.DAT");
    } else {
        hb.dataprop.set(1, static_cast<std::int16_t>(SER.NSERIE));
        for (int k = 1; k <= SER.NSERIE; ++k) {
            hb.dataname.set(k, handedBackName(SER.SERNAM(static_cast<std::size_t>(k))));
            hb.datatype.set(k, static_cast<std::int16_t>(SER.ITYP(static_cast<std::size_t>(k))));
        }
    }
    hb.dataprop.set(2, static_cast<std::int16_t>(SER.NPER));
    hb.dataprop.set(3, static_cast<std::int16_t>(SER.IYEAR0));
    hb.dataprop.set(4, static_cast<std::int16_t>(SER.IPER0));
    if (FIN.INTDEM == 1) {
        hb.setCount(6, 0);
        hb.setCount(7, 0);
    }
    hb.dataprop.set(5, static_cast<std::int16_t>(FIN.INTDEM == 1 ? ENT.NF + FIN.NOBSAV : hb.count(5) + hb.count(1)));
    hb.statistics.set(4, hb.relativeErrorSum);
    if (option(opt::ESTIMATION) != 1) return;
    hb.statistics.set(1, FIN.RSQEQ);
    hb.statistics.set(2, std::sqrt(std::max(0.0, FIN.residualMeanSquare)));
    hb.statistics.set(3, std::sqrt(std::max(0.0, FIN.pooledVariance)));
    hb.statistics.set(6, elapsedSeconds());
    double sum = 0;
    for (int i = 1; i <= ENT.NF; ++i) sum += hb.forecasts(i);
    hb.statistics.set(5, rolling() ? 0.0 : sum);
}

// How many values of argument 13 the caller reads.
void forecastCount(HandBack& hb) {
    const int nf = ENT.NF, iwnu = WDS.IWNU, isnu = WDS.ISNU;
    const bool intermittent = FIN.INTDEM == 1;
    const bool noRetainedFit = hb.retainedInFit == 0;
    long count = intermittent ? nf : 3L * nf;
    if (noRetainedFit && isnu != 0) count = nf;
    if (!intermittent && noRetainedFit && ((iwnu == isnu && isnu == nf) || (iwnu == 0 && isnu == nf))) count = 3L * nf;
    if (nf + isnu == iwnu) count = 3L * nf;
    // Sparse data are forecast without limits (their table's limit columns
    // are blank): the caller reads the forecasts alone, not limits of 0.
    if (hb.sparse) count = nf;
    hb.setCount(8, count);
    if (option(22) != 0) hb.setCount(7, 0);
    if (intermittent) {
        hb.setCount(5, FIN.NOBSAV);
        hb.dataprop.set(5, static_cast<std::int16_t>(nf + FIN.NOBSAV));
        IRIDA("EQUATION.TXT");
    }
}

// The last corrections of the fit and forecasts, the model's
// statistics, and the dump of it all.
void finishResults(HandBack& hb) {
    const long nfit = hb.count(5), nob = SER.NOB;
    const bool positive = option(opt::POSITIVE_FORECASTS) == 1;
    const int y = static_cast<int>(out());
    if (hb.count(7) != 0) {
        for (long i = 1; positive && i <= nfit; ++i) {
            if (i <= nob && hb.adjusted(i) < 0) hb.adjusted.set(i, 0.0);
            if (hb.fitted(i) < 0) hb.fitted.set(i, 0.0);
        }
    } else {
        for (long i = 1; i <= nfit; ++i) {
            xval(i, y) = hb.fitted(i);
            if (positive && !isOn(TRIG_PALONEX) && hb.fitted(i) < 0) hb.fitted.set(i, 0.0);
        }
    }
    if (rolling()) {
        hb.setCount(8, 0);
        for (long i = 1; i <= 3L * ENT.NF; ++i) hb.forecasts.set(i, 0.0);
    }
    if (hb.sparse)
        for (long i = 1; i <= nob; ++i) hb.residuals.set(i, 0.0);
    hb.statistics.set(9, FIN.residualSumOfSquares);
    hb.statistics.set(10, FIN.residualDF < 1 ? 0.0 : FIN.residualDF);
    hb.statistics.set(11, MODTAB.NPMOD);
    hb.statistics.set(12, FIN.countWord);
    dumpResults(hb);
}

// The counts of runs that had no observations or forecast by
// intermittent demand, and of rolling-horizon steps.
void finalCounts(HandBack& hb) {
    if (hb.nobWasZero) {
        const long nob = SER.NOB;
        const long counts[8] = {ENT.NF, 0, 0, 0, nob, nob, 0, 0};
        for (int i = 1; i <= 8; ++i) hb.setCount(i, counts[i - 1]);
        hb.dataprop.set(1, 1);
        hb.dataprop.set(5, static_cast<std::int16_t>(ENT.NF + nob));
    }
    if (FIN.INTDEM == 1) {
        hb.setCount(6, 0);
        hb.setCount(5, SER.NOB);
        hb.setCount(7, 0);
    }
    if (rolling())
        for (int i : {1, 5, 6, 7, 8}) hb.setCount(i, 0);
}

// A pulse in the returned history of an input with a lead moves
// forward by the lead. A pulse the lead would carry past its series' block
// stays where it is: the next block belongs to another series.
void pulseLeads(HandBack& hb) {
    const long block = hb.block();
    for (int k = 1; k <= SER.NSERIE; ++k) {
        const int s = FIN.ISHIFT(static_cast<std::size_t>(k));
        if (s <= 0) continue;
        const long start = block * (k - 1);
        for (long p = block; p >= 1; --p) {
            if (p + s > block || std::fabs(hb.history(start + p) - 1.0) > PULSE_TOLERANCE) continue;
            hb.history.set(start + p, 0.0);
            hb.history.set(start + p + s, 1.0);
            dumpPulseMove(k, block, start + p, start + p + s);
        }
    }
}

// The last corrections of the counts.
void lastCorrections(HandBack& hb) {
    if (FIN.INTDEM == 1) hb.dataprop.set(5, static_cast<std::int16_t>(ENT.NF + SER.NOB));
    if (option(opt::ESTIMATION) == 1) hb.statistics.set(1, FIN.RSQEQ);
    if (hb.count(5) <= 1) hb.setCount(5, 0);
    if (ENT.IMODE > 3) IRIDA("ACF.TXT");
    // No count sends the caller past its own array.
    limitCount(hb, 5, hb.fitted);
    limitCount(hb, 6, hb.residuals);
    limitCount(hb, 7, hb.adjusted);
}

// Argument 17: five values per intervention of the list INTEV writes; the
// adjusted values are then handed back for every observation.
void interventionValues(HandBack& hb) {
    const std::vector<InterventionValues> list = INTEV(2);
    if (list.empty()) return;
    long i = 0;
    for (const InterventionValues& v : list)
        for (const double x : {v.kind, v.period, v.year, v.yearPeriod, v.coef}) hb.xinterv.set(++i, x);
    hb.setCount(4, static_cast<int>(std::min(i, hb.xinterv.capacity())));
    hb.setCount(7, SER.NOB);
    limitCount(hb, 7, hb.adjusted);
}

}  // namespace

double negligibleAtOutputScale(double bound) {
    const long nob = std::clamp(SER.NOB, 0, MAX_OBS);
    const long first = static_cast<long>(std::clamp(SER.NSERIE, 1, MAX_SERIES) - 1) * nob;
    double level = 0;
    for (long i = first + 1; i <= first + nob; ++i)
        level = std::max(level, std::fabs(SER.ZRAW(static_cast<std::size_t>(i))));
    return level > 0 ? bound * std::min(1.0, level) : bound;
}

double tinyForecast() { return negligibleAtOutputScale(TINY_FORECAST); }

ArgumentCapacity argumentCapacity(const std::int16_t* dataPropertiesAsHandedIn) {
    const long observations = dataPropertiesAsHandedIn[4];
    const long retained = dataPropertiesAsHandedIn[6];
    return {vx_history_capacity(observations, retained), vx_fit_capacity(observations, retained),
            vx_adjusted_capacity(observations)};
}

void PARAMOUT(int ndrop, const EntryArgs& args, const ArgumentCapacity& capacity, int storemf, int mode) {
    Routine routine(fmt::write("(A5,I3)", {"PARAM", mode}));
    // The forecasts and their two limit blocks must fit argument 13.
    if (ENT.NF > VX_MAX_FORECASTS) {
        logLine(" THE FORECASTS DO NOT FIT THE CALLER'S ARRAYS: NOTHING HANDED BACK");
        IRETC = RC_MAX_FORECASTS;
        return;
    }
    if (ENT.NF < 0) setForecastCount(0);
    HandBack hb = makeHandBack(args, capacity);
    hb.ndrop = ndrop;
    hb.storemf = storemf;
    hb.mode = mode;
    hb.ifirst = std::max(OPT.IFIRST, 1);
    hb.year0 = SER.IYEAR0;
    hb.per0 = SER.IPER0;

    // The problem set's side files first; the dump follows every step.
    writeOptimizeDat();
    deleteProblemSetFiles();
    IRIDA("SIPLIM.DPR");
    openParamoutDump(mode);

    startCounts(hb);
    setSwitches(hb);
    resetResults(hb);
    // An unreadable forecast file leaves nothing further to hand back.
    if (!readForecasts(hb)) {
        closeParamoutDump();
        return;
    }
    sparseOutput(hb);

    copyFinalModel();
    deleteModelScratch();
    // History, fit and model lines only for a model that was estimated.
    if (IRETC == RC_OK && option(opt::ESTIMATION) == 1) {
        countRules(hb);
        if (hb.ifirst != 1) PRTS22(hb.ifirst, SER.IYEAR0, SER.IPER0, SER.NPER, hb.year0, hb.per0);
        rewriteHistory(hb);
        if (fitAndResiduals(hb)) modelAndEquationLines(hb);
    } else if (IRETC == RC_OK) {
        hb.setCount(5, 0);
        hb.setCount(6, 0);
    }

    dataAsUsed(hb);
    // Counts and corrections that settle what the caller reads.
    if (IRETC == RC_OK) {
        forecastCount(hb);
        finishResults(hb);
        finalCounts(hb);
        pulseLeads(hb);
    }
    lastCorrections(hb);

    writeHistfore(hb);
    interventionValues(hb);
    if (hb.sparse) hb.setCount(4, 0);
    dumpClosing(hb);
    closeParamoutDump();
    cleanUpAfterHandBack(hb);
    if (!fileExists("QUBIX.ZMT")) {
        SAVERSQ(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), hb.statistics(1));
        THREECSV();
    }
}

}  // namespace tamberly
