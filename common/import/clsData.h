// Access to a workbook's tables for the workbook import wizard: one open
// workbook, its table list, and record sets of queries on its tables.
// Failures come back as results with a readable text in `strError`.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/data/table_query.h"
#include "platform/data/workbook.h"

// One entry of a connection's error list.
struct DataError {
    long number = 0;
    QString source, description;
    long nativeError = 0;
    QString sqlState;
};

class clsError {
public:
    // True when an entry of the list is more than a warning or a success.
    static bool ADOError(const std::vector<DataError>& errors);
    // One block per entry, its items on lines of their own.
    static QString FormatADOErrorText(const std::vector<DataError>& errors);
    // "Error Msg: ", the procedure, then `strADOErr` or the pending error.
    QString FormatErrorText(const QString& strError, const QString& strProcedure, const QString& strADOErr) const;

    QString ApplicationTitle() const { return appTitle_; }
    void setApplicationTitle(const QString& strAppTitle) { appTitle_ = strAppTitle.trimmed(); }

    // The pending run-time error the details fall back on.
    long pendingNumber = 0;
    QString pendingSource, pendingDescription;

private:
    QString appTitle_;
};

// The one error formatter of the workbench.
clsError& gclsError();

class clsData {
public:
    clsData() = default;
    clsData(const clsData&) = delete;
    clsData& operator=(const clsData&) = delete;
    ~clsData() { Disconnect(); }

    QString Server() const { return server_; }
    void setServer(const QString& strValue) { server_ = strValue.trimmed(); }
    QString UserID() const { return userId_; }
    void setUserID(const QString& strValue) { userId_ = strValue.trimmed(); }
    void setPassword(const QString& strValue) { password_ = strValue.trimmed(); }
    QString XLSConnectString() const { return xlsConnect_; }
    void setXLSConnectString(const QString& strValue) { xlsConnect_ = strValue.trimmed(); }
    QString Provider() const { return provider_; }
    void setProvider(const QString& vNewValue) { provider_ = vNewValue; }
    QString DataSource() const { return dataSource_; }
    void setDataSource(const QString& vNewValue) { dataSource_ = vNewValue; }
    bool Header() const { return header_; }
    void setHeader(bool vNewValue);
    QString ISAMDriver() const { return isamDriver_; }
    void setISAMDriver(const QString& vNewValue) { isamDriver_ = vNewValue; }
    QString ImportMode() const { return importMode_; }
    void setImportMode(const QString& vNewValue);

    void BuildConnectString();
    // Opens the SQLite database file DataSource names; a file that is not
    // there is not created.
    bool Connect(QString& strError);
    // Opens the workbook the connection string names.
    bool XLSConnect(QString& strError);
    // The table list: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE.
    bool OpenSchema(data::RecordSet& rst, QString& strError);
    // 0 rows retrieved, 2 no rows, -99 failure.
    int OpenRecordSet(const data::TableQuery& query, data::RecordSet& rst, QString& strError, bool blnReadOnly);
    void Disconnect();

    // Statements and transactions on the database Connect opened. ExecuteSQL
    // gives 0 on success and -99 on failure; `adCmdType` (the command options
    // of the workbook layer) is not needed by the database driver.
    bool BeginTrans(QString& strError);
    bool CommitTrans(QString& strError);
    void RollBackTrans();
    int ExecuteSQL(const QString& strSQL, long adCmdType, QString& strError);

    const std::vector<DataError>& errors() const { return errors_; }

private:
    QString server_, userId_, password_, xlsConnect_, provider_, dataSource_, isamDriver_;
    QString headerText_, importMode_;
    bool header_ = false;
    std::unique_ptr<data::Workbook> connection_;  // the open workbook
    QString database_;                            // the name of the open database connection; empty when none
    bool connectionHeader_ = false;                // the header setting it was opened with
    std::vector<DataError> errors_;
};
