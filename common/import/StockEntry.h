// "Retrieve Stock Information": a ticker symbol, a date range and a
// frequency; "Get Data" downloads the quotes, the selection window picks the
// series, and the new problem set opens in the main window.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "common/import/import_host.h"

class GetStockData;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class StockEntry : public QDialog {
    Q_OBJECT
public:
    explicit StockEntry(ImportHost host, QWidget* parent = nullptr);
    ~StockEntry() override;

    void Form_Load();
    void Command1_Click();  // Get Data
    void Command2_Click();  // Cancel

    QLineEdit* txtSymbol = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    std::array<QRadioButton*, 3> Option1{};
    QLineEdit* txtAddress = nullptr;  // the quote service's base address, kept in the settings store
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    ImportHost host_;
    std::unique_ptr<GetStockData> stock_;
};
