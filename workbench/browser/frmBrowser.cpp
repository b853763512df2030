/*
 * Drives a browser pane from a toolbar and an editable address list, and keeps the window title in
 * step with the page. Buttons and addresses start timTimer before they act; its ticks show a
 * working title until the pane is no longer busy, then the page's name. cboAddress_Click calls
 * brwWebBrowser_Navigated itself to update the list, whereas toolbar moves leave the list as it
 * is.
 */
#include "workbench/browser/frmBrowser.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

#include "common/controls/twips.h"
#include "common/help/BrowserView.h"
#include "common/help/help_window.h"

namespace {

// The home and search pages are the program's own help pages: the browser
// opens local pages only.
QString homePage() { return helpFolder() + QStringLiteral("/CONTENTS.htm"); }
QString searchPage() { return helpFolder() + QStringLiteral("/main3299.htm"); }

}  // namespace

frmBrowser::frmBrowser(QWidget* parent)
    : QDialog(parent, Qt::Window),
      tbToolBar(new QToolBar(this)),
      picAddress(new QWidget(this)),
      lblAddress(new QLabel(QStringLiteral("&Address:"), picAddress)),
      cboAddress(new QComboBox(picAddress)),
      brwWebBrowser(new BrowserView(this)),
      timTimer(new QTimer(this)) {
    setWindowTitle(QStringLiteral("Veltrix Browser"));
    setWindowState(Qt::WindowMaximized);
    // Each name is the button's caption and also the key tbToolBar_ButtonClick compares, so the
    // two places must agree. Capturing the pointer by value works because string literals outlive
    // the loop and the window.
    for (const char* key : {"Back", "Forward", "Stop", "Refresh", "Home", "Search"}) {
        QAction* button = tbToolBar->addAction(QLatin1String(key));
        button->setObjectName(QLatin1String(key));
        connect(button, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(QLatin1String(key)); });
    }
    // lineEdit() is null until the box is editable, so this must precede the returnPressed
    // connection.
    cboAddress->setEditable(true);
    lblAddress->setBuddy(cboAddress);
    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);
    connect(cboAddress, &QComboBox::activated, this, &frmBrowser::cboAddress_Click);
    connect(cboAddress->lineEdit(), &QLineEdit::returnPressed, this, &frmBrowser::cboAddress_Click);
    connect(brwWebBrowser, &BrowserView::TitleChange, this, &frmBrowser::brwWebBrowser_TitleChanged);
}

// A window can be shown many times; loaded_ lets Form_Load run on the first show only, so
// StartingAddress has to be set before then.
void frmBrowser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

void frmBrowser::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmBrowser::Form_Load() {
    tbToolBar->update();
    Form_Resize();
    cboAddress->move(twips::toPixels(50), lblAddress->y() + lblAddress->height() + twips::toPixels(15));
    if (StartingAddress.isEmpty()) return;
    cboAddress->setEditText(StartingAddress);
    cboAddress->addItem(StartingAddress);
    timTimer->start();
    brwWebBrowser->Navigate(StartingAddress);
}

// Works from the top down, each row starting from the height just given to the one above. The
// label and the box are children of picAddress, so their coordinates count from its corner, not
// the window's.
void frmBrowser::Form_Resize() {
    const int inner = width();
    tbToolBar->setGeometry(0, 0, inner, tbToolBar->sizeHint().height());
    lblAddress->setGeometry(twips::toPixels(50), 0, lblAddress->sizeHint().width(), lblAddress->sizeHint().height());
    const int boxTop = lblAddress->height() + twips::toPixels(15);
    picAddress->setGeometry(0, tbToolBar->height(), inner, boxTop + cboAddress->sizeHint().height() + 4);
    cboAddress->setGeometry(twips::toPixels(50), boxTop, inner - twips::toPixels(100), cboAddress->sizeHint().height());
    const int top = picAddress->y() + picAddress->height();
    brwWebBrowser->setGeometry(0, top, inner - twips::toPixels(100), height() - top - twips::toPixels(100));
}

void frmBrowser::cboAddress_Click() {
    if (rewritingList_) return;
    timTimer->start();
    // The typed text is taken here, before brwWebBrowser_Navigated replaces it with the pane's own
    // address.
    brwWebBrowser->Navigate(cboAddress->currentText());
    brwWebBrowser_Navigated();
}

void frmBrowser::tbToolBar_ButtonClick(const QString& key) {
    timTimer->start();
    if (key == QLatin1String("Back")) {
        brwWebBrowser->GoBack();
    } else if (key == QLatin1String("Forward")) {
        brwWebBrowser->GoForward();
    } else if (key == QLatin1String("Refresh")) {
        brwWebBrowser->Refresh();
    } else if (key == QLatin1String("Home")) {
        brwWebBrowser->Navigate(homePage());
    } else if (key == QLatin1String("Search")) {
        brwWebBrowser->Navigate(searchPage());
    } else if (key == QLatin1String("Stop")) {
        // Ends the polling started at the top of this method; the title is set directly instead of
        // on a later tick.
        timTimer->stop();
        brwWebBrowser->Stop();
        setWindowTitle(brwWebBrowser->LocationName());
    }
}

void frmBrowser::timTimer_Timer() {
    if (brwWebBrowser->Busy()) {
        setWindowTitle(QStringLiteral("Working..."));
        return;
    }
    timTimer->stop();
    setWindowTitle(brwWebBrowser->LocationName());
}

void frmBrowser::brwWebBrowser_TitleChanged() { setWindowTitle(brwWebBrowser->LocationName()); }

void frmBrowser::brwWebBrowser_Navigated() {
    setWindowTitle(brwWebBrowser->LocationName());
    // Makes cboAddress_Click return at once while the items move, so the rewrite cannot start
    // another navigation.
    rewritingList_ = true;
    const QString address = brwWebBrowser->LocationURL();
    const int at = cboAddress->findText(address);
    // Removing the old entry first avoids a duplicate: with A, B, C listed, going to C gives C, A,
    // B. findText respects letter case, so the same path in other capitals counts as a new entry.
    if (at >= 0) cboAddress->removeItem(at);
    cboAddress->insertItem(0, address);
    cboAddress->setCurrentIndex(0);
    rewritingList_ = false;
}
