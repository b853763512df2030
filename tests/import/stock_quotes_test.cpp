// The stock quote retriever against a small HTTP server of the test on
// 127.0.0.1 that answers with a recorded table.
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

#include "common/foundation/CSetting.h"
#include "common/import/GetStockData.h"
#include "common/import/StockEntry.h"
#include "common/import/colSeries.h"
#include "common/import/frmStockSeriesSelection.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/main/frmtamberly.h"

namespace {

// Answers each request with the next status of its list (the last one
// repeats) and the recorded table, and keeps the request lines. Status 0
// sends the headers only, and calls `onStall`.
class QuoteServer : public QObject {
public:
    // Listens on a free port chosen by the system, which address() reports. It lives in the test's
    // own thread, so it answers just while the code under test runs an event loop. The list of
    // statuses must not be empty.
    explicit QuoteServer(std::vector<int> statuses) : statuses_(std::move(statuses)) {
        QFile table(QString::fromStdString(vxtest::fixture("import/quotes_daily.csv")));
        table.open(QIODevice::ReadOnly);
        body_ = table.readAll();
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request can arrive in pieces, so it is gathered until the blank line that
                    // ends its headers. The connections share one buffer, which works as long as
                    // requests come one after another.
                    buffer_ += socket->readAll();
                    if (!buffer_.contains("\r\n\r\n")) return;
                    requests.push_back(QString::fromLatin1(buffer_.left(buffer_.indexOf("\r\n"))));
                    buffer_.clear();
                    // The request is already in the list, so its size is at least 1. With {503,
                    // 503, 503, 200} the fourth request takes index 3, and a fifth would too.
                    const int status = statuses_[std::min(requests.size(), statuses_.size()) - 1];
                    if (status == 0) {  // headers, then nothing
                        // The promised length never arrives and the socket stays open, so the
                        // client keeps waiting until it gives up by itself.
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
                        if (onStall) onStall();
                        return;
                    }
                    // A 404 carries the full table on purpose: a client that looked at the body
                    // and not at the status would take it.
                    const QByteArray text = status == 200 || status == 404 ? body_ : QByteArray("busy");
                    socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/csv\r\n"
                                  "Connection: close\r\nContent-Length: " + QByteArray::number(text.size()) +
                                  "\r\n\r\n" + text);
                    // Qt sends the bytes still waiting before it closes the connection.
                    socket->disconnectFromHost();
                });
                // The socket is the sender of this signal, so it is deleted later and not inside
                // its own call.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    std::vector<QString> requests;
    std::function<void()> onStall;

private:
    QTcpServer server_;
    std::vector<int> statuses_;
    QByteArray body_;
    QByteArray buffer_;
};

using Stocks = vxtest::WorkbenchTest;

void setRange(StockEntry& entry) {
    // A date edit holds its date within its maximum, so the maximum is raised first. The range
    // runs from a Wednesday to a Friday and has eight working days.
    entry.DTPicker1->setMaximumDate(QDate(2030, 1, 1));
    entry.DTPicker1->setDate(QDate(2011, 6, 15));
    entry.DTPicker2->setDate(QDate(2011, 6, 24));
}

// Close as the output series, Volume and High as inputs.
void chooseSeries(QDialog& dialog) {
    // The cast to a reference throws when another dialog comes up, so the test fails there and
    // does not press buttons in the wrong window.
    auto& selection = dynamic_cast<frmStockSeriesSelection&>(dialog);
    // The old selection is cleared first so that one series moves at a time.
    auto pick = [&](const QString& name) {
        selection.lstAvailableSeries->clearSelection();
        selection.lstAvailableSeries->findItems(name, Qt::MatchExactly).at(0)->setSelected(true);
    };
    pick("Close");
    selection.Command1_Click(0);
    pick("High");
    selection.Command1_Click(2);
    pick("Volume");
    selection.Command1_Click(2);
    selection.Command3_Click();
}

