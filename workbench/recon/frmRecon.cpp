/*
 * Runs the dialog that picks a parent table and its children and hands them to the reconciling
 * routines. Choosing a parent fills the left list with the other .pro files of its folder, and
 * names then travel between the left and right lists through one move routine. Run passes the
 * folder, the parent's name and the right list on, in the direction the radio buttons give. The
 * process's working directory follows the chosen folder while the dialog lives and is put back by
 * the destructor.
 */
#include "workbench/recon/frmRecon.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/file_routines.h"
#include "platform/forms/message_box.h"
#include "workbench/recon/pro_tables.h"

// The working directory is noted here, before a file choice can change it.
frmRecon::frmRecon(QWidget* parent) : QDialog(parent), savedFolder_(QDir::currentPath()) {
    setObjectName(QStringLiteral("frmRecon"));
    setWindowTitle(QStringLiteral("Reconcile Forecasts"));
    auto* layout = new QGridLayout(this);
    txtParent = new QLineEdit(this);
    lstChildFiles = new QListWidget(this);
    lstSelFiles = new QListWidget(this);
    for (QListWidget* list : {lstChildFiles, lstSelFiles}) {
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        // Sorted lists put a moved name back in its alphabetical place.
        list->setSortingEnabled(true);
    }
    lblCount = new QLabel(QStringLiteral("0 Selected"), this);
    optP2C[0] = new QRadioButton(QStringLiteral("Parent to Children"), this);
    optP2C[1] = new QRadioButton(QStringLiteral("Children to Parent"), this);
    // The two radio buttons share a parent, so Qt keeps them exclusive; checking one here gives
    // Run a direction from the start.
    optP2C[0]->setChecked(true);
    Command2 = new QPushButton(QStringLiteral("Select File"), this);
    btnSel = new QPushButton(QStringLiteral(">"), this);
    btnDelSel = new QPushButton(QStringLiteral("<"), this);
    btnRun = new QPushButton(QStringLiteral("Run"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    layout->addWidget(new QLabel(QStringLiteral("Parent file: "), this), 0, 0);
    layout->addWidget(txtParent, 0, 1);
    layout->addWidget(Command2, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Child Files:"), this), 1, 0);
    layout->addWidget(lstChildFiles, 2, 0, 2, 1);
    layout->addWidget(btnSel, 2, 1);
    layout->addWidget(btnDelSel, 3, 1);
    layout->addWidget(lstSelFiles, 2, 2, 2, 1);
    layout->addWidget(lblCount, 4, 2);
    layout->addWidget(optP2C[0], 5, 0);
    layout->addWidget(optP2C[1], 5, 1);
    layout->addWidget(btnRun, 6, 1);
    layout->addWidget(btnCancel, 6, 2);
    connect(Command2, &QPushButton::clicked, this, &frmRecon::Command2_Click);
    // Buttons and double clicks share move(), so a double click takes along whatever else is
    // selected in that list.
    connect(btnSel, &QPushButton::clicked, this, [this] { move(*lstChildFiles, *lstSelFiles); });
    connect(btnDelSel, &QPushButton::clicked, this, [this] { move(*lstSelFiles, *lstChildFiles); });
    connect(lstChildFiles, &QListWidget::itemDoubleClicked, this, [this] { move(*lstChildFiles, *lstSelFiles); });
    connect(lstSelFiles, &QListWidget::itemDoubleClicked, this, [this] { move(*lstSelFiles, *lstChildFiles); });
    connect(btnRun, &QPushButton::clicked, this, [this] {
        if (optP2C[0]->isChecked())
            ParentToChildren();
        else
            ChildrenToParent();
        cMsgBox box;
        box.Display(QStringLiteral("Operation complete!"), forms::vbOKOnly, QStringLiteral("Reconcile Forecasts"));
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The directory belongs to the whole process, so relative paths elsewhere depend on this being
// undone.
frmRecon::~frmRecon() { QDir::setCurrent(savedFolder_); }

void frmRecon::Command2_Click() {
    // Emptied before the file dialog opens: a cancel leaves no parent name, and both reconcile
    // methods then return at once.
    lstChildFiles->clear();
    lstSelFiles->clear();
    txtParent->clear();
    QString filterIndex, path;
    if (ShowOpenDialog(filterIndex, path, QStringLiteral("Pro File (*.pro)|*.pro"), QString()) == kDialogCancelled) return;
    const QFileInfo chosen(path);
    // Kept as an absolute path, so reading the tables later does not depend on the working
    // directory.
    folder_ = chosen.absolutePath();
    QDir::setCurrent(folder_);
    txtParent->setText(chosen.fileName());
    // The parent is left out so that it cannot be chosen as its own child.
    for (const QString& name : QDir(folder_).entryList({QStringLiteral("*.pro")}, QDir::Files))
        if (name != txtParent->text()) lstChildFiles->addItem(name);
}

// Inside this class the name hides QWidget::move, which would need its class name in front.
void frmRecon::move(QListWidget& from, QListWidget& to) {
    if (!from.currentItem()) return;
    // Runs backwards because taking an item shifts those after it: with items 1 and 3 selected,
    // taking 3 first leaves 1 where it was.
    for (int i = from.count() - 1; i >= 0; --i) {
        if (!from.item(i)->isSelected()) continue;
        to.addItem(from.item(i)->text());
        // takeItem hands the item over to the caller, so it must be deleted here; the other list
        // got a new item with the same text.
        delete from.takeItem(i);
    }
    // Counts the right list whichever way the names went.
    lblCount->setText(QString::number(lstSelFiles->count()) + QStringLiteral(" Selected"));
}

// The order is that of the sorted list, and it matters: the sums take their labels from the first
// child that can be read and has rows.
QStringList frmRecon::children() const {
    QStringList names;
    for (int i = 0; i < lstSelFiles->count(); ++i) names << lstSelFiles->item(i)->text();
    return names;
}

void frmRecon::ParentToChildren() {
    // The field holds a bare file name that is joined to folder_; without one there is no table to
    // read.
    if (txtParent->text().trimmed().isEmpty()) return;
    parentToChildren(folder_, txtParent->text(), children());
}

void frmRecon::ChildrenToParent() {
    if (txtParent->text().trimmed().isEmpty()) return;
    childrenToParent(folder_, txtParent->text(), children());
}
