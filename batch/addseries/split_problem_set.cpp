// One problem-set file split into one single-series file per series, each
// named after its series in the folder of the file split.
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "batch/addseries/frmWizard2.h"
#include "batch/messages.h"
#include "platform/forms/message_box.h"

namespace {

// A failure to open or read: whether another program holds the file.
struct SplitFailure {
    bool denied;
};

// Running out of lines counts as a damaged file, not as an open one, so a header that promises
// more than the file holds ends the split.
QString nextLine(QTextStream& in) {
    if (in.atEnd()) throw SplitFailure{false};
    return in.readLine();
}

void skip(QTextStream& in, qint64 lines) {
    for (qint64 k = 0; k < lines; ++k) nextLine(in);
}

void openOrFail(QFile& file, QIODevice::OpenMode mode) {
    if (!file.open(mode)) throw SplitFailure{file.error() == QFileDevice::PermissionsError};
}

}  // namespace

// Each pass opens the source anew and counts lines from the top, so no reading position carries
// over between series. The counts come from clsProp, which must therefore describe sSplitFile.
void frmWizard2::Create_individual_ASC_files() {
    const QString folder = QFileInfo(sSplitFile).absolutePath() + QLatin1Char('/');
    const int series = clsProp.NumberOfSeries();
    const int n = clsProp.NumberOfObservations();
    const auto blank = [](int value) { return QLatin1Char(' ') + QString::number(value); };
    try {
        for (int i = 1; i <= series; ++i) {
            QFile source(sSplitFile);
            openOrFail(source, QIODevice::ReadOnly | QIODevice::Text);
            QTextStream in(&source);
            skip(in, 11 + i - 1);
            const QString name = nextLine(in);
            QFile target(folder + (name.trimmed() + QStringLiteral(".ASC")).toUpper());
            openOrFail(target, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
            QTextStream out(&target);
            for (const QString& line : {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"),
                                        blank(clsProp.Seasonality()), clsProp.BeginningYear.trimmed(),
                                        QString::number(clsProp.BeginningPeriod), blank(n), blank(clsProp.NumberOfFurtureValues),
                                        blank(clsProp.NumberOfRetainedValues), blank(clsProp.NumberOfForecasts), name,
                                        QStringLiteral("0")})
                out << line << '\n';
            // The names after this one, every data type, the values of the series before it.
            skip(in, series - i + series + static_cast<qint64>(i - 1) * n);
            // With 3 series of 100 values and i = 2, the skip above passes 1 name, 3 data types
            // and 100 values, so reading starts at the second series' first value. It stops after
            // n lines, which leaves out whatever follows the history.
            for (int k = 0; k < n; ++k) out << nextLine(in) << '\n';
            // Flushing first makes a failed write show in the status while it can still be
            // reported.
            out.flush();
            if (out.status() != QTextStream::Ok) throw SplitFailure{false};
        }
    } catch (const SplitFailure& failure) {
        // Files completed for earlier series stay on disk.
        tellUser(failure.denied ? QStringLiteral("The file you have selected appears to be Open by another application.\r\n"
                                                 "Please close the file and try to import it again.")
                                : QStringLiteral("An error has been detected with the file you have selected.\r\n"
                                                 "Please check the file and try to import it again."),
                 forms::vbOKOnly, QStringLiteral("Error with Import File"));
        // done() is used because this class's reject() asks the user as Cancel does.
        done(QDialog::Rejected);
    }
}