TEST_F(Stocks, AGoodSymbolBecomesTheOpenProblemSet) {
    QuoteServer server({503, 503, 503, 200});
    // Stored before the window is made, because StockEntry fills its address field from the
    // setting when it is constructed.
    vxmain().objSetting().SaveSettingStr(kStockSection, kStockAddressKey, server.address());
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    // The reply is set up before the menu click, which does not return until the dialog has
    // closed. For the same reason the reply for the selection window is set up inside this one,
    // before the button that opens it is clicked.
    replies.modal([&](QDialog& dialog) {
        auto& entry = dynamic_cast<StockEntry&>(dialog);
        // The blanks and small letters must be gone in both the request and the file name, which
        // carry ABC.D.
        entry.txtSymbol->setText(" abc.d ");
        setRange(entry);
        vxtest::grab(entry, "stock-entry");
        replies.modal([](QDialog& selection) {
            vxtest::grab(selection, "stock-selection");
            chooseSeries(selection);
        });
        entry.Command1->click();
    });
    w.mnu_File_Stock_Click();
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).size(), 0u);

    // Three busy answers are asked again; the fourth request gets the table.
    ASSERT_EQ(server.requests.size(), 4u);
    // The months a and d count from zero, so June is 5; b and c, e and f are the days and years of
    // the range.
    EXPECT_EQ(server.requests[3],
              "GET /table.csv?a=5&b=15&c=2011&d=5&e=24&f=2011&s=ABC.D&g=d&ignore=.csv HTTP/1.1");
    // The missing Wednesday carries Tuesday's quotes; the table runs from the earliest day.
    const auto lines = vxtest::readLines(appPath("stocks/ABC.D-data.asc").toStdString());
    // The series come as Volume, High, Close although High was picked before Volume. Each has
    // eight values, and the sixth, Wednesday 22 June, repeats the fifth.
    const std::vector<std::string> expected{
        "0", "0", "13", "3", "5", " 25", " 3", " 8", " 0", " 0", " 15 ", "Volume", "High", "Close", "0", "0", "0",
        "1000", "1100", "1400", "1250", "1300", "1300", "1500", "1800",
        "10.90", "11.10", "11.30", "11.60", "11.90", "11.9", "12.20", "12.50",
        "10.75", "11.00", "11.20", "11.50", "11.75", "11.75", "12.10", "12.40"};
    EXPECT_EQ(lines, expected);
    ASSERT_TRUE(w.bDataLoaded);
    // The output series is first in the grid although it is last in the file.
    EXPECT_EQ(w.fpSpread1->cellText(1, 0).trimmed(), "Close");
    EXPECT_EQ(w.fpSpread1->cellValue(1, 6), 11.75);
    w.close();
}

TEST_F(Stocks, SymbolsThatWouldChangeTheRequestOrThePathAreRefused) {
    QuoteServer server({200});
    vxmain().objSetting().SaveSettingStr(kStockSection, kStockAddressKey, server.address());
    // The symbol goes into the query and into a file name, so "&" and "#" would alter the request,
    // and "/" and ".." the path. A single dot inside a symbol is allowed, as ABC.D shows above.
    for (const char* symbol : {"A&B", "A/B", "..", "../ETC", "A#1", "A B", ""}) {
        SCOPED_TRACE(symbol);
        forms::ScriptedReplies replies;
        // Both callbacks fail the test, since a refused symbol must not get as far as the host's
        // open set.
        StockEntry entry(ImportHost{[] { ADD_FAILURE(); }, [](const QString&) { ADD_FAILURE(); }});
        entry.txtSymbol->setText(QLatin1String(symbol));
        entry.Command1_Click();
        const auto boxes = replies.shown(forms::DialogKind::Message);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, GetStockData::symbolProblem(QString::fromLatin1(symbol).trimmed().toUpper()));
        EXPECT_FALSE(boxes[0].text.isEmpty());
    }
    EXPECT_TRUE(server.requests.empty());
    EXPECT_FALSE(exists("stocks"));
}

