// The pickers the user-defined series dialog opens: "DataType Selections"
// (the data type 0 to 3) and "Method" (a weekday, a month, a quarter, or
// the advisory notice of a series whose values the user types).
#pragma once

#include <QDialog>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmMethod : public QDialog {
    Q_OBJECT
public:
    enum Page { Weekday, Month, Advisory, Quarter };
    // `page` is the page in view; `caption` the window's caption.
    frmMethod(Page page, const QString& caption, QWidget* parent = nullptr);

    std::vector<QRadioButton*> weekdays;  // Sunday ... Saturday
    std::vector<QRadioButton*> months;    // January ... December
    std::vector<QRadioButton*> quarters;  // first ... fourth
    QCheckBox* Check1;
    QPlainTextEdit* Text1;
    QPushButton *OK, *Cancel;

    // OK: the page's choice goes to its global (the advisory page writes
    // `marker` when its box is ticked).
    void OK_Click();
    void setAdvisoryMarker(const QString& marker) { marker_ = marker; }

private:
    Page page_;
    QString marker_;
};

class frmDataType : public QDialog {
    Q_OBJECT
public:
    explicit frmDataType(QWidget* parent = nullptr);
    std::vector<QRadioButton*> types;  // 0 ... 3
    QPushButton *Command1, *Command2;
    // The chosen type after OK.
    int chosen() const;
};
