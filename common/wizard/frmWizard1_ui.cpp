// The controls of the wizard window, placed in twips as the window was
// designed (15 twips to a pixel).
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTreeWidget>

#include "common/controls/UpDown.h"
#include "common/foundation/numbered_texts.h"

#include "common/wizard/frmWizard1.h"

namespace {

// Turns twips into whole pixels, dividing and truncating each value by itself: a left of 1231
// becomes 82 and one of 1226 becomes 81. It returns the widget with its own type, so a call can
// wrap a new expression and the result can still be stored in a typed member.
template <typename W>
W* place(W* w, int left, int top, int width, int height) {
    w->setGeometry(left / 15, top / 15, width / 15, height / 15);
    return w;
}

// W must have a constructor taking the caption and then the parent, as labels, buttons, radio
// buttons and check boxes do. Combo boxes have none, so they are created directly and handed to
// place. The parent owns the widget and deletes it, which is why the members are plain pointers.
template <typename W>
W* make(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height) {
    W* w = new W(caption, parent);
    w->setObjectName(name);
    return place(w, left, top, width, height);
}

// The box starts with one blank and not with an empty string, so a test for an unfilled box has to
// allow for blanks. Its height is fixed at 285 twips, 19 pixels.
QLineEdit* field(QWidget* parent, const QString& name, int left, int top, int width, int maxLength) {
    auto* f = new QLineEdit(QStringLiteral(" "), parent);
    f->setObjectName(name);
    f->setAlignment(Qt::AlignRight);
    // The limit holds for typing only: a field rewritten in its pattern may
    // grow longer ("100.0"), which a length limit would cut.
    f->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,%1}").arg(maxLength)), f));
    return place(f, left, top, width, 285);
}

// A hint line: centred, yellow on blue.
QLineEdit* hintLine(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* f = new QLineEdit(QStringLiteral(" "), parent);
    f->setObjectName(name);
    // Read-only stops typing but not setText, so the window can still change the hint. The line
    // also still receives mouse and focus events.
    f->setReadOnly(true);
    f->setAlignment(Qt::AlignCenter);
    f->setStyleSheet(QStringLiteral("background: #0000ff; color: #ffff00;"));
    return place(f, left, top, width, 285);
}

}  // namespace

// Pages of one step lie on top of each other, so a page must start hidden and be shown on its own.
// The explicit hide also sets the page's own hidden flag, which isHidden reports whether or not
// the window around it is visible; a page left unhidden here would pass for the one on display.
QWidget* frmWizard1::newPage(QWidget* parent, const char* name, int top) {
    auto* page = new QWidget(parent);
    page->setObjectName(QLatin1String(name));
    place(page, 0, top, 7395, 5055);
    page->hide();
    return page;
}

// The window sees the box's events in its eventFilter before the box handles them. A box that is
// built without this call gets none of the window's focus or click handling.
void frmWizard1::watchField(QLineEdit* f) { f->installEventFilter(this); }

// Needs fraStep[0] to exist already, as each of these build methods needs the frame of its own
// step; the widgets made here become its children and their positions are relative to it.
void frmWizard1::buildIntro() {
    QWidget* s = fraStep[0];
    lblStep[0] = make<QLabel>(s, QStringLiteral("lblStep0"),
                              QStringLiteral("The Wizard will help you through the many options avaiable to you regarding model and "
                                             "related rules.  To get started, you must select one of the options below."),
                              2760, 450, 3960, 1470);
    lblStep[0]->setWordWrap(true);
    auto* img = make<QLabel>(s, QStringLiteral("imgStep0"), QString(), 210, 210, 2070, 1995);
    img->setFrameShape(QFrame::Box);
    img->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #2a5599, stop:1 #9fc3ee);"));
    // Wider than designed: the captions must show whole in the fonts at hand.
    make<QLabel>(s, QStringLiteral("lblAutomatic"), QStringLiteral("AUTOMATIC:"), 1231, 2520, 3000, 375);
    make<QLabel>(s, QStringLiteral("lblUserSpecified"), QStringLiteral("USER SPECIFIED MODEL:"), 1226, 3480, 3000, 375);
    make<QLabel>(s, QStringLiteral("lblSpecial"), QStringLiteral("SPECIAL:"), 1226, 4320, 3000, 375);
    // The index is the element of optModelingType and the argument of the click handler; the
    // number in the caption is just the order on the page. The two differ: the choice captioned
    // "1." is element 2, and the one captioned "2." is element 0. Code that tests the modelling
    // type must use the index.
    const struct { int index; const char* caption; int top; } types[] = {
        {2, "1. With ZMT Rules", 2760},
        {0, "2. With User  Rules", 3120},
        {3, "3. Implicit Canned Model With ZMT Rules", 3720},
        {1, "4. Explicit Model With User Rules", 4080},
        {4, "5. Identification Only", 4560},
    };
    for (const auto& t : types) {
        // Element 2 is kept narrow because the time-trend check box stands on the same row at
        // 4400. With 1800 the button ends at 2569 + 1800 = 4369, just short of it; with 4700 it
        // would reach 7269 and cover the box.
        auto* o = make<QRadioButton>(s, QStringLiteral("optModelingType%1").arg(t.index), QLatin1String(t.caption), 2569,
                                     t.top, t.index == 2 ? 1800 : 4700, 255);
        optModelingType[static_cast<std::size_t>(t.index)] = o;
        // A change of choice emits toggled twice, once for the button going off and once for the
        // one going on, so the test on the flag makes the handler run once, for the new choice.
        // The signal also comes when code calls setChecked with a new state. The index is copied
        // because the loop variable is gone by the time of the click.
        connect(o, &QRadioButton::toggled, this, [this, i = t.index](bool on) {
            if (on) optModelingType_Click(i);
        });
    }
    cboLocalTimeTrend = make<QCheckBox>(s, QStringLiteral("cboLocalTimeTrend"), QStringLiteral("Incorporate Local Time Trend(s)"),
                                        4400, 2760, 2990, 255);
}

