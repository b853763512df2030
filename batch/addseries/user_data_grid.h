// The grid windows of a manual user-defined series: one value column, row
// headers that name each observation's period, OK and Cancel. OK hides the
// window with its values for the generator; Cancel sets the exit flag and
// discards them.
#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <functional>

class QPushButton;
class QTableWidget;

// The row header of observation m: m right-aligned in five characters, three
// blanks, the year, and for seasonality 2 or more "/" and the period.
QString observationLabel(int m, int16_t beginYear, int16_t beginPeriod, int16_t seasonality);

class UserDataGrid : public QDialog {
    Q_OBJECT
public:
    // `tested`: OK needs a value above 0 (the history windows).
    UserDataGrid(QWidget* owner, const QString& name, const QString& caption, bool tested);

    QTableWidget* spdData;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    // Runs after Cancel, before the window closes (the future-values window
    // discards the history window too).
    std::function<void()> onCancel;

    // Rows for the observations numbered first .. first + count - 1 of a data
    // set beginning at (beginYear, beginPeriod), values 0; `header` heads the
    // value column unless empty.
    void layOut(const QString& header, int first, int count, int decimals, int16_t beginYear, int16_t beginPeriod,
                int16_t seasonality, bool historyWidth);
    QStringList values() const;  // column 1, rows in order
    void clear();                // the window unloaded: nothing kept

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    // The close box and Esc cancel too: a window closed unchecked would hand
    // the generator values nobody confirmed.
    void reject() override;

private:
    bool tested_;
};
