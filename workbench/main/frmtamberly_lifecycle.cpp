// The main window's load, resize and close, the File menu's opening check
// and File/Exit.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

#include "common/controls/UpDown.h"
#include "common/controls/twips.h"
#include "common/foundation/CSetting.h"
#include "common/foundation/Log.h"
#include "common/foundation/Mru.h"
#include "common/foundation/app_files.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/preferences.h"
#include "common/foundation/properties_status.h"
#include "common/foundation/report_cleanup.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "common/help/BrowserView.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/controls/menu_items.h"
#include "workbench/dialogs/frmDataPointInfo.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/startup/command_line.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// Brings the main window up and takes it down again. Form_Load prepares preferences and settings,
// builds the status bar, sets the menus' first state and gives the tab manager its controls before
// it shows the window. Resizing reaches Form_Resize, which does nothing until that manager exists.
// close(), from File/Exit or a failed load, leads to closeEvent, which asks about saving and then
// runs Form_QueryUnload and Form_Unload in that order. A called step asks for a stop by setting
// vxmain().bExit.
const QString kPreferencesFolder = QStringLiteral("DEFAULTXSD");
const QString kSplitterLayout = QStringLiteral("rptlayout.bin");
// In twips and for the outer frame, title bar and borders included. At 15 twips to the pixel the
// width is 610 pixels.
constexpr double kMinWidth = 9150, kMinHeight = 6500;
constexpr double kReportTreeWidth = 2000;

// Runs a step of the load whose failure is passed over.
template <typename Step>
void passOver(Step step) {
    // Only RuntimeError is passed over; any other exception leaves the load.
    try {
        step();
    } catch (const forms::RuntimeError&) {
    }
}

}  // namespace

void frmtamberly::setContext(const QString& procedure) {
    vxmain().setContext(QStringLiteral("frmtamberly"), procedure);
    contextString = QStringLiteral("frmtamberly-") + procedure;
}

// Two blanks part the file name from the title; without a name the title and build stand alone.
QString frmtamberly::captionFor(const QString& fileName) {
    const QString build = forms::App().Title + QStringLiteral(" Build: ") + forms::versionText();
    return fileName.isEmpty() ? build : fileName + QStringLiteral("  ") + build;
}

QString frmtamberly::newSeriesCaption() { return QStringLiteral("New Series ") + captionFor(QString()); }

void frmtamberly::DisplayMsg(const QString& message) {
    cMsgBox& box = vxmain().objMsgBox();
    box.Display(message, forms::vbOKOnly, QStringLiteral("Veltrix Series Properties"));
}

// ---------------------------------------------------------------------------
// Load

