// The splash window shown while the workbench starts: it closes itself on a
// click, on a key, or after five seconds, and stays above the other windows.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QTimer;

class frmTamberlySplash : public QDialog {
    Q_OBJECT
public:
    explicit frmTamberlySplash(QWidget* parent = nullptr);

    QLabel* lblProductName;
    QLabel* lblVersion;
    QLabel* lblFileDateTime;
    QLabel* lblPlatform;
    QLabel* imgLogo;
    std::array<QLabel*, 5> lblCompanyProduct{};  // elements 0, 2, 3 and 4
    QLabel* lblCopyright;
    QLabel* lblCompany;
    QLabel* lblWarning;
    QTimer* Timer1;

    void Form_Load();
    void Timer1_Timer();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
};
