// The observation-deletion choices of the Apply command: four frames of
// two options each, one of them in view at a time, each with an OK button
// that ends the window. Closed by its close box, no choice was made.
#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QPushButton;
class QRadioButton;

class frmDelObs1 : public QDialog {
    Q_OBJECT
public:
    explicit frmDelObs1(QWidget* parent = nullptr);

    // Puts frame `index` (0 to 3) in view and the others out of view.
    void showFrame(int index);

    std::array<QFrame*, 4> fraDelObs{};
    std::array<QRadioButton*, 2> optChoices{}, optChoices2{}, optChoice3{}, optChoices4{};
    std::array<QPushButton*, 4> cmdOK{};
};
