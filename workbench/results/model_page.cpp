/*
 * Joins the lines with CR LF and escapes them in one go, before the page's own markup is added.
 */
#include "workbench/results/model_page.h"

QString modelPageHtml(const QStringList& modelLines) {
    QString text;
    // For an empty line left(-1) returns the whole string, which is still empty.
    for (const QString& line : modelLines) text += line.left(line.size() - 1) + QStringLiteral("\r\n");
    return QStringLiteral("<html><head>") + QStringLiteral("</head><body><p><pre>") + text.toHtmlEscaped() +
           QStringLiteral("</pre></p></body></html>");
}
