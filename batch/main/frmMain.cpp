/*
 * Builds the main window, connects its menu entries to their handlers and carries the smaller
 * commands: preferences, help, link pages and the creation of the dialogs. The constructor
 * publishes the window through gMain and leaves the report panes and the status label hidden until
 * a command needs them. State shared with the rest of the program sits in vxmain() and
 * batchData(); bExit there tells a caller that a step wants it to stop. Closing runs through
 * closeEvent, which takes the exit steps first and ends the trace log last.
 */
#include "batch/main/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "batch/batch_data.h"
#include "batch/main/backup_folders.h"
#include "batch/dialogs/frmASCLoc.h"
#include "batch/dialogs/frmChooseOut.h"
#include "batch/dialogs/frmCmdLine.h"
#include "batch/dialogs/frmEdit.h"
#include "batch/dialogs/frmSelect.h"
#include "batch/messages.h"
#include "batch/prefs/frmPrefsGraphs.h"
#include "common/foundation/CSetting.h"
#include "common/foundation/Log.h"
#include "common/foundation/Mru.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/frmAbout.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/file_lookup.h"
#include "common/help/help_window.h"

namespace {

// Set by the constructor and cleared by the destructor, so mainWindow() gives null before the
// window exists and after it is gone.
frmMain* gMain = nullptr;

// Pixels of twips at 96 dots per inch.
constexpr int px(int twips) { return twips / 15; }

// The F-distribution tables the pooling report refers to; the hosts are ours to choose.
const QString kFTable1 = QStringLiteral("https://www.itl.nist.gov/div898/handbook/eda/section3/eda3673.htm");
const QString kFTable2 = QStringLiteral("https://www.statstables.example/FTest_Tab.php");

// Writes a one-link HTML page into the application folder, replacing an earlier one. The file is
// opened without the Text flag, so the \r\n pairs go out as written on every platform. A page that
// cannot be opened for writing raises the path or file access error.
void writeLinkPage(const QString& name, const QString& address) {
    QFile page(sys::resolvePath(forms::appFile(name)));
    if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    page.write(("<a href=" + address + ">\r\nLink to Website\r\n</a>\r\n").toUtf8());
}

}  // namespace

frmMain* mainWindow() { return gMain; }

// Widgets get `this`, `central` or the splitter as parent, so Qt deletes them with the window and
// the plain pointers in the class own nothing.
frmMain::frmMain(BatchCommandLine commandLine, QWidget* parent)
    : QMainWindow(parent), commandLine_(std::move(commandLine)) {
    gMain = this;
    setWindowTitle(forms::App().Title);
    // The integer division in px drops any remainder; here the values divide evenly: left 34, top
    // 127, width 832, height 577 pixels.
    setGeometry(px(510), px(1905), px(12480), px(8655));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(px(100), px(120), px(100), px(75));

    SSSplitter1 = new QSplitter(Qt::Horizontal, central);
    trvMenu = new QTreeWidget(SSSplitter1);
    trvMenu->setHeaderHidden(true);
    trvMenu->hide();
    brsReport = new QTextBrowser(SSSplitter1);
    connect(trvMenu, &QTreeWidget::itemClicked, this, [this] { trvMenu_Click(); });
    // Collapsing a tree node hides the report pane.
    connect(trvMenu, &QTreeWidget::itemCollapsed, this, [this] { brsReport->hide(); });
    // The two factors add up to 10000, so extra width is shared at about 27 to 73 between tree and
    // report.
    SSSplitter1->setStretchFactor(0, 2733);
    SSSplitter1->setStretchFactor(1, 7267);
    // Hiding the splitter takes both panes out of sight, whatever their own state; a pane hidden
    // by itself stays hidden when the splitter is shown again.
    SSSplitter1->hide();
    layout->addWidget(SSSplitter1, 1);

    spdData = new QTableWidget(central);
    spdData->hide();

    lblStatus = new QLabel(central);
    lblStatus->setFrameShape(QFrame::Box);
    lblStatus->setStyleSheet(QStringLiteral("QLabel { background: #0000FF; color: #FFFF00; font-weight: bold; }"));
    QFont font = lblStatus->font();
    font.setPointSizeF(9.75);
    font.setBold(true);
    lblStatus->setFont(font);
    lblStatus->setMinimumHeight(px(540));
    lblStatus->setMaximumWidth(px(10215));
    lblStatus->hide();
    // While the splitter is hidden this spacer takes up the free height and keeps the status label
    // at the bottom. Once the splitter is visible, its stretch of 1 wins over the 0 here.
    layout->addStretch(0);
    layout->addWidget(lblStatus);
    setCentralWidget(central);

    buildMenus();
}

