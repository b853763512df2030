/*
 * Two pickers are built from groups of radio buttons. The method dialog builds just the page it is
 * given, and its OK writes the ticked position to the shared workbench data, or for the advisory
 * page may write a marker file. The data type dialog stores no choice itself; its caller reads it
 * through chosen() after OK. Both depend on the order of the texts, since a button's position is
 * its value.
 */
#include "workbench/dialogs/frmMethod.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/application.h"

namespace {

// The buttons share one parent, so Qt keeps a single one ticked, and ticking the first means a
// page opens with a valid choice. The list must not be empty, because front() needs an element.
std::vector<QRadioButton*> options(QVBoxLayout& layout, QWidget* parent, std::initializer_list<const char*> texts) {
    std::vector<QRadioButton*> buttons;
    for (const char* text : texts) {
        buttons.push_back(new QRadioButton(QLatin1String(text), parent));
        layout.addWidget(buttons.back());
    }
    buttons.front()->setChecked(true);
    return buttons;
}

// Counts from 1, so 0 is left to mean that no button is ticked or that the group was never built.
// Wednesday, at index 3 of the weekdays, gives 4.
int checkedIndex(const std::vector<QRadioButton*>& buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

// Only the vector of the page in view is filled; the other two stay empty. The window hints leave
// a title bar without a close button.
frmMethod::frmMethod(Page page, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Check1(new QCheckBox(QStringLiteral("DON'T SHOW ME THIS AGAIN"), this)),
      Text1(new QPlainTextEdit(this)),
      OK(new QPushButton(QStringLiteral("OK"), this)),
      Cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      page_(page) {
    setObjectName(QStringLiteral("frmMethod"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* inner = new QVBoxLayout(frame);
    layout->addWidget(frame);
    // These two exist on every page as children of the dialog, but only the advisory page puts
    // them in a layout. Left visible elsewhere, they would lie loose over the other controls.
    Text1->setVisible(false);
    Check1->setVisible(false);
    switch (page) {
        case Weekday:
            weekdays = options(*inner, frame, {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
            break;
        case Month:
            months = options(*inner, frame, {"January", "February", "March", "April", "May", "June", "July", "August",
                                             "September", "October", "November", "December"});
            break;
        case Quarter:
            quarters = options(*inner, frame, {"First Quarter of the Year", "Second Quarter of The Year",
                                               "Third Quarter of the Year", "Fourth Quarter of the Year"});
            break;
        case Advisory: {
            QStringList lines;
            // An empty string after each line makes the joined text double spaced.
            for (const char* line : {"THE SERIES WILL BE PLACED IN THE", "APPLICABLE SPREAD SHEETS BASED",
                                     "ON THE DATATYPE SELECTED; AND", "ALL THE DATA POINTS WILL BE FILLED",
                                     "WITH ZEROS(0). YOU WILL HAVE TO", "FILL IN THE DESIRED DATA IN EACH",
                                     "OF THE SPREAD SHEETS."})
                lines << QLatin1String(line) << QString();
            Text1->setPlainText(lines.join(QLatin1Char('\n')));
            Text1->setReadOnly(true);
            Text1->setStyleSheet(QStringLiteral("background-color: rgb(192,192,192);"));
            Text1->setVisible(true);
            Check1->setVisible(true);
            inner->addWidget(Text1);
            inner->addWidget(Check1);
            // The notice offers no choice to abandon, so OK is its one visible button.
            Cancel->setVisible(false);
            break;
        }
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, &frmMethod::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The stored numbers start at 1: Sunday 1 to Saturday 7, January 1 to December 12, first quarter 1
// to fourth 4. This weekday count differs from Qt's, where Monday is 1.
void frmMethod::OK_Click() {
    WorkbenchData& d = wbData();
    switch (page_) {
        case Weekday: d.iSelectedDay = static_cast<int16_t>(checkedIndex(weekdays)); break;
        case Month: d.iSelectedMonth = static_cast<int16_t>(checkedIndex(months)); break;
        case Quarter: d.iSelectedQuarter = static_cast<int16_t>(checkedIndex(quarters)); break;
        case Advisory:
            // The marker name has to be set through setAdvisoryMarker before OK; while it is
            // empty, a ticked box writes nothing. The file goes into the application's folder and
            // replaces one of the same name. If it cannot be opened, the dialog is still accepted.
            if (Check1->isChecked() && !marker_.isEmpty()) {
                QFile file(forms::App().Path + QLatin1Char('/') + marker_);
                if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write("No Advisory\r\n");
            }
            break;
    }
    accept();
}

frmDataType::frmDataType(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Command1(new QPushButton(QStringLiteral("OK"), this)),
      Command2(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("frmDataType"));
    setWindowTitle(QStringLiteral("DataType Selections"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* inner = new QVBoxLayout(frame);
    // The digit at the head of each text must equal its place in this list, because chosen() works
    // from the place and never reads the text.
    types = options(*inner, frame,
                    {"0 - Future Values are self-projected; contemporaneous and lag effects allowed",
                     "1 - Future Values are user-specified; contemporaneous effect allowed",
                     "2 - Future Values are user-specified; contemporaneous and  lag effects allowed",
                     "3 - Future Values are user-specified; contemporaneous, lag and lead effects allowed"});
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    // The flag is raised before the dialog closes, so whoever opened it finds the cancel recorded
    // in the shared module when control returns.
    connect(Command2, &QPushButton::clicked, this, [this] {
        vxmain().bExit = true;
        reject();
    });
}

// Turns the position counted from 1 into the type counted from 0: the third button, "2 - ...", is
// position 3 and gives 2.
int frmDataType::chosen() const { return checkedIndex(types) - 1; }