void frmWizard1::buildRules() {
    QWidget* s = fraStep[1];
    lblStep[1] = make<QLabel>(s, QStringLiteral("lblStep1"), QStringLiteral("Select one of the following options"), 50, 210, 5000, 500);
    // The radio buttons have this group box as parent, and Qt makes buttons with the same parent
    // exclusive, so a choice here does not disturb those of other steps.
    fraConditons = new QGroupBox(s);
    fraConditons->setObjectName(QStringLiteral("fraConditons"));
    place(fraConditons, 0, 600, 7395, 4650);
    fraConditons->hide();
    // No row has index 1, so optConditions[1] stays null and a loop over the whole array must skip
    // it.
    const struct { int index; const char* caption; int top; int width; int height; } options[] = {
        {0, "Use Rules In Memory", 934, 3255, 255},
        {2, "Edit/Use Present Or Existing Rules", 1251, 3255, 255},
        {3, "Predict Defaults - Only Forecasts Will Be Generated", 1935, 4575, 255},
        {4, "Tune Defaults - Model Is Tuned And Forecasts Generated, If Speicified", 2250, 3855, 495},
        {5, "Remodel Defaults - Model Is Tune, Remodeled, And Forecasts Generated, If Specified", 2805, 3855, 495},
        {6, "Restore Default Rules", 3360, 3255, 255},
    };
    for (const auto& o : options) {
        auto* b = make<QRadioButton>(fraConditons, QStringLiteral("optConditions%1").arg(o.index), QLatin1String(o.caption), 1830,
                                     o.top, o.width, o.height);
        optConditions[static_cast<std::size_t>(o.index)] = b;
        connect(b, &QRadioButton::toggled, this, [this, i = o.index](bool on) {
            if (on) optConditions_Click(i);
        });
    }
    cboEditConditions = place(new QComboBox(fraConditons), 2280, 1560, 3735, 315);
    cboEditConditions->setObjectName(QStringLiteral("cboEditConditions"));
    txtConditions1 = hintLine(fraConditons, QStringLiteral("txtConditions1"), 585, 4080, 6255);
}

// The three radio buttons share the step frame as parent and so exclude each other. From the top
// they stand in the order 0, 2, 1, so position on the page must not be taken for the index.
void frmWizard1::buildModels() {
    QWidget* s = fraStep[2];
    lblStep[2] = make<QLabel>(s, QStringLiteral("lblStep2"), QStringLiteral("Select one of the following model options"), 45, 210, 3960, 390);
    optModels[0] = make<QRadioButton>(s, QStringLiteral("optModels0"), QStringLiteral("Use Implicit Model From List"), 480, 720, 5175, 255);
    cboModelsinMemory = place(new QComboBox(s), 850, 1080, 6255, 315);
    cboModelsinMemory->setObjectName(QStringLiteral("cboModelsinMemory"));
    // Being editable, the combo accepts typed text, so its current text need not be an entry of
    // the list. The same holds for cboEditModel below.
    cboModelsinMemory->setEditable(true);
    chkAllowModifications = make<QCheckBox>(s, QStringLiteral("chkAllowModifications"), QStringLiteral("Allow Modifications"), 3960, 1560, 2535, 255);
    optModels[2] = make<QRadioButton>(s, QStringLiteral("optModels2"), QStringLiteral("Use Explicit Model From List"), 1653, 2280, 2895, 255);
    cboEditModel = place(new QComboBox(s), 2023, 2640, 3735, 315);
    cboEditModel->setObjectName(QStringLiteral("cboEditModel"));
    cboEditModel->setEditable(true);
    optModels[1] = make<QRadioButton>(s, QStringLiteral("optModels1"), QStringLiteral("Identification Only"), 480, 3480, 2535, 255);
    txtModels1 = hintLine(s, QStringLiteral("txtModels1"), 465, 4560, 6495);
    // The same hook that watchField installs, set directly here; the hint line of the rules step
    // does not get it.
    txtModels1->installEventFilter(this);
    // Runs after the three buttons exist, since they are created in the order 0, 2, 1. Every
    // element of optModels is filled, so no null test is needed here.
    for (int i = 0; i < 3; ++i)
        connect(optModels[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optModels_Click(i);
        });
}

