/*
 * Downloads price quotes as comma-separated text and turns them into a problem set file. The steps
 * hand over through the object's fields: GetData fills HistData from the service; FixStockData
 * writes that to a temporary file, reads it back as a table and rearranges it in FixedData, oldest
 * row first, with seasonality and starting period; SaveASCFile then writes the series found in the
 * shared input and output lists. ErrorReturn and ErrorText carry the outcome of a step to the
 * caller.
 */
#include "common/import/GetStockData.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <array>

#include "common/foundation/CSetting.h"
#include "common/foundation/vxmain.h"
#include "common/import/colSeries.h"
#include "common/problemset/asc_format.h"
#include "platform/data/delimited_text.h"
#include "platform/forms/application.h"
#include "platform/net/http_get.h"

namespace {

// An entry's index here is also its column in FixedData, so Date must stay first; the names must
// match the table's headings letter for letter.
const std::array<const char*, 6> kColumns = {"Date", "Open", "Close", "High", "Low", "Volume"};

// Weeks begin on a Sunday; week 1 holds 1 January.
int sundayWeek(const QDate& date) {
    const QDate first(date.year(), 1, 1);
    const int firstWeekday = first.dayOfWeek() % 7;  // Sunday 0
    // With 1 January on a Monday, Saturday the 6th gives (5 + 1) / 7 + 1 = 1 and Sunday the 7th
    // gives (6 + 1) / 7 + 1 = 2. The last days of a year can reach week 53 or even 54.
    return (first.daysTo(date) + firstWeekday) / 7 + 1;
}

QString writeLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text;
}

}  // namespace

QString GetStockData::symbolProblem(const QString& symbol) {
    // Small letters and slashes are refused; the symbol goes into the request and later, in
    // SaveASCFile, into a file name. An empty result means that it is accepted.
    static const QRegularExpression allowed(QStringLiteral("^[A-Z0-9.^=-]{1,20}$"));
    if (!allowed.match(symbol).hasMatch() || symbol.contains(QStringLiteral("..")))
        return QStringLiteral("The symbol \"%1\" is not a ticker symbol: it may hold only letters, digits and the "
                              "characters \".\", \"^\", \"=\" and \"-\", at most 20 of them.")
            .arg(symbol);
    return {};
}

QString GetStockData::addressProblem(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (address.trimmed().isEmpty())
        return QStringLiteral("Please enter the address of the quote service, as http://host or https://host.");
    // A query or fragment is refused because GetData appends "/table.csv?" and its own query to
    // the address.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty() ||
        url.hasQuery() || url.hasFragment())
        return QStringLiteral("The address of the quote service, \"%1\", is not an address of the form http://host or "
                              "https://host (a port and a path may follow the host).")
            .arg(address.trimmed());
    return {};
}

QString GetStockData::serviceAddress() {
    return vxmain().objSetting().GetSettingStr(QLatin1String(kStockSection), QLatin1String(kStockAddressKey), QString());
}

void GetStockData::setServiceAddress(const QString& address) {
    if (address.trimmed() != serviceAddress())
        vxmain().objSetting().SaveSettingStr(QLatin1String(kStockSection), QLatin1String(kStockAddressKey),
                                             address.trimmed());
}

