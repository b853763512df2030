#include "batch/run/error_page.h"

#include <QSaveFile>

#include "batch/project/cBatchFile.h"
#include "batch/run/error_list.h"
#include "batch/run/report_xml.h"
#include "common/problemset/ansi_text.h"

namespace batchrun {

QString errorPageText(const QString& outputFolder, int code) {
    const std::optional<QString> text = reportCodeText(outputFolder, code);
    if (text && !text->isEmpty()) return *text;
    return QStringLiteral("Error number ") + QString::number(code) +
           QStringLiteral(" occured.  This error was not found in your \"report.xml\", making it potentially outdated.  "
                          "Please contact ZMT for details.");
}

bool writeErrorPageFile(const QString& name, const QString& outputFolder, const QString& text, QString& error) {
    QSaveFile page(outputFolder + seriesStem(name) + QStringLiteral("err.html"));
    const QString content = QStringLiteral("<html><title>") + name + QStringLiteral(" error report</title>\r\n") +
                            QStringLiteral("<center><h1><u>Error Report for ") + name +
                            QStringLiteral("</u></h1><br><br>\r\n") + text + QStringLiteral("\r\n</center></html>\r\n");
    if (page.open(QIODevice::WriteOnly) && page.write(problemset::toAnsi(content)) >= 0 && page.commit()) return true;
    error = page.errorString();
    return false;
}

bool WriteSeriesErrorPage(int code, const QString& name, const QString& outputFolder, const QString& inDirectory,
                          QString& error, const QString& given) {
    const QString text = given.isEmpty() ? errorPageText(outputFolder, code) : given;
    appendErrorList({inDirectory + seriesStem(name), text});
    return writeErrorPageFile(name, outputFolder, text, error);
}

}  // namespace batchrun