// Builds three pages in the same place of the same frame: the review options, the noise model and
// the input series. All three start hidden, and at most one may be shown at a time or they cover
// each other.
void frmWizard1::buildModelParameters() {
    QWidget* s = fraStep[3];
    lblStep[3] = make<QLabel>(s, QStringLiteral("lblStep3"), QStringLiteral("Model Parameters - Causal"), 120, 85, 6840, 270);
    fraReviewEditUse = newPage(s, "fraReviewEditUse", 600);
    auto* l2 = make<QLabel>(fraReviewEditUse, QStringLiteral("Label2"),
                            QStringLiteral("You have the option to review/edit the model parameters or accept them as is."), 1200, 840, 5295, 495);
    l2->setWordWrap(true);
    chkModelOptions1 = make<QCheckBox>(fraReviewEditUse, QStringLiteral("chkModelOptions1"), QStringLiteral("Review/Edit Model Parameters"),
                                       1958, 1320, 3495, 375);
    auto* l3 = make<QLabel>(fraReviewEditUse, QStringLiteral("Label3"),
                            QStringLiteral("You also have the option to use the model to process the series.  If you select this "
                                           "option, you must provide the conditions to be used."),
                            1200, 2760, 5175, 600);
    l3->setWordWrap(true);
    chkModeOptions2 = make<QCheckBox>(fraReviewEditUse, QStringLiteral("chkModeOptions2"),
                                      QStringLiteral("Use Model To Process Series, Review/Edit Conditions"), 1958, 3360, 4200, 375);
    buildStartmod();
    buildInputmod();
}

namespace {

// A box of the starting-model pages: a single line that starts as one blank.
QLineEdit* modelBox(QWidget* parent, const QString& name, int left, int top, int width) {
    auto* f = new QLineEdit(QStringLiteral(" "), parent);
    f->setObjectName(name);
    return place(f, left, top, width, 285);
}

// The maximum comes before the minimum because the minimum has a default of 0. Callers that pass
// both must keep this order, the reverse of setRange.
UpDown* upDown(QWidget* parent, const QString& name, int left, int top, int max, int min = 0) {
    auto* u = new UpDown(parent);
    u->setObjectName(name);
    u->setRange(min, max);
    return place(u, left, top, 255, 285);
}

}  // namespace

