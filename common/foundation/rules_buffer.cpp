#include "common/foundation/rules_buffer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/int16.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/sys/file_lookup.h"

namespace {

const QString kModule = QStringLiteral("vxmain");
const QString kPresentRules = QStringLiteral("ENGINE.USR");
const QString kDefaultRules = QStringLiteral("ENGINE.CND");
const QString kNoFileTitle = QStringLiteral("File does not exist");

// The rules file the list text names: a plain name in the application folder.
QString ruleSetName(const QString& text) {
    if (text.isEmpty() || text == QLatin1String("Select File") || text == QLatin1String("Present Rules"))
        return kPresentRules;
    const int paren = text.indexOf(QLatin1Char('('));
    const QString name = paren >= 0 ? text.left(paren).trimmed() : text;
    return QFileInfo(sys::fromStoredPath(name)).fileName();
}

void tell(const QString& message) {
    MainModule& m = vxmain();
    m.releaseMsgBox();
    cMsgBox& box = m.objMsgBox();
    box.Buttons = forms::vbOKOnly;
    box.Display(message, 0, kNoFileTitle);
}

// Copies the default rules over the present rules; false when there are none.
bool restoreDefaultRules() {
    const QString defaults = sys::resolvePath(forms::appFile(kDefaultRules));
    if (!FileExists(defaults)) return false;
    const QString present = sys::resolvePath(forms::appFile(kPresentRules));
    QFile::remove(present);
    QFile::copy(defaults, present);
    return true;
}

// Where the value of `keyword` stands: after the first bar that follows the
// keyword's first occurrence, up to the carriage return that ends that line.
// Raises the invalid-argument error when either is missing, or when the line
// ends before its bar (the value would be taken from another line).
struct RulePlace {
    qsizetype bar, lineEnd;
};

RulePlace placeOf(const QString& buffer, const QString& keyword) {
    const qsizetype p = buffer.indexOf(keyword);
    if (p < 0) throw forms::RuntimeError(forms::ERR_INVALID_CALL);
    const qsizetype bar = buffer.indexOf(QLatin1Char('|'), p);
    const qsizetype lineEnd = buffer.indexOf(QLatin1Char('\r'), p);
    if (bar < 0 || lineEnd < bar) throw forms::RuntimeError(forms::ERR_INVALID_CALL);
    return {bar, lineEnd};
}

}  // namespace

void read_analyze_jcl(const QString& ruleSetText) {
    MainModule& m = vxmain();
    m.setContext(kModule, QStringLiteral("read_analyze_jcl"));
    const QString proc = m.sProcName;
    forms::BusyPointer busy;
    Trace(kModule, proc, QStringLiteral("entering read_analyze_jcl sub"));
    Trace(kModule, proc, QStringLiteral("determine filename to open"));

    const QString name = ruleSetName(ruleSetText);
    const bool present = name.compare(kPresentRules, Qt::CaseInsensitive) == 0;
    m.sRulesFile = sys::resolvePath(forms::appFile(name));

    bool readIt = true;
    if (!FileExists(m.sRulesFile)) {
        Trace(kModule, proc,
              QStringLiteral("If filename does not exist & Engine.cnd does copy it to Engine.usr & advise user"));
        if (!present) {
            // An archived rule set that vanished while the wizard was open:
            // the present rules stay as they are.
            tell(QStringLiteral("The rule set ") + name +
                 QStringLiteral(" no longer exists. The present rules are unchanged."));
            readIt = false;
        } else if (restoreDefaultRules()) {
            tell(QStringLiteral("No Present Rules file exists. Defaults conditions have been restored."));
            m.sRulesFile = sys::resolvePath(forms::appFile(kPresentRules));
        } else {
            Trace(kModule, proc,
                  QStringLiteral("If filename & Engine.cnd do not exist advise user set cancel = true and exit sub"));
            tell(QStringLiteral("No Present Conditions or Default Conditions files exist. Please contact ZMT."));
            readIt = false;
        }
        // Restored defaults are read too, and still no run starts on rules
        // the user has not seen: Process/Run waits for the next Finish.
        m.bExit = true;
    }

    if (readIt) {
        Trace(kModule, proc, QStringLiteral("Open filename & set buff_analyze"));
        // A file that cannot be read leaves the buffer as it was, so that no
        // later write puts an empty rules file over the user's rules.
        QFile file(m.sRulesFile);
        if (file.open(QIODevice::ReadOnly)) {
            m.buff_analyze = QString::fromLatin1(file.readAll());
        } else {
            ReportError(forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS));
            m.bExit = true;
        }
    }
    Trace(kModule, proc, QStringLiteral("Exiting read_analyxe_jcl"));
}

void write_ANALYZE_jcl() {
    MainModule& m = vxmain();
    m.setContext(kModule, QStringLiteral("write_ANALYZE_jcl"));
    const QString proc = m.sProcName;
    forms::BusyPointer busy;
    Trace(kModule, proc, QStringLiteral("entering write-Analyze_jcl"));
    Trace(kModule, proc, QStringLiteral("writing to Engine.usr"));

    m.sRulesFile = sys::resolvePath(forms::appFile(kPresentRules));
    if (m.buff_analyze.isEmpty()) {
        // No rules were read: the file keeps the rules it holds.
        ReportError(forms::RuntimeError(forms::ERR_INVALID_CALL, QStringLiteral("No rules are loaded to be written.")));
        m.bExit = true;
        return;
    }
    // Written whole or not at all, so a failed write never leaves half a file.
    QSaveFile file(m.sRulesFile);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(m.buff_analyze.toLatin1()) == m.buff_analyze.size() && file.commit();
    forms::DoEvents();
    if (!written) {
        ReportError(forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS));
        m.bExit = true;
    }
    Trace(kModule, proc, QStringLiteral("exit sub"));
}

void GetRuleValue(const QString& keyword, int16_t& length, QString& value) {
    const QString& buffer = vxmain().buff_analyze;
    const RulePlace at = placeOf(buffer, keyword);
    length = forms::toInt16(at.lineEnd - at.bar - 1);
    value = buffer.mid(at.bar + 1, length);
}

void SetRuleValue(QString& buffer, const QString& keyword, const QString& value) {
    const RulePlace at = placeOf(buffer, keyword);
    buffer = buffer.left(at.bar + 1) + value + buffer.mid(at.lineEnd);
}