frmMain::~frmMain() {
    // The test keeps a window that is being destroyed from clearing the pointer to another one
    // created after it.
    if (gMain == this) gMain = nullptr;
}

void frmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    // Adds one entry and connects it to a member function without arguments. A null handler leaves
    // the entry unconnected, for callers that connect it themselves or want it inert.
    auto item = [this](QMenu* menu, const QString& caption, void (frmMain::*handler)()) {
        QAction* action = menu->addAction(caption);
        if (handler) connect(action, &QAction::triggered, this, handler);
        return action;
    };

    mnufile = bar->addMenu(QStringLiteral("File"));
    mnuFileNew = item(mnufile, QStringLiteral("New Project"), &frmMain::mnuFileNew_Click);
    mnu_file_import = item(mnufile, QStringLiteral("Import"), &frmMain::mnu_file_import_Click);
    mnuFileOpen = item(mnufile, QStringLiteral("Open Project"), &frmMain::mnuFileOpen_Click);
    mnuFileClose = item(mnufile, QStringLiteral("Close"), &frmMain::mnuFileClose_Click);
    mnuFileRunExcel = item(mnufile, QStringLiteral("Run Excel File"), nullptr);
    // The handler takes the window as an argument and so does not fit the helper's member pointer;
    // a lambda passes it.
    connect(mnuFileRunExcel, &QAction::triggered, this, [this] { mnuFileRunExcel_Click(this); });
    mnu_file_sep = mnufile->addSeparator();
    for (int i = 0; i < 5; ++i) {
        Recent[i] = mnufile->addAction(QString());
        Recent[i]->setVisible(false);
        // Recent_Click counts from 1 while the array counts from 0: the first entry, Recent[0],
        // passes 1 and the last passes 5. The lambda copies i, since the loop variable is gone by
        // the time of a click.
        connect(Recent[i], &QAction::triggered, this, [this, i] { Recent_Click(i + 1); });
    }
    mnu_file_sep2 = mnufile->addSeparator();
    mnuFileExit = item(mnufile, QStringLiteral("Exit"), &frmMain::mnuFileExit_Click);

    mnuPreferences = bar->addMenu(QStringLiteral("Preferences"));
    mnuPrefs_Decimals = item(mnuPreferences, QStringLiteral("Decimals"), nullptr);
    // A doubled ampersand shows as one; a single one would mark a shortcut letter.
    mnupref_graphs = item(mnuPreferences, QStringLiteral("Decimals && Graphs"), &frmMain::mnupref_graphs_Click);
    mnuUser = item(mnuPreferences, QStringLiteral("User"), nullptr);
    for (QAction* hidden : {mnuPrefs_Decimals, mnuUser}) {
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }

    mnuBatch = bar->addMenu(QStringLiteral("Batch"));
    mnuBatchPrevReports = item(mnuBatch, QStringLiteral("Previous Reports"), &frmMain::mnuBatchPrevReports_Click);
    mnuBatchRun = item(mnuBatch, QStringLiteral("Run Project"), &frmMain::mnuBatchRun_Click);
    mnuBatchEdit = item(mnuBatch, QStringLiteral("Edit Series in Project"), &frmMain::mnuBatchEdit_Click);

    mnu_Select_Generated_Series = bar->addAction(QStringLiteral("Add Generated Series"));
    connect(mnu_Select_Generated_Series, &QAction::triggered, this, &frmMain::mnu_Select_Generated_Series_Click);
    mnu_Agg = bar->addAction(QStringLiteral("Aggregation"));
    connect(mnu_Agg, &QAction::triggered, this, &frmMain::mnu_Agg_Click);
    Mnu_Pool = bar->addAction(QStringLiteral("Pool"));
    connect(Mnu_Pool, &QAction::triggered, this, &frmMain::Mnu_Pool_Click);
    mnu_Adjust_ASCfiles = bar->addAction(QStringLiteral("Adjust ASC Files for Generated Series"));
    connect(mnu_Adjust_ASCfiles, &QAction::triggered, this, &frmMain::mnu_Adjust_ASCfiles_Click);
    // The entry is out of the user's sight, but its handler still runs as the last step of Add
    // Generated Series. enableProjectMenus may enable it again without making it visible.
    mnu_Adjust_ASCfiles->setVisible(false);
    mnu_Adjust_ASCfiles->setEnabled(false);
    // Gets no entries here; Form_Load shows this menu when the command line has /DEV.
    mnuTest = bar->addMenu(QStringLiteral("Test"));

    mnu_help = bar->addMenu(QStringLiteral("Help"));
    idm_help[0] = mnu_help->addAction(QStringLiteral("&Contents"));
    idm_help[1] = mnu_help->addAction(QStringLiteral("&Search for Help on"));
    for (int i = 0; i < 2; ++i) connect(idm_help[i], &QAction::triggered, this, [this, i] { idm_help_Click(i); });
    mnu_help_UsersGuide = item(mnu_help, QStringLiteral("Users Guide"), &frmMain::mnu_help_UsersGuide_Click);
    mnu_help_mixed_frequency =
        item(mnu_help, QStringLiteral("Mixed Frequency Guide"), &frmMain::mnu_help_mixed_frequency_Click);
    mnu_help_website = item(mnu_help, QStringLiteral("www.veltrix.example"), &frmMain::mnu_help_website_Click);
    mnu_help_ABout = item(mnu_help, QStringLiteral("About Veltrix"), &frmMain::mnu_help_ABout_Click);
}