void frmWizard1::buildStartmod() {
    fraStartmod = newPage(fraStep[3], "fraStartmod", 600);
    // Rows from the top: the MA group follows the whole AR group.
    const int order[] = {1, 2, 3, 4, 5, 7, 8, 9, 6, 10, 11, 12};
    // Indexed by box number and not by row, with element 0 unused. Boxes 1, 2, 3, 5 and 6 are
    // narrow, which leaves room at the right for the up-down controls of 3, 5 and 6.
    const bool narrow[] = {false, true, true, true, false, true, true, false, false, false, false, false, false};
    // The row sets the position while the box number picks the caption, the width and the array
    // element. Box 6 is at row 8, so its top is 60 + 8 * 380 = 3100 twips, or 206 pixels.
    for (int row = 0; row < 12; ++row) {
        const int n = order[row];
        const int top = 60 + row * 380;
        const auto k = static_cast<std::size_t>(n);
        // The captions are numbered texts from 5302 for box 1 to 5313 for box 12. A text that is
        // not found gives an empty caption, not a failure.
        lblStartmod[k] = make<QLabel>(fraStartmod, QStringLiteral("lblStartmod%1").arg(n),
                                      modWizard::ResText(5301 + n).value_or(QString()), 240, top + 30, 4200, 255);
        txtStartmod[k] = modelBox(fraStartmod, QStringLiteral("txtStartmod%1").arg(n), 4500, top, narrow[n] ? 765 : 2700);
        watchField(txtStartmod[k]);
        // Connected after the box has received its first blank, so building the page does not call
        // the change handler. Later it runs for typing and also for each setText that alters the
        // entry, including those from the up-down controls.
        connect(txtStartmod[k], &QLineEdit::textChanged, this, [this, n] { txtStartmod_Change(n); });
    }
    // Box 13 has two names for one widget, the array element and txtStartmod13. It is never laid
    // out, has no label and no change handler, and serves as a store for the series count, so its
    // text must be written by code.
    txtStartmod[13] = txtStartmod13 = new QLineEdit(QStringLiteral(" "), fraStartmod);
    txtStartmod13->setObjectName(QStringLiteral("txtStartmod13"));
    txtStartmod13->hide();
    watchField(txtStartmod13);
    // Must come after the loop above, because it reads the position of a finished box. The box is
    // already in pixels, so its values are multiplied by 15 for place to divide again: box 3 ends
    // at 300 + 51 = 351 pixels, passed as 5265 twips, and the control lands at 351.
    const auto spin = [this](UpDown*& u, const char* name, int box, int max) {
        const QLineEdit* f = txtStartmod[static_cast<std::size_t>(box)];
        u = upDown(fraStartmod, QLatin1String(name), (f->x() + f->width()) * 15, f->y() * 15, max);
        // The capture copies the pointer held by the reference u, so the connection has to follow
        // the assignment above. The value goes one way, from the control to the box; typing in the
        // box does not move the control here.
        connect(u, &UpDown::Change, this, [this, u, box] { txtStartmod[static_cast<std::size_t>(box)]->setText(QString::number(u->Value())); });
    };
    spin(udStartDOP, "udStartDOP", 3, 3);
    spin(udStartAR, "udStartAR", 5, 4);
    spin(udStartMA, "udStartMA", 6, 4);
}

void frmWizard1::buildInputmod() {
    fraInputmod = newPage(fraStep[3], "fraInputmod", 600);
    // Picture1 is the viewport and Picture2 the long panel inside it, 9000 twips or 600 pixels
    // high. A child is clipped to its parent, so moving the panel up within Picture1 is what
    // scrolls the boxes. Boxes that should scroll must be children of Picture2.
    Picture1 = new QWidget(fraInputmod);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture2 = new QWidget(Picture1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    place(Picture2, 0, 0, 4800, 9000);
    VScroll1 = new QScrollBar(Qt::Vertical, fraInputmod);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // The bar counts in twips and the panel moves in pixels: a value of 1500 puts the panel at
    // -100. Any range given to the bar has to be in twips as well.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { Picture2->move(0, -v / 15); });
    // Box numbers follow those of the noise page, but the order and the captions do not: box 6 and
    // its companions 10 to 12 stand before box 5 with 7 to 9, and the captions cannot be computed
    // from the box number. There is no box 1, so elements 0 and 1 of both arrays stay null.
    const struct { int box, caption, top; bool narrow; } rows[] = {
        {2, 5303, 360, true},    {3, 5304, 1050, true},   {4, 5305, 1725, false},  {6, 5318, 2400, true},
        {10, 5319, 3090, false}, {11, 5320, 3765, false}, {12, 5321, 4440, false}, {5, 5314, 5130, true},
        {7, 5315, 5805, false},  {8, 5316, 6480, false},  {9, 5317, 7170, false},
    };
    for (const auto& r : rows) {
        const auto k = static_cast<std::size_t>(r.box);
        // The label sits 240 twips above its box, so the first box at 360 has its label at 120.
        lblInputmod[k] = make<QLabel>(Picture2, QStringLiteral("lblInputmod%1").arg(r.box),
                                      modWizard::ResText(r.caption).value_or(QString()), 120, r.top - 240, 4470, 225);
        txtInputmod[k] = modelBox(Picture2, QStringLiteral("txtInputmod%1").arg(r.box), 120, r.top, r.narrow ? 765 : 4470);
        watchField(txtInputmod[k]);
        const int box = r.box;
        connect(txtInputmod[k], &QLineEdit::textChanged, this, [this, box] { txtInputmod_Change(box); });
    }
    // This hidden box starts empty, while box 13 of the noise page starts with one blank. Like
    // that one it has no change handler, so storing a series name in it does not count as an edit
    // of the page.
    txtInputmod[13] = new QLineEdit(fraInputmod);
    txtInputmod[13]->setObjectName(QStringLiteral("txtInputmod13"));
    txtInputmod[13]->hide();
    watchField(txtInputmod[13]);
    // Works as on the noise page but also takes a minimum, given before the maximum here and
    // swapped for upDown. The numerators start at 1, so that control cannot bring box 6 to 0,
    // whereas the denominators run from 0 to 1.
    const auto spin = [this](UpDown*& u, const char* name, int box, int min, int max) {
        const QLineEdit* f = txtInputmod[static_cast<std::size_t>(box)];
        u = upDown(Picture2, QLatin1String(name), (f->x() + f->width()) * 15, f->y() * 15, max, min);
        connect(u, &UpDown::Change, this, [this, u, box] { txtInputmod[static_cast<std::size_t>(box)]->setText(QString::number(u->Value())); });
    };
    spin(upInputDOP, "upInputDOP", 3, 0, 3);
    spin(udInputDenominators, "udInputDenominators", 5, 0, 1);
    spin(udInputNumerators, "udInputNumerators", 6, 1, 3);
    Treeview4 = new QTreeWidget(fraInputmod);
    Treeview4->setObjectName(QStringLiteral("Treeview4"));
    Treeview4->setHeaderHidden(true);
    place(Treeview4, 60, 120, 2130, 4650);
    // The signal comes for any changed item, also while the tree is being filled, hence the test
    // for a root. Expanding a node does not change item data, so the handler does not call itself.
    connect(Treeview4, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int) {
        // The root opens while it is checked, whichever node was checked.
        if (QTreeWidgetItem* root = Treeview4->topLevelItem(0)) root->setExpanded(root->checkState(0) == Qt::Checked);
    });
}

