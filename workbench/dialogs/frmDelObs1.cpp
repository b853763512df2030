/*
 * Builds a fixed-size window holding four stacked frames, each with two radio buttons and its own
 * OK button, and shows one by sliding the others out of the window. The caller picks the frame
 * with showFrame, and an OK click accepts the dialog, leaving the answer in the checked state of
 * that frame's buttons.
 */
#include "workbench/dialogs/frmDelObs1.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// In pixels, far beyond the window's width of 540, so a frame moved here cannot be seen although
// it is never hidden.
constexpr int kOutOfView = 10000;

}  // namespace

frmDelObs1::frmDelObs1(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmDelObs1"));
    const char* options[4][2] = {
        {"Delete Observations From End Of Series", "Delete Observations From Beginning Of The Series"},
        {"Perform Error Analysis For Out-Of-Sample Forecasts From A Single Origin", "Discard Deleted Observations"},
        {"Use The Deleted Observations As \"Retained Data\". The Number Of Forecasts Will Be Changed to Equal the "
         "Number Of Retained Data.",
         "Discard Deleted Observations"},
        {"Perform Error Analysis For Out-Of-Sample Forecasts From Multiple Origins",
         "Perform Error Analysis For Out-Of-Sample Forecasts From A Single Origin"}};
    // Follows the order of the rows in options: row f supplies the texts for the buttons stored
    // through arrays[f], so the two must be changed together.
    std::array<std::array<QRadioButton*, 2>*, 4> arrays{&optChoices, &optChoices2, &optChoice3, &optChoices4};
    for (int f = 0; f < 4; ++f) {
        fraDelObs[f] = new QFrame(this);
        fraDelObs[f]->setObjectName(QStringLiteral("fraDelObs%1").arg(f + 1));
        auto* layout = new QVBoxLayout(fraDelObs[f]);
        for (int k = 0; k < 2; ++k) {
            // Radio buttons exclude each other within one parent, so having the frame as parent
            // keeps the four choices independent. None is checked at the start.
            auto* option = new QRadioButton(QString::fromUtf8(options[f][k]), fraDelObs[f]);
            (*arrays[f])[k] = option;
            layout->addWidget(option);
        }
        if (f == 0) {
            auto* note = new QLabel(QStringLiteral("(You might want to either delete the observations or withhold the "
                                                   "observations so you can perform forecast accuracy analysis.  The "
                                                   "next screen will give you those two options)"),
                                    fraDelObs[f]);
            note->setWordWrap(true);
            layout->addWidget(note);
        }
        cmdOK[f] = new QPushButton(QStringLiteral("OK"), fraDelObs[f]);
        layout->addWidget(cmdOK[f], 0, Qt::AlignHCenter);
        connect(cmdOK[f], &QPushButton::clicked, this, &QDialog::accept);
        fraDelObs[f]->setFixedWidth(520);
        fraDelObs[f]->adjustSize();
    }
    setFixedSize(540, 200);
}

void frmDelObs1::showFrame(int index) {
    // showFrame(2) puts the third frame at x = 0 and the other three at 10000. Until the first
    // call all four lie on top of each other at the origin.
    for (int f = 0; f < 4; ++f) fraDelObs[f]->move(f == index ? 0 : kOutOfView, 0);
}
