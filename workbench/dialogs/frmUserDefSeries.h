// "User Defined Series": the name, data type, first-observation date and
// input method of a new user-defined input series. Its OK checks them and
// leaves the names of the series to add in sUserDefSeriesNames.
#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;
class frmtamberly;

class frmUserDefSeries : public QDialog {
    Q_OBJECT
public:
    // `window` holds the problem set's grids; `pulses` true while detected pulses are converted.
    frmUserDefSeries(frmtamberly& window, bool pulses);

    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit* Text1;
    QComboBox *Combo1, *Combo2;  // data type, input method
    QDateEdit* DTPicker1;
    QPushButton *Command1, *Command2;

    void Form_Load();
    // The data-type list's item: the picker.
    void Combo1_Click();
    // A method chosen.
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();

    // The methods offered for a seasonality and T periods.
    static QStringList offeredMethods(int seasonality, int periods);

private:
    // The "FYI" box, OK only, the text followed by two line breaks.
    static void fyi(const QString& text);
    bool headerExists(const QString& name, bool containsPrefix) const;
    // Puts the method box back on its first entry and runs that choice.
    void refuseMethod();
    // A monthly and a quarterly effect family are not kept side by side: the
    // columns whose header holds `stem` go. False when the stale results of
    // the last run could not be discarded.
    bool removeEffectFamily(const QString& stem);
    frmtamberly& window_;
    const SpreadGrid& grid_;
    bool pulses_;
};