// The window shows the stored address of the quote service; an address typed
// there is kept and asked; one that is no web address is refused unsent.
TEST_F(Stocks, TheQuoteServiceIsSetInTheWindowAndKept) {
    QuoteServer server({404});
    vxmain().objSetting().SaveSettingStr(kStockSection, kStockAddressKey, "http://127.0.0.1:1");
    {
        StockEntry entry(ImportHost{[] {}, [](const QString&) {}});
        EXPECT_EQ(entry.txtAddress->text(), "http://127.0.0.1:1");
        EXPECT_EQ(entry.DTPicker1->displayFormat(), entry.DTPicker2->displayFormat()) << "one date format";
        vxtest::grab(entry, "stock-retriever");
        // In turn: nothing, no scheme, two schemes other than web ones, no host, and a query of
        // its own, which would collide with the one the retriever adds.
        for (const char* bad : {"", "127.0.0.1:80", "ftp://host", "file:///etc/passwd", "http://", "http://h/?s=1"}) {
            SCOPED_TRACE(bad);
            forms::ScriptedReplies replies;
            entry.txtSymbol->setText("ABC");
            entry.txtAddress->setText(QLatin1String(bad));
            entry.Command1_Click();
            const auto boxes = replies.shown(forms::DialogKind::Message);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, GetStockData::addressProblem(QLatin1String(bad)));
            EXPECT_FALSE(boxes[0].text.isEmpty());
        }
        EXPECT_EQ(GetStockData::serviceAddress(), "http://127.0.0.1:1") << "a refused address is not kept";
        // The 404 ends in a message box, which this object answers so that the call below can
        // return.
        forms::ScriptedReplies replies;
        entry.txtAddress->setText(" " + server.address() + " ");
        setRange(entry);
        entry.Command1_Click();
    }
    // Four requests are one try and three repeats, so a 404 is asked again like a busy answer. The
    // refused addresses added none.
    EXPECT_EQ(server.requests.size(), 4u);
    EXPECT_EQ(GetStockData::serviceAddress(), server.address());
    StockEntry again(ImportHost{[] {}, [](const QString&) {}});
    EXPECT_EQ(again.txtAddress->text(), server.address());
}

TEST_F(Stocks, AnAnswerWithoutATableIsToldAndTheOpenSetStays) {
    QuoteServer server({503});
    vxmain().objSetting().SaveSettingStr(kStockSection, kStockAddressKey, server.address());
    forms::ScriptedReplies replies;
    bool reset = false;
    // The first callback is the one that would clear the open set, so the flag must stay false
    // when no table came.
    StockEntry entry(ImportHost{[&] { reset = true; }, [](const QString&) {}});
    entry.txtSymbol->setText("ABC");
    setRange(entry);
    entry.Command1_Click();
    EXPECT_EQ(server.requests.size(), 4u);
    const auto boxes = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No Data was retrieved, the symbol you requested may not be correct.");
    EXPECT_EQ(boxes[0].title, "StockRetriever");
    EXPECT_FALSE(reset);
    EXPECT_FALSE(exists("stocks/ABC-data.asc"));
}

