// The series generator over a project of 200 monthly problem sets (120
// observations, two inputs): a level, business days and three holidays
// added to each file, read and rewritten in place.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "batch/generator/generate_series.h"

namespace {

// The fourth and eighth header lines, 3 and 120, are the same counts as the two loops below;
// change them together.
QByteArray problemSet() {
    QByteArray t = "0\r\n0\r\n0\r\n3\r\n12\r\n1995\r\n1\r\n120\r\n0\r\n0\r\n12\r\nPRICE\r\nPROMO\r\nSALES\r\n0\r\n0\r\n0\r\n";
    // Values go out one whole series after another, one a line. For s = 1 and i = 13 the value is
    // 100 + 10 + 4.81 + 1.25 = 116.06.
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 120; ++i) t += QByteArray::number(100.0 + s * 10 + i * 0.37 + (i % 12) * 1.25) + "\r\n";
    return t;
}

QByteArray selections() {
    const char* fields[] = {"0", "0", "0", "5", "12", "1995", "1", "2000", "1", "2002", "6", "", "", "", "", "", "", "", "", "",
                            "", "", ""};
    QByteArray t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><BP_Variables><!--batch variables required for batch processing-->";
    // Element numbers run one ahead of the array index: fields[3], "5", becomes E4. The bound 23
    // must stay equal to the length of the array, or the loop reads past its end.
    for (int p = 0; p < 23; ++p) t += "<E" + QByteArray::number(p + 1) + ">" + fields[p] + "</E" + QByteArray::number(p + 1) + ">";
    t += "<Holidays><Holiday1>M_CHRISTMAS</Holiday1><Holiday2>M_JULY4TH</Holiday2><Holiday3>M_THANKSGIVING</Holiday3>";
    // Three holidays are named, and the other 15 of the 18 elements are written empty.
    for (int k = 4; k <= 18; ++k) t += "<Holiday" + QByteArray::number(k) + "/>";
    // The numbered elements stop at E23 before the holidays and go on from E25 after them.
    t += "</Holidays><E25>00/00/01</E25><E26>3</E26><E27>BUSDAYS</E27><E28>1</E28><E29>Business Days</E29>"
         "<E30>00/00/01</E30><E31/><E32/><E33/></BP_Variables>";
    return t;
}

// Opening with WriteOnly truncates, so nothing of an earlier, longer content stays behind. The
// file is closed when the QFile goes out of scope.
void write(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(content);
}

void BM_GeneratorOverProject(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const QByteArray original = problemSet();
    QTemporaryDir folder;
    const QString his = QDir(folder.path()).filePath(QStringLiteral("rwf.his"));
    write(his, selections());
    for (auto _ : state) {
        state.PauseTiming();
        // The generator rewrites its files in place, so each round needs the originals back;
        // otherwise the adjustments would pile up from round to round. The clock is stopped
        // meanwhile, as this is not part of the work measured.
        for (int f = 0; f < files; ++f) write(QDir(folder.path()).filePath(QStringLiteral("S%1.ASC").arg(f)), original);
        state.ResumeTiming();
        for (int f = 0; f < files; ++f) {
            const auto result = vxgen::generateSeries(QDir(folder.path()).filePath(QStringLiteral("S%1.ASC").arg(f)), his);
            if (!result.written) state.SkipWithError("a file was not adjusted");
        }
    }
    // Counts files and not rounds: 10 rounds over 200 files are reported as 2,000 items.
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_GeneratorOverProject)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
