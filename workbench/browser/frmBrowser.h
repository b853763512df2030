// The workbench's small web browser window "Veltrix Browser": a toolbar, an
// address box and a browser pane over the program's local pages.
#pragma once

#include <QDialog>

class BrowserView;
class QComboBox;
class QLabel;
class QTimer;
class QToolBar;
class QWidget;

class frmBrowser : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowser(QWidget* parent = nullptr);

    QString StartingAddress;  // opened when the window loads; empty: none

    QToolBar* tbToolBar;
    QWidget* picAddress;
    QLabel* lblAddress;
    QComboBox* cboAddress;
    BrowserView* brwWebBrowser;
    QTimer* timTimer;

    void Form_Load();
    void Form_Resize();
    void cboAddress_Click();
    void tbToolBar_ButtonClick(const QString& key);
    void timTimer_Timer();
    void brwWebBrowser_TitleChanged();
    // Keeps the address list: the current address moves to its top.
    void brwWebBrowser_Navigated();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool rewritingList_ = false;
    bool loaded_ = false;
};