void frmWizard1::buildIdentification() {
    // The first check box and the lead label both begin at 1440, 2160. They are alternatives for
    // the same spot, so one has to be hidden whenever the other is shown.
    fraAutoModelID = newPage(fraStep[4], "fraAutoModelID", 600);
    chkAutoModelID[1] = make<QCheckBox>(fraAutoModelID, QStringLiteral("chkAutoModelID1"),
                                        QStringLiteral("Evaluate The Need For Intermittent Demand Model"), 1440, 2160, 4815, 255);
    lblAutoModelID1 = make<QLabel>(fraAutoModelID, QStringLiteral("lblAutoModelID1"),
                                   QStringLiteral("Maximum Lead For All Input Series That Are Data Type 3 Which Allows Lead Effects "
                                                  "To Be Incorporated Reflecting Anticipation Of An Activity In The Series"),
                                   1440, 2160, 3855, 735);
    lblAutoModelID1->setWordWrap(true);
    txtAutoModelID1 = field(fraAutoModelID, QStringLiteral("txtAutoModelID1"), 5445, 2280, 495, 1);
    // Replaces the length validator that field has just installed. The pattern takes nothing or
    // one digit from 1 to 6, so a typed 7 or a second digit is refused. The replaced validator
    // remains a child of the box and is deleted with it.
    txtAutoModelID1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-6]?")), txtAutoModelID1));
    watchField(txtAutoModelID1);
    chkAutoModelID[2] = make<QCheckBox>(fraAutoModelID, QStringLiteral("chkAutoModelID2"),
                                        QStringLiteral("Use Difference Factors From ARIMA In Transfer Function Model"), 1440, 3000, 5175, 255);
    chkAutoModelID[3] = make<QCheckBox>(fraAutoModelID, QStringLiteral("chkAutoModelID3"),
                                        QStringLiteral("Constrain All User Causal Coefficients in Model"), 1440, 3480, 4815, 255);
}