// A table under an error status is no table, and Cancel ends a download
// that a server keeps waiting.
TEST_F(Stocks, OnlyAWholeSuccessfulAnswerIsTakenAndCancelEndsTheWait) {
    {
        QuoteServer server({404});
        vxmain().objSetting().SaveSettingStr(kStockSection, kStockAddressKey, server.address());
        forms::ScriptedReplies replies;
        StockEntry entry(ImportHost{[] {}, [](const QString&) {}});
        entry.txtSymbol->setText("ABC");
        setRange(entry);
        entry.Command1_Click();
        const auto boxes = replies.shown(forms::DialogKind::Message);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "No Data was retrieved, the symbol you requested may not be correct.");
        EXPECT_FALSE(exists("stocks/ABC-data.asc"));
    }
    QuoteServer server({0});
    vxmain().objSetting().SaveSettingStr(kStockSection, kStockAddressKey, server.address());
    forms::ScriptedReplies replies;
    StockEntry entry(ImportHost{[] { ADD_FAILURE(); }, [](const QString&) {}});
    // Set once entry exists, as the click needs it. Cancel is pressed from inside the server's
    // handler while Command1_Click below is still waiting, so that call returns only if the cancel
    // ends the wait.
    server.onStall = [&] { entry.Command2->click(); };
    entry.txtSymbol->setText("ABC");
    setRange(entry);
    entry.Command1_Click();
    // A cancelled request is not repeated, unlike one that got an error status.
    EXPECT_EQ(server.requests.size(), 1u);
    EXPECT_TRUE(replies.shown(forms::DialogKind::Message).empty()) << "a cancelled download needs no word";
    EXPECT_EQ(entry.result(), QDialog::Rejected);
}

TEST(StockTable, WeeklyHeaderCountsWeeksFromSunday) {
    // 31 December 2011 is a Saturday in the 53rd Sunday-based week: no year has
    // that period, so the table is refused with its reason.
    GetStockData stock;
    stock.Periodicity = "w";
    // The newest quote comes first, so the beginning of the table is taken from its last line.
    stock.HistData = "Date,Open,High,Low,Close,Volume\n2012-01-07,2,2,2,2,2\n2011-12-31,1,1,1,1,1\n";
    vxtest::RunFolder folder;
    forms::App().Path = QString::fromStdString(folder.path());
    // The application path and the series lists are shared by the whole process, so both are set
    // anew and nothing chosen in an earlier test has a say.
    stockSeries() = StockSeriesLists{};
    stock.FixStockData();
    EXPECT_EQ(stock.BegYear, 2011);
    // 1 January 2011 is a Saturday and makes week 1 alone, so week 2 starts on day 2. 31 December
    // is day 365: (365 - 2) / 7 = 51 whole weeks later, which is week 53.
    EXPECT_EQ(stock.BegPeriod, 53);
    EXPECT_EQ(stock.ErrorReturn, 1);
    EXPECT_TRUE(stock.ErrorText.startsWith("The first quote falls in period 53"));
}

// The count of rows is 16-bit in the problem set: a longer table is told,
// not written with a count that wrapped.
TEST(StockTable, MoreQuotesThanAProblemSetHoldsAreRefusedBeforeTheCountWraps) {
    // The limit itself, one more, and a count past 16 bits: 40000 would wrap to -25536, which a
    // check made after the wrap would let through as below 10000.
    for (int rows : {10000, 10001, 40000}) {
        SCOPED_TRACE(rows);
        GetStockData stock;
        stock.Periodicity = "m";
        QString table = "Date,Open,High,Low,Close,Volume\n";
        // Written newest first, like the weekly table above. Starting in the year 1000, even 40000
        // months end in 4333, so the years keep four digits.
        for (int r = rows - 1; r >= 0; --r)
            table += QDate(1000, 1, 1).addMonths(r).toString(Qt::ISODate) + ",1,2,0.5,1.5,100\n";
        stock.HistData = table;
        vxtest::RunFolder folder;
        forms::App().Path = QString::fromStdString(folder.path());
        stockSeries() = StockSeriesLists{};
        stock.FixStockData();
        if (rows <= 10000) {
            EXPECT_EQ(stock.ErrorReturn, 0) << stock.ErrorText.toStdString();
            EXPECT_EQ(stock.Observations, rows);
        } else {
            EXPECT_EQ(stock.ErrorReturn, 1);
            // The text must name the true number of rows, which shows that the count was taken
            // before it was narrowed.
            EXPECT_EQ(stock.ErrorText, QStringLiteral("The quotes hold %1 observations, more than the 10000 a problem set "
                                                      "may hold. Please choose a later beginning date.").arg(rows));
        }
    }
}

}  // namespace
