// A workbook run's test folder: the engine host in the application folder,
// the sales workbook in its own folder "wb" with quick engine rules there,
// and the status window's text followed while a run shows it.
#pragma once

#include <QPlainTextEdit>
#include <QTimer>
#include <functional>

#include "batch/run/frmStatus.h"
#include "platform/data/xlsx_reader.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/simulated_sets.h"

namespace vxtest {

class WorkbookRun : public BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), appPath("zododedur"));
        write("REMINDERFYI.NRD", "x");
        write("libtamberly.so", "x");
        QDir().mkpath(appPath("wb"));
        QFile::copy(QString::fromStdString(fixture("batch/SALESBOOK.xls")), book());
        // The engine runs in the workbook's folder, under its rules there.
        write("wb/ENGINE.GO", quickRules());
    }
    QString book() const { return appPath("wb/SALESBOOK.xls"); }
    // Follows the status window's text while the run shows it.
    void followStatus() {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [this, poll] {
            frmStatus* w = frmStatus::loaded();
            if (!w) return;
            statusText = w->Text1->toPlainText();
            QObject::connect(w->Text1, &QPlainTextEdit::textChanged, [this, w] { statusText = w->Text1->toPlainText(); });
            if (onStatus) onStatus(*w);
            poll->deleteLater();
        });
        poll->start(20);
    }
    data::Sheet written(const QString& folder = QStringLiteral("wb")) const {
        data::Workbook out;
        QString error;
        EXPECT_TRUE(data::readXlsx(appPath(folder + "/velxb.xlsx"), out, error)) << error.toStdString();
        return out.sheets.empty() ? data::Sheet{} : out.sheets.front();
    }
    QString statusText;
    std::function<void(frmStatus&)> onStatus;
};

}  // namespace vxtest