// True means that the service answered, even if HistData stays empty because of an error status;
// FixStockData then reports the failure. A cancelled request gives false with ErrorText empty, so
// that the caller can stay silent.
bool GetStockData::GetData() {
    ErrorReturn = 0;
    ErrorText.clear();
    HistData.clear();
    if (const QString refused = symbolProblem(Symbol); !refused.isEmpty()) {
        ErrorText = refused;
        ErrorReturn = 1;
        return false;
    }
    const QString base = serviceAddress();
    if (base.trimmed().isEmpty()) {
        ErrorText = QStringLiteral("No address of the quote service is set.");
        return false;
    }
    // Months count from 0 here: 5 March goes out as 2 and 5. The two texts share one arg() call
    // because "^" is encoded as "%5E", and a further arg() would take the "%5" in it for a place
    // to fill.
    const QString query = QStringLiteral("a=%1&b=%2&c=%3&d=%4&e=%5&f=%6&s=%7&g=%8&ignore=.csv")
                              .arg(BegDate.month() - 1)
                              .arg(BegDate.day())
                              .arg(BegDate.year())
                              .arg(EndDate.month() - 1)
                              .arg(EndDate.day())
                              .arg(EndDate.year())
                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(Symbol)),
                                   QString::fromLatin1(QUrl::toPercentEncoding(Periodicity)));
    const QUrl url(base.trimmed() + QStringLiteral("/table.csv?") + query, QUrl::StrictMode);
    // With the repeats below, at most four requests are made; one that was not sent or was
    // cancelled is not repeated.
    net::HttpAnswer answer = net::httpGet(url);
    // An answer other than 200 is asked again, three times at most.
    for (int attempt = 0; answer.sent && answer.status != 200 && !answer.cancelled && attempt < 3; ++attempt)
        answer = net::httpGet(url);
    if (answer.cancelled) return false;  // the user's own doing: nothing to tell
    // A body cut short, one past the size cap or one past the deadline is a
    // failed request, however much of a table it holds.
    const bool success = answer.status >= 200 && answer.status < 300;
    if (!answer.sent || (success && !answer.complete)) {
        ErrorText = answer.error;
        return false;
    }
    // The text of an error status is no table, whatever it looks like: the
    // table reader then finds none.
    if (!answer.isData()) return true;
    // Latin-1 turns each byte into one character, so toLatin1 in SaveData gives the same bytes
    // back.
    HistData = QString::fromLatin1(answer.body);
    if (HistData.isEmpty()) ErrorReturn = 1;
    return true;
}

bool GetStockData::SaveData() {
    // QSaveFile replaces the target only at commit(), so a failed write leaves no half-written
    // table behind.
    QSaveFile file(FileName);
    const QByteArray text = HistData.toLatin1() + "\r\n";
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit()) return true;
    ErrorText = QStringLiteral("The file %1 could not be written: %2").arg(FileName, file.errorString());
    return false;
}

void GetStockData::FixStockData() {
    // Failure is assumed until the last line, so every early return leaves ErrorReturn at 1.
    ErrorReturn = 1;
    FixedData.assign(kColumns.size(), {});
    if (HistData.isEmpty()) return;
    FileName = QDir(forms::App().Path).filePath(QStringLiteral("TempStockdata.csv"));
    QFile::remove(FileName);  // never read an earlier download's table
    if (!SaveData()) return;
    data::Sheet table;
    QString error;
    if (!data::readDelimitedText(FileName, QLatin1Char(','), table, error) || table.rowCount() < 2) return;
    // source[c] is the place of column c in the downloaded table, which may therefore order its
    // columns differently or hold others besides.
    std::array<int, 6> source{};
    for (size_t c = 0; c < kColumns.size(); ++c) {
        source[c] = -1;
        for (int k = 0; k < static_cast<int>(table.rows[0].size()); ++k)
            if (table.cell(0, k).trimmed() == QLatin1String(kColumns[c])) source[c] = k;
        if (source[c] < 0) return;  // not the table asked for
    }
    auto addRow = [this](const std::array<QString, 6>& cells) {
        for (size_t c = 0; c < cells.size(); ++c) FixedData[c].push_back(cells[c]);
    };
    QDate previousDate;
    std::array<QString, 6> previous;
    // The service lists the newest row first.
    for (int r = table.rowCount() - 1; r >= 1; --r) {
        std::array<QString, 6> cells;
        for (size_t c = 0; c < cells.size(); ++c) cells[c] = table.cell(r, source[c]).trimmed();
        // A row without a date is passed over, while one with an unreadable date ends the
        // conversion.
        if (cells[0].isEmpty()) continue;
        const QDate date = QDate::fromString(cells[0], Qt::ISODate);
        if (!date.isValid()) return;
        // The first dated row sets the start. For daily data BegYear holds the week and BegPeriod
        // the weekday: Wednesday 10 January, in a year that begins on a Monday, gives week 2 and
        // period 3. Otherwise BegYear is the year and BegPeriod the week or month.
        if (!previousDate.isValid()) {
            Seasonality = Periodicity == QLatin1String("d") ? QStringLiteral("5")
                          : Periodicity == QLatin1String("w") ? QStringLiteral("52")
                                                               : QStringLiteral("12");
            BegYear = Periodicity == QLatin1String("d") ? sundayWeek(date) : date.year();
            BegPeriod = Periodicity == QLatin1String("d")   ? date.dayOfWeek()
                        : Periodicity == QLatin1String("w") ? sundayWeek(date)
                                                            : date.month();
        } else if (Periodicity == QLatin1String("d") && previousDate.daysTo(date) > 1) {
            // Working days the service left out carry the day before forward.
            for (QDate day = previousDate.addDays(1); day < date; day = day.addDays(1)) {
                // From Thursday to Tuesday this adds Friday and Monday, both with Thursday's
                // values; from Friday to Monday it adds nothing.
                if (day.dayOfWeek() > 5) continue;
                std::array<QString, 6> carried;
                carried[0] = day.toString(Qt::ISODate);
                for (size_t c = 1; c < carried.size(); ++c)
                    carried[c] = QString::number(QLocale::c().toDouble(previous[c]), 'g', 15);
                addRow(carried);
            }
        }
        addRow(cells);
        previousDate = date;
        previous = cells;
    }
    Observations = 0;
    if (FixedData[0].empty()) return;
    // Checked before the 16-bit count is taken: 40,000 rows must not read as -25,536.
    if (FixedData[0].size() > static_cast<std::size_t>(problemset::kMaxObservations)) {
        ErrorText = QStringLiteral("The quotes hold %1 observations, more than the %2 a problem set may hold. "
                                   "Please choose a later beginning date.")
                        .arg(FixedData[0].size())
                        .arg(problemset::kMaxObservations);
        return;
    }
    Observations = static_cast<int16_t>(FixedData[0].size());
    // A first period outside the year's periods gives a file no reader accepts.
    if (BegPeriod > Seasonality.toInt()) {
        // Weekly data that starts in week 53 ends here, as does daily data that starts on a
        // Saturday, period 6 of 5.
        ErrorText = QStringLiteral("The first quote falls in period %1, outside the periods 1 to %2 of a year. "
                                   "Please choose another beginning date.")
                        .arg(BegPeriod)
                        .arg(Seasonality);
        return;
    }
    // The number passed with each name is its column in FixedData; SaveASCFile looks up a series'
    // values by FieldPos.
    StockSeriesLists& lists = stockSeries();
    for (size_t c = 0; c < kColumns.size(); ++c)
        lists.colStockSeries.Add(QLatin1String(kColumns[c]), QLatin1String(kColumns[c]), static_cast<int16_t>(c));
    ErrorReturn = 0;
}