void frmtamberly::Form_Load() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    setContext(QStringLiteral("Form_Load"));
    m.objMsgBox();
    const QString app = forms::App().Path;
    bool found = false;
    try {
        // Thrown here so that this failure takes the same way out as others in the block: report,
        // close, and no further loading.
        if (!QDir::setCurrent(app)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
        const QFileInfoList entries = QDir(app).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
        // The name has to match in case as well; a folder called "defaultxsd" does not count as
        // found.
        for (const QFileInfo& entry : entries)
            if (entry.fileName() == kPreferencesFolder) found = true;
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        close();
        return;
    }
    if (!found) QDir(app).mkdir(kPreferencesFolder);
    // The two preference files are looked for and written with this folder as the current one. The
    // application folder is made current again before the preferences are loaded.
    QDir::setCurrent(QDir(app).filePath(kPreferencesFolder));
    // Each file is written only when missing, so saved preferences are kept. The steps are wrapped
    // one by one, so a failed schema does not keep the preferences from being tried.
    passOver([] {
        if (!FileExists(preferencesSchemaFile())) CreatPrefXSD();
    });
    passOver([] {
        if (!FileExists(preferencesFile())) SavePrefXmlFile(preferencesFile());
    });
    QDir::setCurrent(app);
    passOver([] { LoadPrefXmlFile(); });

    passOver([&] { m.objSetting().Init(std::nullopt, false); });
    LoadSettings();
    // LoadSettings has already reported the error. Leaving here means that the panels and the tab
    // manager are never made, so the resize and close code has to cope with null pointers.
    if (m.bExit) {
        m.releaseMsgBox();
        close();
        return;
    }

    // Status bar: status, engine size, filler, date, time.
    pnlstatus = new QLabel(QStringLiteral("Current Status"));
    pnlEngine = new QLabel;
    pnlFiller = new QLabel;
    pnlDate = new QLabel(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    pnlTime = new QLabel(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
    for (QLabel* panel : {pnlstatus, pnlEngine, pnlFiller, pnlDate, pnlTime}) {
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumWidth(twips::toPixels(1400));
        // Adding a panel gives it to the status bar, which deletes it later. The order of the list
        // is the order on screen.
        StatusBar1->addWidget(panel);
    }
    // The filler went through the loop for its place in the row; without a frame it looks like a
    // gap. Form_Resize sets its width.
    pnlFiller->setFrameShape(QFrame::NoFrame);
    ShowEngineSize(*pnlEngine);
    // The date and time panels keep the time of day, as a clock does.
    auto* clock = new QTimer(this);
    clock->setObjectName(QStringLiteral("StatusClock"));
    connect(clock, &QTimer::timeout, this, [this] {
        if (pnlDate) pnlDate->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        if (pnlTime) pnlTime->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
    });
    // The panels show the short format, but a tick each second keeps them close behind the change
    // of minute or day.
    clock->start(1000);
    StatusBar1->setVisible(false);
    tlbtamberly->setVisible(false);
    gphToolbar->setVisible(false);

    // The report splitter: the tree pane keeps 2000 twips at least; its
    // width comes from the saved layout when there is one.
    TreeView1->setMinimumWidth(twips::toPixels(kReportTreeWidth));
    QFile layoutFile(forms::appFile(kSplitterLayout));
    // A missing file, one that cannot be opened and a state the splitter rejects all end in the
    // default split of 2000 to 8000 twips. SaveSettings writes this file on closing.
    if (!(layoutFile.exists() && layoutFile.open(QIODevice::ReadOnly) && SSSplitter1->restoreState(layoutFile.readAll())))
        SSSplitter1->setSizes({twips::toPixels(kReportTreeWidth), twips::toPixels(8000)});

    setWindowTitle(captionFor(QString()));

    // From here the menus are set for a window without data: forecast and series items are off,
    // while New and Import show.
    setItemEnabled(mnu_forecast->menuAction(), false);
    mnu_file_export->setVisible(false);
    mnu_File_New->setVisible(true);
    setItemEnabled(mnu_file_save, false);
    mnu_view->menuAction()->setVisible(false);
    offer(mnu_forecast_runwhatif, false);
    offer(mnu_series_add_holidays, false);
    offer(mnu_series->menuAction(), false);
    offer(mnu_series_information, false);
    mnu_file_print->setVisible(false);
    mnu_file_pagesetup->setVisible(false);
    mnu_file_import->setVisible(true);
    mnu_forecast->menuAction()->setVisible(false);
    mnu_series_properties->setVisible(false);
    offer(mnu_file_saveas, false);

    d.bHiddenColumns = false;
    d.bNewOutputSeries = false;
    mnu_test->menuAction()->setVisible(hasSwitch(programArguments(), QStringLiteral("/DEV")));
    d.bGraphByDate = true;

    // Once the manager exists Form_Resize goes to work. Its references therefore have to be filled
    // before HideTabs and Hideall, and before show(), which brings a resize.
    tabManager = std::make_unique<clTabManager>();
    clTabManager& tabs = *tabManager;
    tabs.tabRefObj = MainTab;
    tabs.formRefObj = this;
    tabs.gridRefObj = fpSpread1;
    tabs.CtrlGraphRefObj = Graph1;
    tabs.GridFutureValuesRefObj = fpFutureValues;
    tabs.GridForecastRefObj = fpForecast;
    tabs.GridActFitRefObj = fpActFit;
    tabs.GridActForeRefObj = fpActFore;
    tabs.GridRetainedDataRefObj = fpRetainedData;
    tabs.ModelRefObj = ModelBrowser;
    tabs.FrameModelRefObj = FrameModel;
    tabs.GridPlotForeFVRefObj = fpPlotForeFV;
    tabs.FrameInterventionsRefObj = fraInterventions;

    WebBrowser1->Navigate(QStringLiteral("file://") + app + QStringLiteral("/noreports.htm"));
    tabs.HideTabs();
    tabs.Hideall();
    // At least one observation is needed, while 0 forecasts is a valid entry.
    udObservations->setRange(1, 10000);
    udForecasts->setRange(0, 600);
    Mru::LoadMenu(Recent, *mnu_file_sep);
    m.bPropertiesApplied = true;

    show();

    d.bGraphEdited.fill(false);
    mnu_file_save->setVisible(bDataLoaded);
    frmDataPointInfo* info = dataPointInfo();
    // Done after show(), when the graph has its laid-out size. The panel's right edge lands 200
    // twips beyond the graph's width: 800 and 300 pixels wide with 13 pixels added gives x = 513.
    info->move(Graph1->width() - info->width() + twips::toPixels(200), Graph1->y() + twips::toPixels(50));
    // A session that ended without Form_Unload can leave working files behind; these deletions,
    // and those further down, let the new one start without them.
    deleteAppFile(QStringLiteral("ENGINE.GO"));
    deleteAppFile(QStringLiteral("NOTREND.ZMT"));
    deleteAppFile(QStringLiteral("ALLOWMOD.ZMT"));
    offer(mnu_series_hidecolumns, false);
    offer(mnu_series_restorecolumns, false);
    offer(mnu_series_restoreoriginaloutput, false);
    deleteAppFile(QStringLiteral("STARTMOD.123"));
    deleteAppFile(QStringLiteral("DATE.ZMT"));
    m.releaseMsgBox();
}

// Turns a failure into bExit, which Form_Load tests straight after the call.
void frmtamberly::LoadSettings() {
    try {
        vxmain().objSetting().setSaveMode(false);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        vxmain().bExit = true;
    }
}

// A failure is reported but not passed on, so it does not hold up the closing. If the settings
// call throws, the splitter layout is not written either.
void frmtamberly::SaveSettings() {
    try {
        vxmain().objSetting().setSaveMode(false);
        QFile file(forms::appFile(kSplitterLayout));
        if (!file.open(QIODevice::WriteOnly) || file.write(SSSplitter1->saveState()) < 0)
            throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
    }
}

// ---------------------------------------------------------------------------
// Resize

void frmtamberly::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutClient();
    Form_Resize();
}

void frmtamberly::Form_Resize() {
    // A minimized window has no useful size to lay out, and without the tab manager there is
    // nothing to resize yet.
    if (isMinimized() || !tabManager) return;
    setContext(QStringLiteral("Form_Resize"));
    try {
        const QRect frame = frameGeometry();
        // The limit is tested on the frame, but resize() takes the size without it, so the borders
        // are taken off. With a 610 pixel minimum, a frame of 500 and an inside width of 484, the
        // new width is 610 + 484 - 500 + 1 = 595, making the frame 611. The extra pixel matters
        // because the test is <=: a frame of exactly 610 would be caught again and again. std::max
        // leaves a side that is already large enough alone.
        if (twips::fromPixels(frame.width()) <= kMinWidth || twips::fromPixels(frame.height()) <= kMinHeight) {
            resize(std::max(width(), twips::toPixels(kMinWidth) + width() - frame.width() + 1),
                   std::max(height(), twips::toPixels(kMinHeight) + height() - frame.height() + 1));
            return;  // the resize comes back here at the new size
        }
        tabManager->ResizeTabs();
        int others = 0;
        for (QLabel* panel : {pnlstatus, pnlEngine, pnlDate, pnlTime})
            if (panel) others += panel->width();
        // The filler takes what the other panels leave: 1000 pixels less four panels of 100 gives
        // 600. Zero is the floor when they need more than the window has.
        if (pnlFiller) pnlFiller->setFixedWidth(std::max(0, width() - others));
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
    }
}

// ---------------------------------------------------------------------------
// Close

void frmtamberly::closeEvent(QCloseEvent* event) {
    // A further close event after the unloading has begun is accepted at once; otherwise the
    // question and the unloading would run twice.
    if (closing_) {
        event->accept();
        return;
    }
    // The save question comes first, so that Cancel keeps the window and
    // everything in it.
    MainModule& m = vxmain();
    if (saveQuestionCancels()) {
        event->ignore();
        return;
    }
    m.objSeriesProperties().Dirty = false;
    // Set before the unloading, since Form_QueryUnload closes other windows and one of them may
    // lead back here.
    closing_ = true;
    Form_QueryUnload();
    Form_Unload();
    event->accept();
}

// Runs while the splitter still stands, because SaveSettings reads its state. closeEvent does not
// use the result.
bool frmtamberly::Form_QueryUnload() {
    setContext(QStringLiteral("Form_QueryUnload"));
    SaveSettings();
    unloadDataPointInfo();
    // This window is left out, since closing it here would send it a second close event. Hidden
    // windows are not touched.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible()) window->close();
    return true;
}

// The order counts: series properties are used first and released later, and the log stays open
// until the other releases are done.
void frmtamberly::Form_Unload() {
    MainModule& m = vxmain();
    setContext(QStringLiteral("Form_Unload"));
    m.objSeriesProperties().Dirty = false;
    m.colCleanupFiles = {QStringLiteral("engine.go"), QStringLiteral("engine.zmt")};
    CleanupReports(m.colCleanupFiles);
    MyEngine.reset();
    MyLite.reset();
    m.releaseMsgBox();
    m.releaseSeriesProperties();
    if (m.bTrace) {
        // The footer has to go in before the file is closed. Without tracing the log is not
        // touched.
        m.objLog().WriteFooter();
        m.objLog().CloseFile();
    }
    deleteAppFile(QStringLiteral("GROUPLST.ZMT"));
}

// True means that the caller should not go on. Both Apply and Cancel being enabled is taken as the
// sign of unapplied changes; on another tab, or with the frame hidden, no question is asked.
// CheckUnappliedChanges gives its answer through bExit.
bool frmtamberly::pendingEditStops() {
    if (!tabManager || MainTab->TabCaption(MainTab->Tab()) != QLatin1String("Historical Data")) return false;
    if (fraSeriesProperties->isHidden() || !btnApply->isEnabled() || !btnCancel->isEnabled()) return false;
    CheckUnappliedChanges();
    return vxmain().bExit;
}

// Called for the check itself; the menu opens whatever the answer.
void frmtamberly::mnu_file_Click() { pendingEditStops(); }

// Goes through close() so that leaving by the menu meets the same save question as the window's
// own close button.
void frmtamberly::mnu_File_Exit_Click() { close(); }