// Builds two levels. Element 0 is the page with the master switch and element 1 the page with the
// tree, both children of the step; elements 2 to 5 are sub-pages inside element 1, so they can be
// seen only while that page is shown. The signals are connected at the end, once the fields they
// act on exist.
void frmWizard1::buildEstimation() {
    QWidget* root = fraModelEstimation[0] = newPage(fraStep[4], "fraModelEstimation0", 360);
    chkModelEst[1] = make<QCheckBox>(root, QStringLiteral("chkModelEst1"), QStringLiteral("Enable Model Estimation"), 1335, 1425, 2535, 255);
    auto* l1 = make<QLabel>(root, QStringLiteral("Label1"),
                            QStringLiteral("If this option is not enabled, then no model estimation options are used.  However, if "
                                           "this option is chosen, then the user can choose which estimation steps should be utilized. "),
                            1335, 2000, 5400, 900);
    l1->setWordWrap(true);
    QWidget* tree = fraModelEstimation[1] = newPage(fraStep[4], "fraModelEstimation1", 360);
    TreeView5 = place(new QTreeWidget(tree), 240, 1440, 2055, 2535);
    TreeView5->setObjectName(QStringLiteral("TreeView5"));
    TreeView5->setHeaderHidden(true);
    TreeView5->setRootIsDecorated(false);
    // The highlighted node alone marks the sub-page shown.
    TreeView5->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { background: transparent; color: black; }"));
    // Nodes are counted from 1, so the first entry gives showSubPage(1). An item below the top
    // level would have index -1 and give 0, so the numbering relies on a flat tree.
    connect(TreeView5, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        showSubPage(TreeView5->indexOfTopLevelItem(item) + 1);
    });
    // The four sub-pages share one position and start hidden. Each keeps its own hidden flag when
    // the tree page around it is hidden, so the chosen sub-page is still the chosen one when the
    // page comes back.
    for (int i = 2; i <= 5; ++i) {
        auto* sub = new QGroupBox(tree);
        sub->setObjectName(QStringLiteral("fraModelEstimation%1").arg(i));
        place(sub, 2520, 200, i == 4 ? 4395 : 4695, 4575);
        sub->hide();
        fraModelEstimation[static_cast<std::size_t>(i)] = sub;
    }
    const auto box = [&](int page, int n, const char* caption, int top) {
        chkModelEst[static_cast<std::size_t>(n)] = make<QCheckBox>(fraModelEstimation[static_cast<std::size_t>(page)],
                                                                   QStringLiteral("chkModelEst%1").arg(n), QLatin1String(caption), 120, top, 4200, 255);
    };
    // The field number n and the label number are separate: they differ by 1 for fields 1 to 7 and
    // 9, but by 3 for 10 to 12, where field 10 has label 13. The dependentField calls below repeat
    // these pairs, so renumbering here means changing them too.
    const auto text = [&](int page, int n, int label, const char* caption, int top, int maxLength, bool digitsOnly) {
        QWidget* p = fraModelEstimation[static_cast<std::size_t>(page)];
        auto* l = make<QLabel>(p, QStringLiteral("lblModelEst%1").arg(label), QLatin1String(caption), 240, top, 3400, 255);
        lblModelEst[static_cast<std::size_t>(label)] = l;
        QLineEdit* f = field(p, QStringLiteral("txtModelEst%1").arg(n), 3700, top - 20, 600, maxLength);
        // Replaces the general length pattern with one for digits alone. The percentages keep the
        // general one because they need the decimal point: "95.0" just fills their limit of 4.
        if (digitsOnly) f->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxLength)), f));
        txtModelEst[static_cast<std::size_t>(n)] = f;
        watchField(f);
    };
    // Multiple groups/panels.
    QWidget* groups = fraModelEstimation[2];
    // This caption is not kept in lblModelEst, so element 1 stays null, as do 9 and 11.
    make<QLabel>(groups, QStringLiteral("lblModelEst1"), QStringLiteral("Groups In Pooled Cross-Section T/S ?"), 120, 600, 2800, 255);
    cmdModelEst[1] = make<QPushButton>(groups, QStringLiteral("cmdModelEst1"), QStringLiteral("Yes"), 3000, 560, 700, 312);
    cmdModelEst[2] = make<QPushButton>(groups, QStringLiteral("cmdModelEst2"), QStringLiteral("No"), 3800, 560, 700, 312);
    auto* explain = make<QLabel>(groups, QStringLiteral("lblModelEstimation1"),
                                 QStringLiteral("You must supply the \"Sample Size of Each Group\".  Enter the number of observations in "
                                                "each of the groups.  If you specified n groups in the concatenated series, then you must "
                                                "now enter the n values indicating the number in EACH group, in the same sequence the "
                                                "groups were entered into the concatenated series."),
                                 120, 1200, 4400, 2400);
    explain->setWordWrap(true);
    // Convergence criteria.
    text(3, 1, 2, "% Change In Error Sum of Squares", 600, 4, false);
    text(3, 2, 3, "% Change In The Parameter Values", 1100, 4, false);
    text(3, 3, 4, "Maximum Number Of Iterations", 1600, 3, true);
    // Stepdown modelling.
    box(4, 11, "Necessity", 400);
    text(4, 9, 10, "Confidence Level For Necessity Test (%)", 800, 4, false);
    box(4, 14, "Enable Test For Constancy Of Parameters", 1400);
    text(4, 12, 15, "Confidence Level For Constancy Test (%)", 1800, 4, false);
    // Stepup modelling.
    box(5, 2, "Sufficiency Test For Stochastic Structure", 240);
    text(5, 4, 5, "Confidence Level  For StochasticTest (%)", 540, 4, false);
    box(5, 3, "Sufficiency Test For Deterministic Structure", 840);
    text(5, 5, 6, "Confidence Level For Determinstic Test (%)", 1140, 4, false);
    text(5, 6, 7, "Maximum No. Of Outliers To Be Identified", 1440, 4, true);
    box(5, 5, "Include Pulse Variables", 1740);
    box(5, 7, "Include Step Variables", 1980);
    text(5, 7, 8, "Min. No. Of Observations In Group", 2260, 4, true);
    box(5, 8, "Include Local Trends", 2540);
    box(5, 9, "Include Seasonal Pulse Variables", 2780);
    box(5, 15, "Enable Auto Fix Up For Fixed Effects", 3020);
    box(5, 13, "Discrete Change Test For Variance", 3260);
    text(5, 10, 13, "Confidence Level For Variance Test (%)", 3540, 4, false);
    text(5, 11, 14, "Minimum Number Of Residuals To Pool", 3840, 4, true);
    QWidget* stepup = fraModelEstimation[5];
    // Label 12 is stored although it has no field; it belongs to the lambda question, and field 12
    // goes with label 15.
    lblModelEst[12] = make<QLabel>(stepup, QStringLiteral("lblModelEst12"), QStringLiteral("Enter Lambda Values?"), 240, 4180, 2000, 255);
    cmdModelEst[3] = make<QPushButton>(stepup, QStringLiteral("cmdModelEst3"), QStringLiteral("Yes"), 2400, 4140, 700, 312);
    cmdModelEst[4] = make<QPushButton>(stepup, QStringLiteral("cmdModelEst4"), QStringLiteral("No"), 3200, 4140, 700, 312);
    // The list names exactly the elements of chkModelEst that were created above; the others are
    // null and must not be connected. The signal also follows a setChecked from code that changes
    // the state, so loading a page can run these rules.
    for (int b : {1, 2, 3, 5, 7, 8, 9, 11, 13, 14, 15})
        connect(chkModelEst[static_cast<std::size_t>(b)], &QCheckBox::toggled, this, [this, b] {
            switch (b) {
                case 1: chkModelEst1_Click(); break;
                case 2: dependentField(2, {4}, {5}, {"95.0"}); break;
                case 3: chkModelEst3_Click(); break;
                case 11: dependentField(11, {9}, {10}, {"95.0"}); break;
                // This box governs two fields, so the lists run in parallel: field 10 with label
                // 13 and "90.0", field 11 with label 14 and "5". The values fit the validators
                // given to the fields above, digits alone for field 11.
                case 13: dependentField(13, {10, 11}, {13, 14}, {"90.0", "5"}); break;
                case 14: dependentField(14, {12}, {15}, {"99.0"}); break;
                default: break;  // the inclusion boxes have no rule of their own
            }
        });
    connect(cmdModelEst[1], &QPushButton::clicked, this, &frmWizard1::cmdModelEst1_Click);
    connect(cmdModelEst[2], &QPushButton::clicked, this, &frmWizard1::cmdModelEst2_Click);
    connect(cmdModelEst[3], &QPushButton::clicked, this, &frmWizard1::cmdModelEst3_Click);
    connect(cmdModelEst[4], &QPushButton::clicked, this, &frmWizard1::cmdModelEst4_Click);
}

