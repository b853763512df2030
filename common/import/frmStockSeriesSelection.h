// "Stock Series Selection": the output series and the input series among
// the downloaded price columns.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QListWidget;
class QPushButton;

class frmStockSeriesSelection : public QDialog {
    Q_OBJECT
public:
    explicit frmStockSeriesSelection(QWidget* parent = nullptr);

    void Form_Load();
    void Command1_Click(int Index);
    void Command3_Click();  // OK
    void Command2_Click();  // Cancel
    void lstAvailableSeries_DblClick();
    void lstInputSeries_DblClick();
    void setbuttons();

    QListWidget* lstAvailableSeries = nullptr;
    QLineEdit* txtOutputSeries = nullptr;
    QListWidget* lstInputSeries = nullptr;
    std::array<QPushButton*, 6> Command1{};
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
};
