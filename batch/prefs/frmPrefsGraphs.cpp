/*
 * Shows the stored decimal places and graph choices in a modal dialog and, on OK, writes them back
 * to vxmain() and batchData(). Three parallel lists, the captions, the member pointers and
 * graphBoxes(), share one index from 0 to 8, and reordering one alone would tie a box to the wrong
 * flag. The constructor builds the widgets and then calls Form_Load to fill them; the radio
 * buttons go through optSelect_Click to switch the nine boxes on or off. OK saves the file and
 * reads it again before the dialog closes.
 */
#include "batch/prefs/frmPrefsGraphs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "batch/batch_data.h"
#include "batch/prefs/batch_preferences.h"
#include "common/foundation/vxmain.h"

namespace {

// This is the window's order. The preferences file puts Fore before FitFore, so an index into this
// list does not fit the table of element names.
const char* const kGraphCaptions[9] = {"Actuals Graph",
                                       "Actuals Cleansed Graph",
                                       "Actuals And  Fit Graph",
                                       "Actuals And Forecasts Graph",
                                       "Actuals, Fit, And Forecasts Graph",
                                       "Actuals And Residuals Grpah",
                                       "Fit And Forecasts Graph",
                                       "Forecasts Graph",
                                       "Residuals Graph"};

// The flags the nine boxes stand for, in the same order.
bool GraphPreferences::* const kGraphFlags[9] = {
    &GraphPreferences::bPrefAct,        &GraphPreferences::bPrefActClen, &GraphPreferences::bPrefActFit,
    &GraphPreferences::bPrefActFore,    &GraphPreferences::bPrefActFitFore, &GraphPreferences::bPrefActRes,
    &GraphPreferences::bPrefFitFore,    &GraphPreferences::bPrefFore,    &GraphPreferences::bPrefRes};

}  // namespace

frmPrefsGraphs::frmPrefsGraphs(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("User Preferences"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* decimals = new QHBoxLayout;
    txtPref1 = new QLineEdit(this);
    txtPref1->setMaxLength(1);
    txtPref1->setAlignment(Qt::AlignCenter);
    txtPref1->setFixedWidth(40);
    txtPref1->installEventFilter(this);
    decimals->addWidget(txtPref1);
    decimals->addWidget(new QLabel(QStringLiteral("Number Of Decimal Places In Data(2 to 9)"), this));
    decimals->addStretch();
    layout->addLayout(decimals);

    auto* group = new QButtonGroup(this);
    const char* const options[3] = {"All Graphs", "No Graphs", "Select Graphs"};
    for (int i = 0; i < 3; ++i) {
        optSelect[i] = new QRadioButton(QString::fromUtf8(options[i]), this);
        group->addButton(optSelect[i], i);
        layout->addWidget(optSelect[i]);
        // clicked fires for the user's clicks and not for setChecked, which is why Form_Load calls
        // the handler itself.
        connect(optSelect[i], &QRadioButton::clicked, this, [this, i] { optSelect_Click(i); });
    }

    // The graph boxes have no caption of their own: a label stands beside each.
    auto* graphs = new QGridLayout;
    graphs->setContentsMargins(24, 0, 0, 0);
    // Holds the addresses of the members because the loop creates the boxes and stores them;
    // graphBoxes() is of use only after it has run.
    QCheckBox** boxes[9] = {&chkact, &chkactclen, &chkactfit, &chkactfore, &chkactfitfore,
                            &chkactres, &chkfitfore, &chkfore, &chkres};
    for (int i = 0; i < 9; ++i) {
        *boxes[i] = new QCheckBox(this);
        labels_[i] = new QLabel(QString::fromUtf8(kGraphCaptions[i]), this);
        labels_[i]->setBuddy(*boxes[i]);
        graphs->addWidget(*boxes[i], i, 0);
        graphs->addWidget(labels_[i], i, 1);
    }
    graphs->setColumnStretch(1, 1);
    layout->addLayout(graphs);

    chkNoLimits = new QCheckBox(QStringLiteral("Forecasts Only, No Lower or Upper Limits"), this);
    layout->addWidget(chkNoLimits);

    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmPrefsGraphs::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrefsGraphs::cmdCancel_Click);

    // Comes last because it reaches the widgets created above through their member pointers.
    Form_Load();
}

