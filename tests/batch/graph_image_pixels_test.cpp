// The nine images of a fixed run, pixel for pixel as they were drawn when
// the fixture was made: a faster drawing must not move a single pixel.
#include <QApplication>
#include <QCryptographicHash>
#include <QFontInfo>
#include <cmath>
#include <map>

#include "batch/run/make_graphs.h"
#include "tests/batch/batch_test.h"

namespace vxtest {
namespace {

// An airline-like monthly series of 144 observations with its fit,
// residuals, cleansed values and 24 forecasts with their limits.
modMakeGraphs::LastRun airline(const QString& folder) {
    modMakeGraphs::LastRun run;
    run.outputFolder = folder;
    run.seasonality = 12;
    run.beginYear = 1949;
    run.beginPeriod = 1;
    constexpr int kObservations = 144, kFitted = 131, kForecasts = 24;
    for (int t = 0; t < kObservations; ++t) run.actuals.push_back(std::exp(4.8 + 0.01 * t + 0.15 * std::sin(2 * M_PI * t / 12)));
    for (int t = kObservations - kFitted; t < kObservations; ++t) {
        run.fitted.push_back(run.actuals[static_cast<std::size_t>(t)] * (1 + 0.02 * std::cos(t)));
        run.residuals.push_back(run.actuals[static_cast<std::size_t>(t)] - run.fitted.back());
    }
    run.adjusted = run.actuals;
    for (int block = 0; block < 3; ++block)
        for (int k = 1; k <= kForecasts; ++k)
            run.forecasts.push_back(std::exp(4.8 + 0.01 * (kObservations + k)) * (1 + (block == 0 ? 0 : block == 1 ? -0.01 : 0.01) * k));
    run.modelP.assign(20, 0);
    run.modelP[0] = kForecasts;
    run.modelP[4] = kFitted;
    run.modelP[5] = kFitted;
    run.modelP[6] = kObservations;
    run.modelP[7] = 3 * kForecasts;
    return run;
}

QString pixelHash(const QImage& image) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
    return QString::fromLatin1(hash.result().toHex());
}

// The font the pictures' texts were drawn in, as the fixture's first line names it.
QString fontLine() {
    const QFontInfo font(QApplication::font());
    return QStringLiteral("font %1 %2").arg(font.family()).arg(font.pixelSize());
}

// The fixture: the font line, then a line "suffix hash" an image.
struct Recorded {
    QString font;
    std::map<QString, QString> hashes;
};

Recorded recorded() {
    Recorded r;
    for (const std::string& line : readLines(fixture("graphs/nine_images.txt"))) {
        const QString text = QString::fromStdString(line);
        if (text.startsWith(QLatin1Char('#')) || text.isEmpty()) continue;
        if (text.startsWith(QLatin1String("font "))) {
            r.font = text;
            continue;
        }
        const QStringList parts = text.split(QLatin1Char(' '));
        if (parts.size() == 2) r.hashes[parts[0]] = parts[1];
    }
    return r;
}

class GraphImagePixels : public BatchTest {};

// Below the titles, which say when they were drawn; the pixels are those
// the images' bytes decode to.
TEST_F(GraphImagePixels, TheNineImagesOfAFixedRunAreThoseRecorded) {
    const Recorded before = recorded();
    ASSERT_FALSE(before.font.isEmpty());
    if (before.font != fontLine())
        GTEST_SKIP() << "the fixture was drawn in \"" << before.font.toStdString() << "\", this machine draws in \""
                     << fontLine().toStdString() << "\"";
    modMakeGraphs::setLastRun(airline(appFolder() + QLatin1Char('/')));
    ASSERT_TRUE(modMakeGraphs::makeAllGraphs(QStringLiteral("AIRLINE")));
    QString now;
    for (const modMakeGraphs::GraphKind& kind : modMakeGraphs::graphKinds()) {
        const QString suffix = QLatin1String(kind.suffix);
        ASSERT_TRUE(exists(QStringLiteral("AIRLINE") + suffix)) << kind.suffix;
        const QString hash = pixelHash(belowImageTitle(read(QStringLiteral("AIRLINE") + suffix)));
        now += suffix + QLatin1Char(' ') + hash + QLatin1Char('\n');
        EXPECT_EQ(hash, before.hashes.count(suffix) ? before.hashes.at(suffix) : QString()) << kind.suffix;
    }
    if (HasFailure()) ADD_FAILURE() << "drawn now:\n" << now.toStdString();
}

}  // namespace
}  // namespace vxtest
