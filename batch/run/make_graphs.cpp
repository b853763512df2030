#include "batch/run/make_graphs.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "batch/messages.h"
#include "batch/run/graph_labels.h"
#include "batch/run/image_texts.h"
#include "batch/run/jpeg_bytes.h"
#include "common/forecast/start_up_fits.h"
#include "common/foundation/whole_file.h"
#include "common/import/bulk_import_files.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/runtime_error.h"

namespace modMakeGraphs {

// One image of a job: its builder's controls, flags and messages.
struct GraphJob::Drawing {
    std::shared_ptr<const LastRun> run;
    QString seriesName;
    std::vector<std::unique_ptr<GraphControl>> controls;
    std::size_t used = 0;
    std::array<std::optional<int16_t>, std::tuple_size_v<decltype(TreeShown::graph)>> flags;
    QStringList messages;
    bool lost = false;  // an image could not be written
};

namespace {

// The job whose images this thread draws; none on the window thread.
thread_local GraphJob::Drawing* t_drawing = nullptr;

// The size the images are drawn at.
constexpr int kWidth = 800, kHeight = 500;
// The run time's error that a builder passes over without a word.
constexpr int kSilentError = 32755;

LastRun& windowRun() {
    static LastRun run;
    return run;
}

const LastRun& last() { return t_drawing ? *t_drawing->run : windowRun(); }

// A graph control to fill: the job's next, or `own` made here.
GraphControl& control(std::optional<GraphControl>& own) {
    if (!t_drawing) return own.emplace();
    if (t_drawing->used == t_drawing->controls.size())
        throw forms::RuntimeError(forms::ERR_INVALID_CALL, QStringLiteral("The graph has no control left to draw in"));
    return *t_drawing->controls[t_drawing->used++];
}

void setFlag(int node, int16_t value) {
    if (t_drawing) t_drawing->flags[static_cast<std::size_t>(node)] = value;
    else batchData().bTreeShown.graph[static_cast<std::size_t>(node)] = value;
}

void tell(const QString& text) {
    if (t_drawing) t_drawing->messages << text;
    else tellUser(text);
}

// An image of the window thread's builders could not be written.
bool& windowImageLost() {
    static bool lost = false;
    return lost;
}

void imageLost() {
    if (t_drawing) t_drawing->lost = true;
    else windowImageLost() = true;
}

int16_t count(int n) {
    const auto& p = last().modelP;
    return n >= 1 && static_cast<std::size_t>(n) <= p.size() ? p[static_cast<std::size_t>(n - 1)] : int16_t{0};
}

int forecastCount() { return count(1); }
bool hasForecasts() {
    const int nf = forecastCount();
    return nf > 0 && (count(8) == nf || count(8) == 3 * nf) && last().forecasts.size() >= static_cast<std::size_t>(nf);
}
bool hasLimits() {
    const int nf = forecastCount();
    return count(8) == 3 * nf && last().forecasts.size() >= static_cast<std::size_t>(3 * nf) &&
           !batchData().prefs.bPrefNoLimits;
}

// One line of a graph: its values from point `first` on.
struct Line {
    std::vector<double> values;
    int first = 1;
    QString legend;
    int colour = 1;
    bool dashed = false;
    // The line goes on from the last point of this line before its own first (0: none).
    int joinedTo = 0;
};

// The first `n` values of `v` (all of them when it holds fewer): the run
// hands back its fitted values, residuals and adjusted values from the
// start of its arrays.
std::vector<double> head(const std::vector<double>& v, int n) {
    const std::size_t k = std::min(v.size(), static_cast<std::size_t>(std::max(0, n)));
    return {v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k)};
}

std::vector<double> slice(const std::vector<double>& v, int from, int n) {
    if (from < 0 || n <= 0 || v.size() < static_cast<std::size_t>(from + n)) return {};
    return {v.begin() + from, v.begin() + from + n};
}

int observations() { return static_cast<int>(last().actuals.size()); }
// Each covers the last observations; never more of them than the series has.
// The last observation that is a start-up value of the differencing: the
// engine hands those back as their own fit, so they show no fit and no
// residual. 0 when there are none.
int lastStartUpObservation() {
    const int nob = observations();
    const std::vector<double> fit = head(last().fitted, std::min(count(5), int16_t(nob)));
    const int first = nob - static_cast<int>(fit.size());  // observations before the first fitted one
    const std::size_t n = startUpFits(fit, std::span<const double>(last().actuals).subspan(static_cast<std::size_t>(first)));
    return n == 0 ? 0 : first + static_cast<int>(n);
}

// The last `k` values of the run's `values` (over the last observations),
// start-up values left out.
std::vector<double> overLastObservations(const std::vector<double>& values, int16_t k) {
    const int nob = observations();
    std::vector<double> v = head(values, std::min(k, int16_t(nob)));
    const int first = nob - static_cast<int>(v.size()) + 1;
    const int startUp = lastStartUpObservation();
    for (int obs = first; obs <= startUp; ++obs) v[static_cast<std::size_t>(obs - first)] = std::nan("");
    return v;
}

std::vector<double> fittedValues() { return overLastObservations(last().fitted, count(5)); }
std::vector<double> residualValues() { return overLastObservations(last().residuals, count(6)); }
std::vector<double> adjustedValues() { return head(last().adjusted, std::min(count(7), int16_t(observations()))); }

bool missing(double v) { return std::abs(v - bulkimport::kMissingValue) < 1e-9 || !std::isfinite(v); }

Line actualLine(int first) { return {last().actuals, first, QStringLiteral("Actual"), 1, false}; }

// The forecasts from point `first` on, with their limits as two more lines;
// all go on from the last point of line `joinedTo` before them, the history
// (0: the forecasts alone).
std::vector<Line> forecastLines(int first, int joinedTo) {
    const LastRun& r = last();
    const int nf = forecastCount();
    std::vector<Line> lines{{slice(r.forecasts, 0, nf), first, QStringLiteral("Forecast"), 3, false, joinedTo}};
    if (hasLimits()) {
        lines.push_back({slice(r.forecasts, nf, nf), first, QStringLiteral("Lower"), 4, true, joinedTo});
        lines.push_back({slice(r.forecasts, 2 * nf, nf), first, QStringLiteral("Upper"), 4, true, joinedTo});
    }
    return lines;
}

// Fills `graph` with `lines` over `points` points, whose first is
// observation `firstObservation`, labelled as graph_labels.h says; false when
// every value is missing.
bool fill(GraphControl& graph, int firstObservation, int points, const std::vector<Line>& lines) {
    graph.resetAll();
    graph.setNumSets(static_cast<int>(lines.size()));
    graph.setNumPoints(points);
    double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
    for (std::size_t s = 0; s < lines.size(); ++s) {
        const Line& line = lines[s];
        graph.setThisSet(static_cast<int>(s) + 1);
        graph.setLegendText(line.legend);
        graph.setColorData(line.colour);
        graph.setDashed(line.dashed);
        graph.setJoinedTo(line.joinedTo);
        for (int p = 1; p <= points; ++p) {
            graph.setThisPoint(p);
            const int k = p - line.first;
            if (k < 0 || k >= static_cast<int>(line.values.size()) || missing(line.values[static_cast<std::size_t>(k)])) {
                graph.setNoData();
                continue;
            }
            const double v = line.values[static_cast<std::size_t>(k)];
            graph.setGraphData(v);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    if (low > high) return false;  // nothing but missing values
    // The limits, dashed, lower first: the band lies between them.
    std::vector<int> limits;
    for (std::size_t s = 0; s < lines.size(); ++s)
        if (lines[s].dashed) limits.push_back(static_cast<int>(s) + 1);
    if (limits.size() == 2) graph.setBand(limits[1], limits[0]);
    labelPoints(graph, last(), firstObservation, points);
    graph.setYRange(high, low);
    graph.setXRange(points, 1);
    return true;
}

// Encoded in memory and written whole: a full disk leaves no cut image.
void writeImage(const QImage& image, const QString& seriesName, const char* suffix) {
    const QString path = last().outputFolder + seriesName + QLatin1String(suffix);
    QByteArray bytes;
    QString error;
    if (!jpegBytes(image, 92, bytes) || !writeWholeFile(path, bytes, Durability::Unforced, error)) {
        imageLost();
        throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS, QStringLiteral("Path/File access error"), path);
    }
}

// Draws `lines` and writes the image; with `lower` lines, those go into a
// panel of their own under the first, on their own value axis over the same
// points. False when nothing was written.
bool drawAndWrite(const QString& seriesName, const char* suffix, int firstObservation, int points, std::vector<Line> lines,
                  std::vector<Line> lower = {}) {
    if (points < 1) return false;
    // The kind's own titles and legend entries, in the order the lines are drawn.
    const ImageTexts texts =
        imageTexts(suffix, seriesName, last(), firstObservation, firstObservation + points - 1, hasLimits(), QDateTime::currentDateTime());
    qsizetype entry = 0;
    for (std::vector<Line>* group : {&lines, &lower})
        for (Line& line : *group)
            if (entry < texts.legend.size()) line.legend = texts.legend[entry++];
    std::optional<GraphControl> ownUpper, ownUnder;
    GraphControl& upper = control(ownUpper);
    if (!fill(upper, firstObservation, points, lines)) return false;
    upper.setGraphTitle(texts.title);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    GraphControl* under = lower.empty() ? nullptr : &control(ownUnder);
    (under ? *under : upper).setBottomTitle(texts.axis);
    if (under && fill(*under, firstObservation, points, lower)) {
        const int split = kHeight * 3 / 5;
        upper.draw(painter, QRect(0, 0, kWidth, split));
        under->draw(painter, QRect(0, split, kWidth, kHeight - split));
    } else {
        upper.draw(painter, image.rect());
    }
    painter.end();
    writeImage(image, seriesName, suffix);
    return true;
}

enum class WhenEmpty { FlagOff, FlagKept };

// One builder: skips on the preferences (the flag as `onSkip` says) or when
// the run returned nothing it needs (as `onMissing` says), else draws.
// A drawing failure is told (never error 32755) and leaves the flag alone.
template <typename Draw>
void build(const QString& name, int node, bool ownPreference, bool needsMet, WhenEmpty onSkip, WhenEmpty onMissing, Draw draw) {
    const QString seriesName = name.trimmed();
    if (batchData().prefs.bPrefSelGraphs && !ownPreference) {
        if (onSkip == WhenEmpty::FlagOff) setFlag(node, 0);
        return;
    }
    try {
        if (needsMet && draw(seriesName))
            setFlag(node, -1);
        else if (onMissing == WhenEmpty::FlagOff)
            setFlag(node, 0);
    } catch (const forms::RuntimeError& error) {
        if (error.number() != kSilentError)
            tell(QStringLiteral("Error #") + QString::number(error.number()) + QStringLiteral(": ") + error.description());
    }
}

const GraphKind& kind(int call) { return graphKinds()[static_cast<std::size_t>(call - 1)]; }

}  // namespace

void setLastRun(LastRun run) { windowRun() = std::move(run); }

const std::vector<GraphKind>& graphKinds() {
    static const std::vector<GraphKind> kinds = {
        {"act.jpg", 9, "Actuals"},
        {"fore.jpg", 8, "Forecasts"},
        {"actfit.jpg", 1, "Actuals/Fit"},
        {"actfore.jpg", 2, "Actuals/Forecasts"},
        {"fitfore.jpg", 3, "Fitted/Forecasts"},
        {"actfitfore.jpg", 4, "Actuals/Fitted/Forecasts"},
        {"actcleanse.jpg", 5, "Actuals/Cleansed"},
        {"res.jpg", 6, "Residuals"},
        {"actres.jpg", 7, "Actuals/Residuals"},
    };
    return kinds;
}

void Make_Act_Graph(const QString& seriesName) {
    const GraphKind& k = kind(1);
    build(seriesName, k.node, batchData().prefs.bPrefAct, true, WhenEmpty::FlagOff, WhenEmpty::FlagOff, [&](const QString& name) {
        return drawAndWrite(name, k.suffix, 1, observations(), {actualLine(1)});
    });
}

void Make_Fore_Graph(const QString& seriesName) {
    const GraphKind& k = kind(2);
    build(seriesName, k.node, batchData().prefs.bPrefFore, hasForecasts(), WhenEmpty::FlagOff, WhenEmpty::FlagOff, [&](const QString& name) {
        return drawAndWrite(name, k.suffix, observations() + 1, forecastCount(), forecastLines(1, 0));
    });
}

void Make_ActFit_Graph(const QString& seriesName) {
    const GraphKind& k = kind(3);
    build(seriesName, k.node, batchData().prefs.bPrefActFit, count(5) >= 1, WhenEmpty::FlagKept, WhenEmpty::FlagKept, [&](const QString& name) {
        const std::vector<double> fit = fittedValues();
        const int nob = observations();
        return drawAndWrite(name, k.suffix, 1, nob,
                            {actualLine(1), {fit, nob - static_cast<int>(fit.size()) + 1, QStringLiteral("Fitted"), 2, false}});
    });
}

void Make_ActFore_Graph(const QString& seriesName) {
    const GraphKind& k = kind(4);
    build(seriesName, k.node, batchData().prefs.bPrefActFore, hasForecasts(), WhenEmpty::FlagOff, WhenEmpty::FlagOff, [&](const QString& name) {
        const int nob = observations();
        std::vector<Line> lines{actualLine(1)};
        for (Line& l : forecastLines(nob + 1, 1)) lines.push_back(std::move(l));
        return drawAndWrite(name, k.suffix, 1, nob + forecastCount(), lines);
    });
}

void Make_FitFore_Graph(const QString& seriesName) {
    const GraphKind& k = kind(5);
    build(seriesName, k.node, batchData().prefs.bPrefFitFore, hasForecasts() && count(5) >= 1, WhenEmpty::FlagOff, WhenEmpty::FlagOff,
          [&](const QString& name) {
              const std::vector<double> fit = fittedValues();
              const int f = static_cast<int>(fit.size());
              std::vector<Line> lines{{fit, 1, QStringLiteral("Fitted"), 2, false}};
              for (Line& l : forecastLines(f + 1, 1)) lines.push_back(std::move(l));
              return drawAndWrite(name, k.suffix, observations() - f + 1, f + forecastCount(), lines);
          });
}

void Make_ActFitFore_Graph(const QString& seriesName) {
    const GraphKind& k = kind(6);
    // Without forecasts the flag goes off; without fitted values it stays.
    build(seriesName, k.node, batchData().prefs.bPrefActFitFore, hasForecasts() && count(5) >= 1, WhenEmpty::FlagOff,
          hasForecasts() ? WhenEmpty::FlagKept : WhenEmpty::FlagOff,
          [&](const QString& name) {
              const std::vector<double> fit = fittedValues();
              const int nob = observations();
              std::vector<Line> lines{actualLine(1), {fit, nob - static_cast<int>(fit.size()) + 1, QStringLiteral("Fitted"), 2, false}};
              for (Line& l : forecastLines(nob + 1, 1)) lines.push_back(std::move(l));
              return drawAndWrite(name, k.suffix, 1, nob + forecastCount(), lines);
          });
}

void Make_ActCleanse_Graph(const QString& seriesName) {
    const GraphKind& k = kind(7);
    build(seriesName, k.node, batchData().prefs.bPrefActClen, count(7) >= 1 && !last().adjusted.empty(), WhenEmpty::FlagOff, WhenEmpty::FlagOff,
          [&](const QString& name) {
              const std::vector<double> adjusted = adjustedValues();
              const int nob = observations();
              return drawAndWrite(name, k.suffix, 1, nob,
                                  {actualLine(1), {adjusted, nob - static_cast<int>(adjusted.size()) + 1,
                                                   QStringLiteral("Cleansed"), 2, false}});
          });
}

void Make_Res_Graph(const QString& seriesName) {
    const GraphKind& k = kind(8);
    build(seriesName, k.node, batchData().prefs.bPrefRes, count(6) >= 1, WhenEmpty::FlagOff, WhenEmpty::FlagOff, [&](const QString& name) {
        const std::vector<double> res = residualValues();
        const int r = static_cast<int>(res.size());
        return drawAndWrite(name, k.suffix, observations() - r + 1, r,
                            {{res, 1, QStringLiteral("Residual"), 2, false}});
    });
}

void Make_ActRes_Graph(const QString& seriesName) {
    const GraphKind& k = kind(9);
    build(seriesName, k.node, batchData().prefs.bPrefActRes, count(6) >= 1, WhenEmpty::FlagOff, WhenEmpty::FlagOff, [&](const QString& name) {
        const std::vector<double> res = residualValues();
        const int nob = observations();
        // The residuals lie around zero, far below the actuals: they get their own axis.
        return drawAndWrite(name, k.suffix, 1, nob, {actualLine(1)},
                            {{res, nob - static_cast<int>(res.size()) + 1, QStringLiteral("Residual"), 2, false}});
    });
}

namespace {

using Builder = void (*)(const QString&);
// The builders in the order a run calls them.
constexpr std::array<Builder, GraphJob::kImages> kBuilders = {
    Make_Act_Graph,     Make_Fore_Graph,       Make_ActFit_Graph,     Make_ActFore_Graph, Make_FitFore_Graph,
    Make_ActFitFore_Graph, Make_ActCleanse_Graph, Make_Res_Graph, Make_ActRes_Graph};
// The controls each builder draws in: the last one puts a panel under its graph.
constexpr std::array<std::size_t, GraphJob::kImages> kControls = {1, 1, 1, 1, 1, 1, 1, 1, 2};

}  // namespace

GraphJob::GraphJob(LastRun run, QString seriesName, SpareControls& spare) {
    const auto shared = std::make_shared<const LastRun>(std::move(run));
    for (std::size_t image = 0; image < kImages; ++image) {
        auto drawing = std::make_unique<Drawing>();
        drawing->run = shared;
        drawing->seriesName = seriesName;
        for (std::size_t k = 0; k < kControls[image]; ++k) {
            if (!spare.empty()) {
                drawing->controls.push_back(std::move(spare.back()));
                spare.pop_back();
                continue;
            }
            auto& graph = drawing->controls.emplace_back(std::make_unique<GraphControl>());
            // Polished now, so that nothing of the window thread changes it while another thread draws.
            graph->ensurePolished();
        }
        drawings_.push_back(std::move(drawing));
    }
}

GraphJob::~GraphJob() = default;

void GraphJob::draw(std::size_t image) {
    t_drawing = drawings_.at(image).get();
    kBuilders[image](t_drawing->seriesName);
    t_drawing = nullptr;
}

bool GraphJob::settle() {
    bool written = true;
    for (const auto& drawing : drawings_) {
        for (std::size_t node = 0; node < drawing->flags.size(); ++node)
            if (drawing->flags[node]) batchData().bTreeShown.graph[node] = *drawing->flags[node];
        for (const QString& text : drawing->messages) tellUser(text);
        written = written && !drawing->lost;
    }
    return written;
}

void GraphJob::handBack(SpareControls& spare) {
    for (const auto& drawing : drawings_)
        for (auto& graph : drawing->controls) spare.push_back(std::move(graph));
}

bool makeAllGraphs(const QString& seriesName) {
    std::array<bool, GraphJob::kImages> all{};
    all.fill(true);
    return makeGraphs(seriesName, all);
}

bool makeGraphs(const QString& seriesName, const std::array<bool, GraphJob::kImages>& chosen) {
    windowImageLost() = false;
    for (std::size_t k = 0; k < kBuilders.size(); ++k)
        if (chosen[k]) kBuilders[k](seriesName);
    return !windowImageLost();
}

QString imagesLostNotice() { return QStringLiteral("The graph images could not all be written; the trace log tells which."); }

}  // namespace modMakeGraphs
