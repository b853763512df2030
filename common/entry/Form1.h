// The input-series structure window: the transfer-function boxes on a
// scrolled pane beside a tree of placeholder input series, with up-downs for
// the three counts. It holds no model and stores nothing.
#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QScrollBar;
class QTreeWidget;
class UpDown;

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    void Form_Load();

    QWidget* Frame1 = nullptr;
    QTreeWidget* Treeview4 = nullptr;
    QWidget* Picture1 = nullptr;  // the viewport
    QWidget* Picture2 = nullptr;  // the pane
    QScrollBar* VScroll1 = nullptr;
    std::array<QLabel*, 13> lblInputmod{};
    std::array<QLineEdit*, 13> txtInputmod{};  // 2 to 12
    UpDown* upInputDOP = nullptr;
    UpDown* udInputDenominators = nullptr;
    UpDown* udInputNumerators = nullptr;

private:
    // A value above the count's limit is refused and brought back to it;
    // the box shows the value.
    void countChanged(UpDown* control, int limit, const QString& title, const QString& message, int box);
};
