// The checks of one problem-set file in a batch run: first its shape (line
// count against its header, series count, seasonality and kind against the
// project's first file), then its header values, names and data types, with
// the values loaded into the engine inputs. Pure: the caller writes the
// error-list entries and decides what a refusal means for the run.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "batch/run/engine_inputs.h"

namespace batchrun {

enum class ProjectKind { NotFixed, Univariate, Causal };

// The file's lines as a text reader returns them; a missing file has none.
// `why`, when given, receives the reason a file that exists cannot be read
// (no regular file, such as a FIFO; no permission), else is emptied.
QStringList readAscLines(const QString& path, QString* why = nullptr);

// The lines a text reader counts: a last line that is not a number is not counted.
long long countedLines(const QStringList& lines);

struct HeaderValues {
    std::array<int16_t, 3> objectives{};
    std::array<int16_t, 8> dataProp{};
    QStringList names;            // as far as the file holds them
    std::vector<int16_t> types;   // likewise; a line that is no number gives 0
    int typed = 0;  // series of data type 1 to 3
};

struct CheckResult {
    bool passed = false;
    bool malformed = false;   // a header value beyond 16 bits
    QStringList entry;        // error-list lines (warnings included), each to end with CR LF
    int code = 0;             // the problem-set file code of the run report (5000 to 5025) of a refusal; 0 for none
    QString pageText;         // the error page's text when the code's own text does not say why the file was refused
    HeaderValues header;      // the structural check's header
};

// The codes of a file that does not fit the project's first file: another
// seasonality, or the other kind (univariate or causal).
constexpr int kSeasonalityMisfitCode = 5008;
constexpr int kKindMisfitCode = 5006;

// The structural check of `entry` (its lines `lines`) against the first
// file's seasonality and the project kind.
CheckResult checkStructure(const QStringList& lines, const QString& entry, const QString& inDirectory,
                           int16_t referenceSeasonality, ProjectKind kind);

// The refusal of an entry that exists but cannot be read, with the reason.
CheckResult unreadableFile(const QString& entry, const QString& why);

// The first file's header, which fixes the run: objectives, data
// properties, names and data types; a value that is no number, or one beyond
// 16 bits, gives 0.
HeaderValues firstHeader(const QStringList& lines);

// The size check of a file that generated series are to be added to: the
// message that refuses it (`path` names the file in it), empty when it passes.
QString generatedSeriesSizeRefusal(const QStringList& lines, const QString& path);

struct RunChoice {
    int16_t cannedModelType = 0;
    int16_t identifyOnlyObjective = 0;
};

// Reads the whole file into `in` (cleared first) with the property, name and
// type checks; warnings of replaced characters go into the entry and do not
// refuse the file.
CheckResult readProblemSet(const QStringList& lines, const QString& entry, const RunChoice& choice, EngineInputs& in);

// The line's leading number with blanks ignored; 0 when it starts with none.
double leadingValue(const QString& line);
// True when the whole line, blanks around it aside, is a number.
bool readsAsNumber(const QString& line, double& value);

}  // namespace batchrun