void frmWizard1::buildLambda() {
    fraLambdaEst = newPage(fraStep[4], "fraLambdaEst", 600);
    lblLambdaEst = make<QLabel>(fraLambdaEst, QStringLiteral("lblLambdaEst"), QStringLiteral("Lambda Values To Evaluate For Estimation."),
                                1335, 240, 4000, 255);
    // Fills two columns of five from top to bottom. For i = 7 the column is 1 and the row 2, so
    // the field stands at 4200, 1780; its label reads 8, because the labels count from 1 and the
    // arrays from 0.
    for (int i = 0; i < 10; ++i) {
        const int column = i / 5, row = i % 5;
        const auto k = static_cast<std::size_t>(i);
        lblLambda_Est[k] = make<QLabel>(fraLambdaEst, QStringLiteral("lblLambda_Est%1").arg(i), QString::number(i + 1),
                                        1335 + column * 2400, 800 + row * 500, 400, 255);
        txtLambda_Est[k] = field(fraLambdaEst, QStringLiteral("txtLambda_Est%1").arg(i), 1800 + column * 2400, 780 + row * 500, 700, 4);
        watchField(txtLambda_Est[k]);
    }
    // The first value cannot be typed by the user, which leaves nine to enter; code can still set
    // its text.
    txtLambda_Est[0]->setEnabled(false);
}

