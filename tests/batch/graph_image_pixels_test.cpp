// The nine images of a fixed run, pixel for pixel as they were drawn when
// the fixture was made: a faster drawing must not move a single pixel.
#include <QApplication>
#include <QCryptographicHash>
#include <QFontInfo>
#include <map>

#include "batch/run/make_graphs.h"
#include "bench/airline_images_run.h"
#include "tests/batch/batch_test.h"

namespace vxtest {
namespace {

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
    modMakeGraphs::setLastRun(vxbench::airlineImagesRun(appFolder() + QLatin1Char('/')));
    ASSERT_TRUE(modMakeGraphs::makeAllGraphs(QStringLiteral("AIRLINE")));
    QString now;
    for (const modMakeGraphs::GraphKind& kind : modMakeGraphs::graphKinds()) {
        const QString suffix = QLatin1String(kind.suffix);
        ASSERT_TRUE(exists(QStringLiteral("AIRLINE") + suffix)) << kind.suffix;
        const QString hash = pixelHash(belowImageTitle(read(QStringLiteral("AIRLINE") + suffix)));
        now += suffix + QLatin1Char(' ') + hash + QLatin1Char('\n');
        EXPECT_EQ(hash.toStdString(), before.hashes.count(suffix) ? before.hashes.at(suffix).toStdString() : std::string())
            << kind.suffix;
    }
    if (HasFailure()) ADD_FAILURE() << "drawn now:\n" << now.toStdString();
}

}  // namespace
}  // namespace vxtest