void frmMain::Form_Resize() {
    // Below its smallest size the window springs back to it.
    if (isMinimized()) return;
    // resize() brings another resizeEvent and so this method again. It ends there because the next
    // pass asks for the size the window already has, which sends no event. The limits are 610 by
    // 433 pixels, 6500 / 15 being cut to 433.
    if (width() <= px(9150)) resize(px(9150), height());
    if (height() <= px(6500)) resize(width(), px(6500));
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// After File > Exit the exit steps run a second time here. That pass finds Dirty cleared and no
// project open, so neither the adjusted-files dialog nor the save question comes back.
void frmMain::closeEvent(QCloseEvent* event) {
    SaveSettings();
    try {
        exitSteps();
    } catch (const forms::RuntimeError&) {
        // reported; the window unloads all the same
    }
    // The footer comes after exitSteps because those steps still make trace calls.
    if (vxmain().bTrace) {
        vxmain().objLog().WriteFooter();
        vxmain().objLog().CloseFile();
    }
    event->accept();
}

void frmMain::showStatus(const QString& caption) {
    lblStatus->setText(caption);
    lblStatus->show();
}

// The Batch menu itself is enabled even when files are missing, so its other entries, such as Edit
// Series in Project, stay within reach; running, preferences, aggregation, pooling and generated
// series need every file.
void frmMain::enableProjectMenus(bool allPresent) {
    mnuBatch->menuAction()->setEnabled(true);
    mnuBatchRun->setEnabled(allPresent);
    for (QAction* a : {mnuPreferences->menuAction(), mnu_Select_Generated_Series, mnu_Adjust_ASCfiles, mnu_Agg, Mnu_Pool})
        a->setEnabled(allPresent);
}

void frmMain::loadRecentMenu() { Mru::LoadMenu(Recent, *mnu_file_sep); }

void frmMain::LoadSettings() {
    vxmain().setContext(QStringLiteral("frmMain"), QStringLiteral("LoadSettings"));
    Trace(QStringLiteral("frmMain"), QStringLiteral("LoadSettings"), QStringLiteral("Enter"));
    // Form_Load tests bExit right after this method, so a value left from before must not survive.
    vxmain().bExit = false;
    vxmain().objSetting().setSaveMode(false);
}

void frmMain::SaveSettings() {
    vxmain().setContext(QStringLiteral("frmMain"), QStringLiteral("SaveSettings"));
    vxmain().objSetting().setSaveMode(false);
}

void frmMain::LoadFTable1Link() { writeLinkPage(QStringLiteral("FTable1.html"), kFTable1); }
void frmMain::LoadFTable2link() { writeLinkPage(QStringLiteral("FTable2.html"), kFTable2); }

void frmMain::ClearOutputFolder() {
    const QString folder = batchData().sOutputPath;
    // An empty path must stop here: QDir takes it as the current directory, and the list would
    // then name the files there.
    if (folder.isEmpty()) return;
    // The Files filter leaves out sub-folders and hidden files, so those remain in the output
    // folder.
    deleteFiles(folder, QDir(folder).entryList(QDir::Files));
}

void frmMain::mnupref_graphs_Click() {
    vxmain().bExit = false;
    // The panes are hidden while the dialog is up and come back only if they were visible before,
    // so opening the preferences never reveals an empty report area.
    const bool paneShown = SSSplitter1->isVisible();
    SSSplitter1->hide();
    if (ctrlBatch) showStatus(QStringLiteral("File ") + ctrlBatch->InDirectory() + ctrlBatch->BatchName + QStringLiteral(" opened."));
    frmPrefsGraphs window(this);
    forms::showModal(window);
    if (paneShown) SSSplitter1->show();
}

void frmMain::mnu_help_ABout_Click() {
    frmAbout about(this);
    forms::showModal(about);
}

// The help pages are shown in the program's own help window, as the
// workbench shows them, not handed to a desktop browser that may be missing.
void frmMain::idm_help_Click(int index) {
    // The current directory is process-wide and may have been moved since start-up, so it is set
    // back to the application folder before help opens. Index 1 is the search entry, the other is
    // Contents.
    QDir::setCurrent(forms::App().Path);
    if (index == 1)
        showHelpSearch(this, QStringLiteral("main3299.htm"));
    else
        showHelpTopic(this, QStringLiteral("CONTENTS.htm"));
}

void frmMain::mnu_help_UsersGuide_Click() {
    openGuide(forms::appFile(QStringLiteral("VeltrixUsersGuide_batch1.pdf")), QStringLiteral("Users Guide"));
}
void frmMain::mnu_help_mixed_frequency_Click() {
    openGuide(forms::appFile(QStringLiteral("VeltrixUsersGuide_Mixed_Windows.pdf")), QStringLiteral("Mixed Frequency Guide"));
}
// The maker's pages are those shipped with the program.
void frmMain::mnu_help_website_Click() { showHelpTopic(this, QStringLiteral("CONTENTS.htm")); }

// This and the three methods below create their window at the first call and hand out the same one
// afterwards. The unique_ptr member owns it, so callers must not delete it or keep the reference
// beyond the main window's life.
frmASCLoc& frmMain::ascLoc() {
    if (!ascLoc_) ascLoc_ = std::make_unique<frmASCLoc>(*this);
    return *ascLoc_;
}
frmSelect& frmMain::select() {
    if (!select_) select_ = std::make_unique<frmSelect>(*this);
    return *select_;
}
frmChooseOut& frmMain::chooseOut() {
    if (!chooseOut_) chooseOut_ = std::make_unique<frmChooseOut>(*this);
    return *chooseOut_;
}
frmEdit& frmMain::edit() {
    if (!edit_) edit_ = std::make_unique<frmEdit>(*this);
    return *edit_;
}