void frmWizard1::buildForecasting() {
    fraModelForecasting = newPage(fraStep[4], "fraModelForecasting", 600);
    // The numbers are shared with the text field: 2 is the confidence limit and its label, so
    // chkModelForecasting[2] stays null, as does element 0.
    const auto box = [&](int n, const char* caption, int top, int width) {
        chkModelForecasting[static_cast<std::size_t>(n)] =
            make<QCheckBox>(fraModelForecasting, QStringLiteral("chkModelForecasting%1").arg(n), QLatin1String(caption), 1335, top, width, 255);
    };
    box(1, "Enable Model Forecasting", 1425, 2535);
    lblModelForecasting2 = make<QLabel>(fraModelForecasting, QStringLiteral("lblModelForecasting2"),
                                        QStringLiteral("Confidence Limit For The Forecasts (%)"), 1335, 1875, 3255, 255);
    txtModelForecasting2 = field(fraModelForecasting, QStringLiteral("txtModelForecasting2"), 5295, 1830, 600, 4);
    watchField(txtModelForecasting2);
    box(3, "Convert The Forecast Values To Positive Values", 2325, 4320);
    box(4, "Convert The Forecast Values To Integers", 2760, 3615);
    box(5, "Convert Pulse At Last Observation To Step", 3240, 3975);
    box(6, "Convert Pulse To Seasonal Pulse (Save Last Obs)", 3690, 4740);
    // The master switch alone has a handler. Boxes 3 to 6 do nothing when clicked beyond changing
    // their own state, so that state has to be read when the page is stored.
    connect(chkModelForecasting[1], &QCheckBox::toggled, this, &frmWizard1::chkModelForecasting1_Click);
}

void frmWizard1::buildSimulation() {
    fraSimulation = newPage(fraStep[4], "fraSimulation", 600);
    chkSimulation1 = make<QCheckBox>(fraSimulation, QStringLiteral("chkSimulation1"), QStringLiteral("Enable Simulation"), 960, 1320, 2895, 255);
    lblSimulation[1] = make<QLabel>(fraSimulation, QStringLiteral("lblSimulation1"), QStringLiteral("Variance Of The Noise Series"), 1320, 1920, 2895, 255);
    txtSimulation[1] = field(fraSimulation, QStringLiteral("txtSimulation1"), 4965, 1880, 495, 4);
    lblSimulation[2] = make<QLabel>(fraSimulation, QStringLiteral("lblSimulation2"), QStringLiteral("Seed Value To Start (0 for Clock)"), 1320, 2520, 2655, 255);
    txtSimulation[2] = field(fraSimulation, QStringLiteral("txtSimulation2"), 4965, 2480, 495, 4);
    // Nineteen blanks exceed the typing limit of 4 but are kept whole, since a validator does not
    // cut text set by code. The entry has to be trimmed before it is tested or converted.
    txtSimulation[2]->setText(QString(19, QLatin1Char(' ')));
    watchField(txtSimulation[1]);
    watchField(txtSimulation[2]);
    connect(chkSimulation1, &QCheckBox::toggled, this, &frmWizard1::chkSimulation1_Click);
}

void frmWizard1::buildFinish() {
    QWidget* s = fraStep[5];
    auto* img = make<QLabel>(s, QStringLiteral("imgStep5"), QString(), 210, 210, 2430, 3075);
    img->setFrameShape(QFrame::Box);
    img->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #2a7a3a, stop:1 #a8e0b0);"));
    lblStep[5] = make<QLabel>(s, QStringLiteral("lblStep5"), QStringLiteral("The wizard is finished collecting information"), 3120, 720, 3960, 630);
    lblStep[5]->setWordWrap(true);
    chkSaveConditions = make<QCheckBox>(s, QStringLiteral("chkSaveConditions"), QStringLiteral("Save Changed Rules To Disk"), 3120, 1650, 3255, 360);
    chkSaveModels = make<QCheckBox>(s, QStringLiteral("chkSaveModels"), QStringLiteral(" Save Models"), 3120, 2520, 3255, 360);
    chkInitialModel = make<QCheckBox>(s, QStringLiteral("chkInitialModel"), QStringLiteral("Initial Model"), 3720, 2880, 1335, 255);
    chkFinalModel = make<QCheckBox>(s, QStringLiteral("chkFinalModel"), QStringLiteral("Final Model"), 3720, 3240, 1695, 255);
    // Connected after both model boxes exist, so the handler can use them. They are indented by
    // 600 twips, 40 pixels, to show that they belong to this switch.
    connect(chkSaveModels, &QCheckBox::toggled, this, &frmWizard1::chkSaveModels_Click);
}
