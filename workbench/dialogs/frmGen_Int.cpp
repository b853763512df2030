/*
 * Asks for the starting and ending period of a series to be generated and keeps both within the
 * span of the data. Form_Load, run by the constructor, works out that span, stores its limits in
 * the iOrg fields and fills the boxes with them. Showing the dialog then runs openingCheck, which
 * closes it at once if the series cannot be generated, and OK tests the boxes against the stored
 * limits. Refusal on opening and Cancel both set the shared bExit flag.
 */
#include "workbench/dialogs/frmGen_Int.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/periods.h"
#include "common/foundation/vxmain.h"
#include "common/generated/intervention_series.h"
#include "platform/forms/message_box.h"

namespace {

// The number a text begins with, 0 when it begins with none.
double leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.'))) ++end;
    bool ok = false;
    // Just a sign, digits and points are taken, so "12ab" gives 12 and "1e3" gives 1. A text such
    // as "1.2.3" fails to convert as a whole and gives 0.
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0;
}

// Rounds to the nearest whole number, so "2.6" counts as 3.
int boxValue(const QLineEdit* box) { return static_cast<int>(std::lround(leadingNumber(box->text()))); }

}  // namespace

frmGen_Int::frmGen_Int(const QString& outputName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label5(new QLabel(this)),
      Label6(new QLabel(this)),
      Label1(new QLabel(QStringLiteral("Major Period"), this)),
      Label2(new QLabel(QStringLiteral("Minor Period"), this)),
      Label3(new QLabel(QStringLiteral("Major Period"), this)),
      Label4(new QLabel(QStringLiteral("Minor Period"), this)),
      Frame3D1(new QGroupBox(QStringLiteral("Starting"), this)),
      Frame3D2(new QGroupBox(QStringLiteral("Ending"), this)),
      Text1(new QLineEdit(QStringLiteral(" "), this)),
      Text2(new QLineEdit(QStringLiteral(" "), this)),
      Text3(new QLineEdit(QStringLiteral(" "), this)),
      Text4(new QLineEdit(QStringLiteral(" "), this)),
      Command1(new QPushButton(QStringLiteral("OK"), this)),
      Command2(new QPushButton(QStringLiteral("Cancel"), this)),
      outputName_(outputName) {
    setObjectName(QStringLiteral("frmGen_Int"));
    Label5->setWordWrap(true);
    Label6->setAlignment(Qt::AlignCenter);
    for (QLineEdit* box : {Text1, Text2, Text3, Text4}) {
        box->setAlignment(Qt::AlignRight);
        // Four characters for the major periods, which hold years, and two for the minor ones.
        box->setMaxLength(box == Text1 || box == Text3 ? 4 : 2);
        connect(box, &QLineEdit::editingFinished, this, [box] {
            // Disabled boxes are left out because an annual series shows "0" in them. The mask
            // would blank that, and OK would then refuse the box as empty.
            if (box->isEnabled()) box->setText(maskedNumber(box->text()));
        });
    }
    Text2->setEnabled(false);
    Text4->setEnabled(false);
    // Enter in a box never acts as OK.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    const auto frame = [](QGroupBox* box, QLabel* majorLabel, QLineEdit* major, QLabel* minorLabel, QLineEdit* minor) {
        auto* grid = new QGridLayout(box);
        grid->addWidget(majorLabel, 0, 0);
        grid->addWidget(major, 0, 1);
        grid->addWidget(minorLabel, 1, 0);
        grid->addWidget(minor, 1, 1);
    };
    frame(Frame3D1, Label1, Text1, Label2, Text2);
    frame(Frame3D2, Label3, Text3, Label4, Text4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label5);
    layout->addWidget(Label6);
    auto* frames = new QHBoxLayout;
    frames->addWidget(Frame3D1);
    frames->addWidget(Frame3D2);
    layout->addLayout(frames);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    resize(389, 265);
    connect(Command1, &QPushButton::clicked, this, &frmGen_Int::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmGen_Int::Command2_Click);
    // The window title is not set yet at this point, so the check that depends on it waits until
    // the dialog is shown.
    Form_Load();
}

// Reduces a typed text to its leading whole number: "007" becomes "7". Zero becomes an empty text,
// which OK then refuses as not filled in.
QString frmGen_Int::maskedNumber(const QString& text) {
    const long v = std::lround(leadingNumber(text));
    return v == 0 ? QString() : QString::number(v);
}

