// The historical quotes of one ticker symbol: one HTTP GET to the quote
// service whose base address the settings store holds, the answer turned
// into a table from the earliest date on (daily gaps on working days filled
// with the day before), and the chosen columns written as a problem-set file
// in the folder "stocks" of the application folder.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

// Where the base address of the quote service is kept.
inline const char* const kStockSection = "StockRetriever";
inline const char* const kStockAddressKey = "BaseAddress";

class GetStockData {
public:
    QDate BegDate, EndDate;
    QString Symbol;         // trimmed and in upper case by the caller
    QString Periodicity;    // "d", "w" or "m"
    QString HistData;       // the answer's text
    QString FileName;       // the table file, then the problem-set file
    QString Seasonality;    // "5", "52" or "12"
    int BegYear = 0;
    int BegPeriod = 0;
    int16_t Observations = 0;
    int ErrorReturn = 0;    // 0 the step succeeded, 1 no data
    QString ErrorText;      // why the last step failed, for the user

    // Empty when the symbol may be sent; else the message that refuses it.
    static QString symbolProblem(const QString& symbol);
    // Empty when the quote service's address is an http or https address
    // with a host; else the message that refuses it.
    static QString addressProblem(const QString& address);
    // The base address in the settings store; `setServiceAddress` keeps a new one there.
    static QString serviceAddress();
    static void setServiceAddress(const QString& address);

    // Fetches the answer; false when the request could not be made (ErrorText).
    bool GetData();
    void FixStockData();
    // Writes the chosen series; false with ErrorText when the file could not be written.
    bool SaveASCFile();
    bool SaveData();

    // The table, by column (0 Date, 1 Open, 2 Close, 3 High, 4 Low, 5 Volume) and row.
    std::vector<std::vector<QString>> FixedData;
};
