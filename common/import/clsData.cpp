/*
 * Gives the import code two kinds of source: a workbook read whole into memory and a SQLite
 * database file. For a workbook, the setters feed BuildConnectString, XLSConnect picks the path
 * and the header setting out of that string, and OpenSchema and OpenRecordSet then work on the
 * loaded book. For a database, Connect registers a named connection that the transaction and
 * statement methods look up again by name. Failures are collected in errors_ and turned into one
 * text by clsError, which falls back on its pending error when the list holds no real error.
 */
#include "common/import/clsData.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/data/xls_reader.h"
#include "platform/data/xlsx_reader.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr long kOpenFailed = -2147467259;  // the provider's unspecified failure

// The value of one item of a connection string, such as "Data Source".
QString connectItem(const QString& text, const QString& item) {
    // The value ends at a semicolon or a quote, so a path holding either is cut there. In
    // hdr=no;IMEX=1" the item hdr gives no. The item name is escaped and matched without regard to
    // case, so HDR=NO is found too.
    const QRegularExpression pattern(QRegularExpression::escape(item) + QStringLiteral("\\s*=\\s*([^;\"]*)"),
                                     QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

}  // namespace

bool clsError::ADOError(const std::vector<DataError>& errors) {
    // An empty list gives false. An entry without an SQL state differs from both codes and counts
    // as an error.
    for (const DataError& e : errors)
        if (e.sqlState != QLatin1String("01000") && e.sqlState != QLatin1String("00000")) return true;
    return false;
}

QString clsError::FormatADOErrorText(const std::vector<DataError>& errors) {
    QString text;
    // Each block is put behind a line break and mid(2) cuts the first one off again. Items that
    // are zero or empty are left out, so an entry with native error 0 has no Native Error line.
    for (const DataError& e : errors) {
        QString block = e.number != 0 ? QStringLiteral("Error Number: ") + QString::number(e.number) : QString();
        if (!e.source.isEmpty()) block += kCrLf + QStringLiteral("Error Source: ") + e.source;
        if (!e.description.isEmpty()) block += kCrLf + QStringLiteral("Description: ") + e.description;
        if (e.nativeError != 0) block += kCrLf + QStringLiteral("Native Error: ") + QString::number(e.nativeError);
        if (!e.sqlState.isEmpty()) block += kCrLf + QStringLiteral("SQL State: ") + e.sqlState;
        text += kCrLf + block;
    }
    return text.mid(2);
}

QString clsError::FormatErrorText(const QString& strError, const QString& strProcedure,
                                  const QString& strADOErr) const {
    QString text = QStringLiteral("Error Msg: ") + strError + kCrLf + kCrLf + QStringLiteral("Procedure: ") +
                   strProcedure + kCrLf;
    // Details from the connection replace the pending error completely; the two are never mixed.
    if (!strADOErr.isEmpty()) return text + strADOErr;
    text += pendingNumber != 0 ? QStringLiteral("Error Number: ") + QString::number(pendingNumber) : QString();
    text += kCrLf + QStringLiteral("Error Source: ") + (pendingSource.isEmpty() ? appTitle_ : pendingSource);
    if (!pendingDescription.isEmpty()) text += kCrLf + QStringLiteral("Description: ") + pendingDescription;
    return text;
}

clsError& gclsError() {
    static clsError formatter;
    return formatter;
}

void clsData::setHeader(bool vNewValue) {
    // Changes the text for the next BuildConnectString. A workbook already open keeps the setting
    // it was opened with in connectionHeader_.
    header_ = vNewValue;
    headerText_ = vNewValue ? QStringLiteral("hdr=yes") : QStringLiteral("hdr=no");
}

void clsData::setImportMode(const QString& vNewValue) {
    // The value 1 becomes IMEX=1; an empty value drops the item and leaves just the separator
    // before the closing quote.
    importMode_ = vNewValue.isEmpty() ? QString() : QStringLiteral("IMEX=") + vNewValue;
}

void clsData::BuildConnectString() {
    // Takes a snapshot of the settings, so it must run after the setters and before XLSConnect.
    // XLSConnect reads back Data Source and hdr; the provider, driver and import mode are merely
    // carried along.
    xlsConnect_ = QStringLiteral("Provider=") + provider_ + QStringLiteral(";Data Source=") + dataSource_ +
                  QStringLiteral(";Extended Properties=\"") + isamDriver_ + QLatin1Char(';') + headerText_ +
                  QLatin1Char(';') + importMode_ + QLatin1Char('"');
}

namespace {

DataError errorOf(const QSqlError& error) {
    // The driver's code serves as both number and native error; a code that is not numeric reads 0
    // and its lines are left out. The state HY000 makes ADOError treat the entry as a real error.
    return {error.nativeErrorCode().toLong(), QStringLiteral("SQLite"), error.text(), error.nativeErrorCode().toLong(),
            QStringLiteral("HY000")};
}

QString adoText(const std::vector<DataError>& errors) {
    return clsError::ADOError(errors) ? clsError::FormatADOErrorText(errors) : QString();
}

}  // namespace

bool clsData::Connect(QString& strError) {
    // Closes the former database and drops an open workbook as well, whereas XLSConnect replaces
    // the workbook and leaves the database open.
    Disconnect();
    connection_.reset();
    errors_.clear();
    static int opened = 0;
    // The counter gives each attempt a name of its own, so several clsData objects never share a
    // connection in Qt's global registry.
    const QString name = QStringLiteral("clsData-%1").arg(++opened);
    {
        // The inner block ends the life of db before removeDatabase below; Qt requires that no
        // handle to a connection is left when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // SQLite would create a missing file on opening, so the check comes first.
        if (!QFileInfo(dataSource_).isFile()) {
            errors_.push_back({kOpenFailed, QStringLiteral("SQLite"), QStringLiteral("Could not find file '%1'.").arg(dataSource_),
                               0, QStringLiteral("HY000")});
        } else {
            db.setDatabaseName(dataSource_);
            // Waits up to 60 seconds for a lock held by another connection. Options take effect on
            // opening and have to be set before open.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=60000"));
            if (db.open()) {
                database_ = name;
                return true;
            }
            errors_.push_back(errorOf(db.lastError()));
        }
    }
    QSqlDatabase::removeDatabase(name);
    strError = gclsError().FormatErrorText(QStringLiteral("Unable to connect to ") + server_ +
                                               QStringLiteral(" database"),
                                           QStringLiteral("Connect"), adoText(errors_));
    return false;
}

bool clsData::BeginTrans(QString& strError) {
    strError.clear();
    // The false keeps Qt from opening a closed connection as a side effect of the lookup.
    QSqlDatabase db = QSqlDatabase::database(database_, false);
    if (!database_.isEmpty() && db.transaction()) return true;
    if (!database_.isEmpty()) errors_.push_back(errorOf(db.lastError()));
    strError = gclsError().FormatErrorText(QStringLiteral("Cannot begin a transaction"), QStringLiteral("BeginTrans"),
                                           adoText(errors_));
    RollBackTrans();
    return false;
}

bool clsData::CommitTrans(QString& strError) {
    strError.clear();
    QSqlDatabase db = QSqlDatabase::database(database_, false);
    if (!database_.isEmpty() && db.commit()) return true;
    if (!database_.isEmpty()) errors_.push_back(errorOf(db.lastError()));
    // The text is built before the rollback, so it tells of the failed commit. Without an open
    // database the list gets no new entry and RollBackTrans does nothing.
    strError = gclsError().FormatErrorText(QStringLiteral("Cannot commit database changes"),
                                           QStringLiteral("CommitTrans"), adoText(errors_));
    RollBackTrans();
    return false;
}

void clsData::RollBackTrans() {
    if (!database_.isEmpty()) QSqlDatabase::database(database_, false).rollback();
}

int clsData::ExecuteSQL(const QString& strSQL, long, QString& strError) {
    if (!database_.isEmpty()) {
        QSqlQuery query(QSqlDatabase::database(database_, false));
        if (query.exec(strSQL)) return 0;
        // Entries add up until the next connect or OpenSchema clears the list, so the text can
        // also tell of earlier failures.
        errors_.push_back(errorOf(query.lastError()));
    }
    strError = gclsError().FormatErrorText(QStringLiteral("Error executing SQL statement"), QStringLiteral("ExecuteSQL"),
                                           adoText(errors_));
    return -99;
}

bool clsData::XLSConnect(QString& strError) {
    connection_.reset();
    errors_.clear();
    // The path comes from the connection string and not from dataSource_, so a string set through
    // setXLSConnectString works as well.
    const QString path = connectItem(xlsConnect_, QStringLiteral("Data Source"));
    auto book = std::make_unique<data::Workbook>();
    QString reason;
    bool opened = false;
    // The two checks decide the format; when neither accepts the file, the reason depends on
    // whether it exists.
    if (data::isXlsxFile(path))
        opened = data::readXlsx(path, *book, reason);
    else if (data::isXlsFile(path))
        opened = data::readXls(path, *book, reason);
    else
        reason = QFileInfo::exists(path) ? QStringLiteral("External table is not in the expected format.")
                                         : QStringLiteral("Could not find file '%1'.").arg(path);
    if (opened) {
        connection_ = std::move(book);
        connectionHeader_ = connectItem(xlsConnect_, QStringLiteral("hdr")).compare(QLatin1String("yes"),
                                                                                    Qt::CaseInsensitive) == 0;
        return true;
    }
    errors_.push_back({kOpenFailed, QStringLiteral("Workbook reader"), reason, 0, QStringLiteral("HY000")});
    strError = gclsError().FormatErrorText(QStringLiteral("Unable to connect"), QStringLiteral("XLSConnect"),
                                           clsError::ADOError(errors_) ? clsError::FormatADOErrorText(errors_)
                                                                       : QString());
    return false;
}

bool clsData::OpenSchema(data::RecordSet& rst, QString& strError) {
    rst = data::RecordSet{};
    errors_.clear();
    if (!connection_) {
        strError = gclsError().FormatErrorText(QStringLiteral("Unable to retrieve database schema information"),
                                               QStringLiteral("OpenSchema"), QString());
        return false;
    }
    rst.open = true;
    rst.fields = {{QStringLiteral("TABLE_CATALOG"), data::kText},
                  {QStringLiteral("TABLE_SCHEMA"), data::kText},
                  {QStringLiteral("TABLE_NAME"), data::kText},
                  {QStringLiteral("TABLE_TYPE"), data::kText}};
    // Sheets come first under the name tableName gives them, then named ranges under their own
    // names. Both carry the type TABLE, so a caller has to tell them apart by name.
    for (const data::Sheet& sheet : connection_->sheets)
        rst.rows.push_back({QVariant(), QVariant(), data::tableName(sheet), QStringLiteral("TABLE")});
    for (const data::Sheet& range : connection_->ranges)
        rst.rows.push_back({QVariant(), QVariant(), range.name, QStringLiteral("TABLE")});
    if (rst.eof()) {
        strError = QStringLiteral("No schema data retrieved");
        return false;
    }
    return true;
}

int clsData::OpenRecordSet(const data::TableQuery& query, data::RecordSet& rst, QString& strError,
                           bool /*blnReadOnly*/) {
    strError.clear();
    QString reason;
    if (connection_ && data::runQuery(*connection_, connectionHeader_, query, rst, reason)) {
        // A query that runs but finds nothing is a result of its own: 2 with a plain text, and no
        // entry in errors_.
        if (!rst.eof()) return 0;
        strError = QStringLiteral("No records retrieved");
        return 2;
    }
    if (connection_) errors_.push_back({kOpenFailed, QStringLiteral("Workbook reader"), reason, 0, QStringLiteral("HY000")});
    strError = gclsError().FormatErrorText(QStringLiteral("Unable to retrieve data"), QStringLiteral("OpenRecordSet"),
                                           clsError::ADOError(errors_) ? clsError::FormatADOErrorText(errors_)
                                                                       : QString());
    return -99;
}

void clsData::Disconnect() {
    connection_.reset();
    if (database_.isEmpty()) return;
    // The temporary handle dies at the end of this statement, which leaves the connection free to
    // be removed by the next one.
    QSqlDatabase::database(database_, false).close();
    QSqlDatabase::removeDatabase(database_);
    database_.clear();
}