void frmGen_Int::Form_Load() {
    MainModule& m = vxmain();
    m.setContext(QStringLiteral("frmGen_Int"), QStringLiteral("Form_Load"));
    title_ = QStringLiteral("frmGen_Int-Form_Load");
    m.bExit = false;
    const clSeriesProperties& p = m.objSeriesProperties();
    // The new series counts too: 149 existing series still pass, 150 do not. The early return
    // leaves the boxes and limits unfilled, and the dialog closes itself when shown because bExit
    // is set.
    if (p.NumberOfSeries() + 1 > 150) {
        title_ = QStringLiteral("Generate Series");
        forms::MsgBox(QStringLiteral("Adding a new Series will exceed the maximum number of series in a data set.\r\n"),
                      forms::vbOKOnly, title_);
        m.bExit = true;
        return;
    }
    const int s = p.Seasonality();
    Label6->setText(QStringLiteral("Seasonality = %1").arg(s));
    // Without future values the span ends with the last forecast; the
    // count itself changes only when a series is added.
    iOrgNumPeriods = p.NumberOfObservations() + (p.NumberOfFurtureValues != 0 ? p.NumberOfFurtureValues : p.NumberOfForecasts);
    iOrgSeasonality = s;
    iOrgStartMajor = p.BeginningYear.trimmed().toInt();
    Text1->setText(p.BeginningYear.trimmed());
    int16_t endYear = 0, endPeriod = 0;
    // Turns the length into a last period: 112 monthly periods from period 1 of 1990 are nine full
    // years and four months, ending in period 4 of 1999.
    EndPeriod(static_cast<int16_t>(iOrgStartMajor), p.BeginningPeriod, static_cast<int16_t>(s),
              static_cast<int16_t>(iOrgNumPeriods), endYear, endPeriod);
    iOrgEndMajor = endYear;
    Text3->setText(QString::number(endYear));
    // An annual series has no minor period. Its boxes show 0 and are switched off, and limits of 0
    // let that value pass the checks on OK.
    const bool annual = s == 1;
    iOrgStartMinor = annual ? 0 : p.BeginningPeriod;
    iOrgEndMinor = annual ? 0 : endPeriod;
    Text2->setText(QString::number(iOrgStartMinor));
    Text4->setText(QString::number(iOrgEndMinor));
    Text2->setEnabled(!annual);
    Text4->setEnabled(!annual);
}

void frmGen_Int::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Text1->setFocus();
    Text1->selectAll();
    // Comes last because it may close the dialog again while it is being shown.
    openingCheck();
}

void frmGen_Int::openingCheck() {
    MainModule& m = vxmain();
    // The kind of series is worked out from the window's title and the output name, so the opener
    // must set the title before showing the dialog.
    const std::string caption = windowTitle().toStdString();
    if (vxgen::interventionKindOf(caption, outputName_.toStdString()) == vxgen::InterventionKind::SeasonalPulse &&
        m.objSeriesProperties().Seasonality() == 1) {
        // The answer is not looked at; either button leads to the dialog closing.
        forms::MsgBox(QStringLiteral("You cannot generate a 'Seasonal Pulse Intervention Series' for an output series "
                                     "with an annual (1) seasonality.\r\r"),
                      forms::vbOKCancel, QStringLiteral("For Your Information"));
        m.bExit = true;
        reject();
        return;
    }
    // Handles a refusal by Form_Load, which ran during construction, when the dialog was not open
    // and could not be dismissed.
    if (m.bExit) reject();
}

void frmGen_Int::Command1_Click() {
    // Tested first because boxValue reads an empty box as 0, which would bring up a misleading
    // range message.
    for (QLineEdit* box : {Text1, Text2, Text3, Text4})
        if (box->text().trimmed().isEmpty()) {
            forms::MsgBox(QStringLiteral("You must complete each section before you can proceed.\r\n"), forms::vbOKOnly,
                          title_);
            return;
        }
    const int y1 = boxValue(Text1), p1 = boxValue(Text2), y2 = boxValue(Text3), p2 = boxValue(Text4);
    // The conditions are all evaluated when the table is built, but just the first broken one is
    // reported, so the order decides which message appears. Each row names the limit to quote and
    // the box to correct. The minor limits of the span apply only in its first and last year: with
    // an end of 1999, period 4, an ending of 1999, period 5 is refused, while 1998, period 12
    // passes.
    const struct {
        bool refused;
        const char* text;
        int value;
        QLineEdit* focus;
    } rules[] = {
        {y1 < iOrgStartMajor, "'Starting Major Period' can not be less than the original starting Major Period, ",
         iOrgStartMajor, Text1},
        {y1 > iOrgEndMajor, "'Starting Major Period' can not be more than the original ending Major Period, ",
         iOrgEndMajor, Text1},
        {y1 == iOrgStartMajor && p1 < iOrgStartMinor,
         "Since you have not changed the original 'Starting Major Period', The 'Starting Minor Period' cannot be less "
         "than the original 'Starting Minor Period' , ",
         iOrgStartMinor, Text2},
        {p1 > iOrgSeasonality, "'Starting Minor Period' can not be more than the original Seasonality, ",
         iOrgSeasonality, Text2},
        {y2 < iOrgStartMajor, "'Ending Major Period' can not be less than the original starting Major Period, ",
         iOrgStartMajor, Text3},
        {y2 > iOrgEndMajor, "'Ending Major Period' can not be more than the original ending Major Period, ",
         iOrgEndMajor, Text3},
        {y2 == iOrgEndMajor && p2 > iOrgEndMinor,
         "Since you have not changed the original 'Ending Major Period', The 'Ending Minor Period' cannot be more than "
         "the original 'Ending Minor Period' , ",
         iOrgEndMinor, Text4},
        {p2 > iOrgSeasonality, "'Ending Minor Period' can not be more than the original Seasonality, ",
         iOrgSeasonality, Text4},
    };
    for (const auto& rule : rules)
        if (rule.refused) {
            forms::MsgBox(QLatin1String(rule.text) + QString::number(rule.value) + QStringLiteral("\r\n"),
                          forms::vbOKOnly, title_);
            // Selecting the text lets the next keystroke replace the refused value. The dialog
            // stays open.
            rule.focus->selectAll();
            rule.focus->setFocus();
            return;
        }
    // The accepted periods are not copied anywhere; they remain as text in the four boxes.
    accept();
}

void frmGen_Int::Command2_Click() {
    // Marks the cancellation in the same flag that the refusals on opening use, so a caller
    // testing bExit sees them alike.
    vxmain().bExit = true;
    reject();
}
