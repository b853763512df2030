// "For your information": a run from an existing model needs ENGINE.ZMT;
// the person provides it or has one of the preset control files copied
// over it, and chooses whether the new model is to be saved.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

class frmDefaults : public QDialog {
    Q_OBJECT
public:
    explicit frmDefaults(QWidget* owner = nullptr);

    QLabel* Label1;
    std::array<QRadioButton*, 4> Option1{};  // the person's own file, Predict, Tune, ReModel
    QPushButton* Command1;                   // Close

    // Applies the choice and closes.
    void Command1_Click();

private:
    void apply(int choice);
};
