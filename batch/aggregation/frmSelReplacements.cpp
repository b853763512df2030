/*
 * Offers the problem-set files of the input folder as a replacement for one child and takes one
 * after a check and a confirmation. A file moves from File1 to List1 by Select and is withdrawn by
 * Remove; the two buttons take turns being enabled, so List1 holds at most one name. OK backs the
 * chosen file up, compares its header with the child's through replacementRefusal, asks for
 * confirmation, and then sets chosen_ and accepts. A refusal or a No empties List1 and leaves the
 * window open for another choice.
 */
#include "batch/aggregation/frmSelReplacements.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "batch/aggregation/parent_child_run.h"
#include "batch/messages.h"
#include "batch/run/asc_checks.h"
#include "platform/forms/message_box.h"

namespace aggregation {
namespace {

// The eight data properties (lines 4 to 11), each its leading number.
std::array<double, 8> dataProperties(const QString& path) {
    const QStringList lines = batchrun::readAscLines(path);
    std::array<double, 8> p{};
    for (int i = 0; i < 8; ++i) {
        double v = 0.0;
        const QString line = lines.value(3 + i).trimmed();
        p[size_t(i)] = batchrun::readsAsNumber(line.section(QLatin1Char(' '), 0, 0), v) ? v : 0.0;
    }
    return p;
}

}  // namespace

QString replacementRefusal(const QString& replacementPath, const QString& childPath) {
    // Tested first, because a file without lines would otherwise be compared as if its properties
    // were zeros.
    if (countAscLines(replacementPath) == 0) return QStringLiteral("The asc file is empty.");
    const std::array<double, 8> r = dataProperties(replacementPath);
    const std::array<double, 8> c = dataProperties(childPath);
    const auto n = [](double v) { return QString::number(v, 'g', 15); };
    // Both numbers are parsed the same way, so equal texts compare equal and no tolerance is
    // needed.
    if (r[4] != c[4])
        return QStringLiteral("The number of observations of the replacement asc, ") + n(r[4]) +
               QStringLiteral(", does not agree with the  of the original asc, \r\n") + n(c[4]) +
               QStringLiteral(",. Therefore it cannot be used.\r\n\r\n");
    if (r[7] != c[7])
        return QStringLiteral("The number of forecasts to be generated of the replacement asc, ") + n(r[7]) +
               QStringLiteral(", does not agree with the number of forecasts \r\nto be generated of the parent, ") + n(c[7]) +
               QStringLiteral(",. Therefore it cannot be used.\r\n\r\n");
    return {};
}

}  // namespace aggregation

namespace {
const QString kTitle = QStringLiteral("Replace Children Files?");
}

frmSelReplacements::frmSelReplacements(QWidget* parent, const QString& inDirectory, const QString& child)
    : QDialog(parent), inDirectory_(inDirectory), child_(child) {
    setWindowTitle(QStringLiteral(" Replace Files"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    auto* grid = new QGridLayout(this);
    txtInstruction = new QLineEdit(QStringLiteral("Select Replacement file for ") + child, this);
    txtInstruction->setReadOnly(true);
    txtInstruction->setAlignment(Qt::AlignCenter);
    txtInstruction->setStyleSheet(QStringLiteral("QLineEdit { border: none; color: yellow; background: blue; font-weight: bold; }"));
    TxtDirectory = new QLineEdit(QStringLiteral("Dir: ") + inDirectory, this);
    TxtDirectory->setReadOnly(true);
    TxtDirectory->setStyleSheet(QStringLiteral("QLineEdit { border: none; font-weight: bold; }"));
    File1 = new QListWidget(this);
    // The trailing star also lets in names such as X.ASC1, and QDir matches the pattern without
    // regard to case.
    File1->addItems(QDir(inDirectory).entryList({QStringLiteral("*.ASC*")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    List1 = new QListWidget(this);
    cmdSelect = new QPushButton(QStringLiteral("Select"), this);
    cmdRemove = new QPushButton(QStringLiteral("Remove"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdRemove->setEnabled(false);
    grid->addWidget(txtInstruction, 0, 0, 1, 3);
    grid->addWidget(TxtDirectory, 1, 0, 1, 3);
    grid->addWidget(File1, 2, 0, 2, 1);
    grid->addWidget(cmdSelect, 2, 1);
    grid->addWidget(cmdRemove, 3, 1);
    grid->addWidget(List1, 2, 2, 2, 1);
    grid->addWidget(cmdOK, 4, 1);
    grid->addWidget(cmdCancel, 4, 2);
    connect(cmdSelect, &QPushButton::clicked, this, &frmSelReplacements::cmdSelect_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmSelReplacements::cmdRemove_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelReplacements::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelReplacements::cmdCancel_Click);
}

void frmSelReplacements::cmdSelect_Click() {
    if (File1->count() == 0) return;
    const QList<QListWidgetItem*> selected = File1->selectedItems();
    List1->clear();
    if (selected.isEmpty()) return;
    List1->addItem(selected.first()->text());
    selected.first()->setSelected(false);
    // Remove is enabled only while a file is chosen; Select waits until List1 is emptied by Remove
    // or an OK.
    cmdRemove->setEnabled(true);
    cmdSelect->setEnabled(false);
}

void frmSelReplacements::cmdRemove_Click() {
    if (List1->count() == 0) return;
    List1->clear();
    cmdSelect->setEnabled(true);
    cmdRemove->setEnabled(false);
}

void frmSelReplacements::cmdCancel_Click() { reject(); }

void frmSelReplacements::cmdOK_Click() {
    // Enabled before any of the exits below, since the refusal and the No both empty List1 and the
    // user must be able to select again.
    cmdSelect->setEnabled(true);
    if (List1->count() == 0) {
        tellUser(QStringLiteral("You must select a replacement file before continuing"), forms::vbOKOnly, kTitle);
        return;
    }
    const QString name = List1->item(0)->text();
    // The folder and the name are joined without a separator, so inDirectory_ has to end in one.
    const QString path = inDirectory_ + name;
    const QString backup = inDirectory_ + QStringLiteral("ASCBACKUP/");
    QDir().mkpath(backup);
    // QFile::copy does not overwrite, so an older backup of the same name is removed first. The
    // copy is made before the check, so a file refused below has a backup too.
    QFile::remove(backup + name);
    QFile::copy(path, backup + name);
    const QString refusal = aggregation::replacementRefusal(path, inDirectory_ + child_);
    if (!refusal.isEmpty()) {
        tellUser(refusal, forms::vbOKOnly, kTitle);
        List1->clear();
        return;
    }
    const int answer = tellUser(QStringLiteral("Are you sure that you want to replace ") + child_ + QStringLiteral(" with ") + name +
                                    QLatin1Char('?'),
                                forms::vbYesNo, kTitle);
    List1->clear();
    if (answer != forms::vbYes) return;
    // Set just before accept(), so chosen() stays empty on the paths that end without a confirmed
    // file.
    chosen_ = name.trimmed();
    accept();
}
