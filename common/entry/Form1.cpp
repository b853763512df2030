/*
 * Builds a fixed-size window with a tree of input series on the left and a scrolling column of
 * captioned text boxes on the right. The constructor creates the widgets and connects the scroll
 * bar and three up-down controls. Form_Load then sizes the right-hand pane, fills the tree and
 * looks up the captions, so it has to run before the form is of use. Up-down clicks end in
 * countChanged, which holds the count to its limit and writes it to the text box.
 */
#include "common/entry/Form1.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <cmath>

#include "common/controls/UpDown.h"
#include "common/foundation/numbered_texts.h"
#include "platform/forms/message_box.h"

namespace {

// Names a widget and sets its geometry from twips, 15 to the pixel, then returns it so that
// creation and placing fit in one expression. The widget's parent owns it.
template <typename W>
W* placed(W* w, const QString& name, int left, int top, int width, int height) {
    w->setObjectName(name);
    w->setGeometry(left / 15, top / 15, width / 15, height / 15);
    return w;
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(8010 / 15, 5175 / 15);
    Frame1 = placed(new QWidget(this), QStringLiteral("Frame1"), 0, 0, 8000, 5055);
    Treeview4 = placed(new QTreeWidget(Frame1), QStringLiteral("Treeview4"), 60, 120, 1980, 4620);
    Treeview4->setHeaderHidden(true);
    // Names wider than the tree scroll rather than being cut.
    Treeview4->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Treeview4->header()->setStretchLastSection(false);
    Picture1 = new QWidget(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture2 = placed(new QWidget(Picture1), QStringLiteral("Picture2"), 0, 0, 4800, 8000);
    VScroll1 = new QScrollBar(Qt::Vertical, Picture1);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(0, 8000);
    VScroll1->setSingleStep(50);
    VScroll1->setPageStep(500);
    // The bar counts in twips and the move is in pixels; the minus sign shifts the column up as
    // the bar goes down.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { Picture2->move(0, -v / 15); });
    // Each row gives the index shared by label and text box, the caption's text number, and
    // whether the box is narrow. The order here is the order on screen, so box 6 stands below box
    // 9.
    const struct { int box, caption; bool narrow; } rows[] = {
        {2, 5303, true},  {3, 5304, true},  {4, 5305, false}, {5, 5314, true},  {7, 5315, false}, {8, 5316, false},
        {9, 5317, false}, {6, 5318, true},  {10, 5319, false}, {11, 5320, false}, {12, 5321, false},
    };
    // Top of the first text box in twips; each label sits 240 above its box. Eleven rows 690 apart
    // put the last box at 7260, within Picture2's height of 8000.
    int top = 360;
    for (const auto& r : rows) {
        const auto k = static_cast<std::size_t>(r.box);
        lblInputmod[k] = placed(new QLabel(Picture2), QStringLiteral("lblInputmod%1").arg(r.box), 120, top - 240, 4470, 225);
        // Only the number is stored here; Form_Load turns it into text.
        lblInputmod[k]->setProperty("tag", r.caption);
        txtInputmod[k] = placed(new QLineEdit(r.box == 2 ? QString() : QStringLiteral(" "), Picture2),
                                QStringLiteral("txtInputmod%1").arg(r.box), 120, top, r.narrow ? 765 : 4470, 285);
        top += 690;
    }
    const auto spin = [this](UpDown*& u, const char* name, int box, int limit, const char* title, const char* message) {
        const QLineEdit* f = txtInputmod[static_cast<std::size_t>(box)];
        // Pixels are multiplied by 15 because placed expects twips. A narrow box starts at pixel 8
        // and is 51 wide, so the control starts at pixel 59, touching the box. The box must
        // therefore be placed first.
        u = placed(new UpDown(Picture2), QLatin1String(name), (f->x() + f->width()) * 15, f->y() * 15, 255, 285);
        // One step past the limit, which the handler refuses.
        u->setRange(0, limit + 1);
        // The copy capture takes the pointer that u refers to at this moment, so the member must
        // already be assigned.
        connect(u, &UpDown::Change, this, [=, this] { countChanged(u, limit, QLatin1String(title), QLatin1String(message), box); });
    };
    spin(upInputDOP, "upInputDOP", 3, 3, "Differencing Operators", "The Range for Differencing Operators is 0 to 3.");
    spin(udInputDenominators, "udInputDenominators", 5, 1, "Denominator Polynomials",
         "The range for Denominator Polynomials in a model is 0 to 1.");
    spin(udInputNumerators, "udInputNumerators", 6, 3, "Range Input Error", "The range for Numerator Polynomials in a model is 1 to 3.");
}

void Form1::Form_Load() {
    Picture1->resize(Frame1->width(), Frame1->height() - 150 / 15);
    // Frame1 is 533 pixels wide, which puts the pane at 159, clear of the tree that ends at 136.
    Picture1->move(static_cast<int>(0.3 * Frame1->width()), Frame1->y() + 120 / 15);
    Picture1->resize(Frame1->width(), Picture1->height());
    Picture2->move(0, 0);
    VScroll1->setGeometry(Picture2->width(), 0, 16, Frame1->height() - 150 / 15);
    // Replaces the constructor's maximum. Picture2 is 533 pixels high, so the bar ends at 3198
    // twips, a shift of 213 pixels.
    VScroll1->setMaximum(static_cast<int>(std::lround(0.4 * Picture2->height() * 15)));
    // Emptied first, so that loading again does not double the nodes.
    Treeview4->clear();
    auto* root = new QTreeWidgetItem(Treeview4, {QStringLiteral("Select Input Series")});
    root->setData(0, Qt::UserRole, QStringLiteral("IS"));
    for (int i = 1; i <= 149; ++i) {
        const QString key = QStringLiteral("InputSeries%1").arg(i);
        auto* node = new QTreeWidgetItem(root, {key});
        node->setData(0, Qt::UserRole, key);
    }
    root->setExpanded(true);
    Treeview4->setCurrentItem(root->child(0));
    // The rows fill only indexes 2 to 12, hence the null test; a number without a text leaves the
    // label blank.
    for (QLabel* label : lblInputmod)
        if (label) label->setText(modWizard::ResText(label->property("tag").toInt()).value_or(QString()));
}

// With a limit of 3, a click at 3 brings the value to 4: the message appears, the control goes
// back to 3 and the box shows 3. The lower end needs no test, since the control itself stops at 0.
void Form1::countChanged(UpDown* control, int limit, const QString& title, const QString& message, int box) {
    if (control->Value() > limit) {
        forms::MsgBox(message + QStringLiteral("\r\r"), forms::vbOKOnly, title);
        control->setValue(limit);
        control->setFocus();
    }
    txtInputmod[static_cast<std::size_t>(box)]->setText(QString::number(control->Value()));
}