bool GetStockData::SaveASCFile() {
    const StockSeriesLists& lists = stockSeries();
    const QDir app(forms::App().Path);
    // The folder must exist before the save, since QSaveFile does not create it.
    app.mkpath(QStringLiteral("stocks"));
    // Inputs come before outputs, and the names, the zeros and the values below must all follow
    // this one order. Item() counts from 1.
    std::vector<std::shared_ptr<clSeries>> order;
    for (int i = 1; i <= lists.colInputSeries.count(); ++i) order.push_back(lists.colInputSeries.Item(i));
    for (int i = 1; i <= lists.colOutputSeries.count(); ++i) order.push_back(lists.colOutputSeries.Item(i));
    const int seasonality = Seasonality.toInt();
    // Eleven heading lines, then the names, a "0" for each series and the values series by series:
    // two series of 100 observations make 11 + 2 + 2 + 200 = 215 lines.
    QStringList lines{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("13"),
                      QString::number(order.size()), Seasonality,
                      QStringLiteral(" %1").arg(BegYear), QStringLiteral(" %1").arg(BegPeriod),
                      QStringLiteral(" %1").arg(Observations), QStringLiteral(" 0"), QStringLiteral(" 0"),
                      QStringLiteral(" %1 ").arg(3 * seasonality)};
    for (const auto& series : order) lines << series->seriesname;
    for (size_t i = 0; i < order.size(); ++i) lines << QStringLiteral("0");
    for (const auto& series : order)
        for (int row = 0; row < Observations; ++row) lines << FixedData[series->FieldPos][row];
    // The symbol was checked before the download, so the name stays in the folder.
    const QString path = app.filePath(QStringLiteral("stocks/") + Symbol + QStringLiteral("-data.asc"));
    QSaveFile file(path);
    const QByteArray text = writeLines(lines).toLatin1();
    QDir::setCurrent(forms::App().Path);
    if (!(file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())) {
        ErrorText = QStringLiteral("The file %1 could not be written: %2").arg(path, file.errorString());
        return false;
    }
    // FileName leaves the temporary table for the new file only once that is written.
    FileName = path;
    return true;
}