std::array<QCheckBox*, 9> frmPrefsGraphs::graphBoxes() const {
    return {chkact, chkactclen, chkactfit, chkactfore, chkactfitfore, chkactres, chkfitfore, chkfore, chkres};
}

void frmPrefsGraphs::Form_Load() {
    const GraphPreferences& p = batchData().prefs;
    txtPref1->setText(QString::number(vxmain().iDecimals));
    // No Graphs wins when both flags are set, and with neither set the window shows All Graphs.
    const int option = !p.bPrefSelGraphs && !p.bPrefNoGraphs ? 0 : p.bPrefNoGraphs ? 1 : 2;
    optSelect[option]->setChecked(true);
    // Sets the enabled state before the ticks below. For options 0 and 1 it leaves the boxes
    // empty, so the nine stored flags are not shown.
    optSelect_Click(option);
    if (option == 2) {
        const std::array<QCheckBox*, 9> boxes = graphBoxes();
        for (int i = 0; i < 9; ++i) boxes[i]->setChecked(p.*kGraphFlags[i]);
    }
    chkNoLimits->setChecked(p.bPrefNoLimits);
}

void frmPrefsGraphs::optSelect_Click(int index) {
    const bool select = index == 2;
    const std::array<QCheckBox*, 9> boxes = graphBoxes();
    for (int i = 0; i < 9; ++i) {
        // Leaving Select Graphs drops the ticks, so coming back to it starts from nine empty
        // boxes.
        if (!select) boxes[i]->setChecked(false);
        boxes[i]->setEnabled(select);
        labels_[i]->setEnabled(select);
    }
}

void frmPrefsGraphs::cmdOK_Click() {
    const QString text = txtPref1->text();
    // Compares as text, which works since the box takes one character: "5" gives 5, while "1", "x"
    // and an empty box give 2.
    vxmain().iDecimals = text > QLatin1String("9") || text < QLatin1String("2") ? 2 : static_cast<int16_t>(text.toInt());
    GraphPreferences& p = batchData().prefs;
    if (optSelect[0]->isChecked()) {
        p.bPrefAllGraphs = true;
        p.bPrefNoGraphs = false;
        p.bPrefSelGraphs = false;
    } else if (optSelect[1]->isChecked()) {
        p.bPrefNoGraphs = true;
    } else {
        p.bPrefNoGraphs = false;
        p.bPrefSelGraphs = true;
        const std::array<QCheckBox*, 9> boxes = graphBoxes();
        // The nine flags are written for this option alone; with the other two they keep their
        // former values.
        for (int i = 0; i < 9; ++i) p.*kGraphFlags[i] = boxes[i]->isChecked();
    }
    p.bPrefNoLimits = chkNoLimits->isChecked();
    // Saving comes first: LoadPrefXmlFile overwrites the values in memory from the file, so the
    // reverse order would lose the choices just made.
    SavePrefXmlFile(preferencesFile());
    LoadPrefXmlFile();
    accept();
}

void frmPrefsGraphs::cmdCancel_Click() {
    vxmain().bExit = true;
    reject();
}

bool frmPrefsGraphs::eventFilter(QObject* watched, QEvent* event) {
    // A click in the decimals box selects its whole text.
    if (watched == txtPref1 && event->type() == QEvent::MouseButtonPress) {
        txtPref1->setFocus();
        // Runs once the press has been handled; selecting at once would be undone when the line
        // edit places its cursor for the same click.
        QTimer::singleShot(0, txtPref1, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}
