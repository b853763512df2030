// Step 4: the reload of the rules on entry, the first page for each
// modelling type, the page order of Next and Back, and the options tree.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "common/fields/numeric_text.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/rules_buffer.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/wizard/frmWizard1.h"

namespace {

// Step 4 shows one options page at a time, and the page on display is itself the state that Next
// and Back read. do_step_4 loads the rule values into the pages and picks the first page from the
// modelling type. nextOnOptions checks and stores the page before leaving it, then brings in its
// successor, while backOnOptions goes the other way. Both consult chkModelEst[1] to decide whether
// the page with the options tree, fraModelEstimation[1], belongs to the route. buildTree fills
// that tree and showSubPage swaps the sub-pages beneath it.
const QString kIdentification = QStringLiteral("Enter Initial Model Identification parameters");
const QString kEstimation = QStringLiteral("Enter Model Estimation parameters");
const QString kForecasting = QStringLiteral("Enter Model Forecasting parameters");

}  // namespace

// Hidden inputs do not count. The grid index starts at 0 and the data types at 1, so
// inputHidden[0] is paired with iDataTypes(1).
bool frmWizard1::gridLeadTest() const {
    const WorkbenchData& d = wbData();
    for (std::size_t k = 0; k < grid_.inputHidden.size(); ++k)
        if (!grid_.inputHidden[k] && d.iDataTypes(k + 1) == 3) return true;
    return false;
}

// Tests the types of series 1 to NumberOfSeries() - 1, without regard to rows hidden in the grid.
// With three series it reads types 1 and 2; with one series the loop does not run and the answer
// is false.
bool frmWizard1::dataTypeLeadTest() const {
    const int series = vxmain().objSeriesProperties().NumberOfSeries();
    for (int k = 1; k <= series - 1; ++k)
        if (wbData().iDataTypes(static_cast<std::size_t>(k)) == 3) return true;
    return false;
}

// Box 1 serves the case without inputs, boxes 2 and 3 the causal case, and leadField matters only
// in the latter. All three boxes are unticked first, so a caller that wants the values of the
// rules must run AutoModelID_get afterwards, as do_step_4 does.
void frmWizard1::arrangeIdentification(bool causal, bool leadField) {
    const auto set = [](QWidget* w, bool enabled, bool visible) {
        w->setEnabled(enabled);
        w->setVisible(visible);
    };
    for (int i = 1; i <= 3; ++i) chkAutoModelID[static_cast<std::size_t>(i)]->setChecked(false);
    if (!causal) {
        chkAutoModelID[1]->move(chkAutoModelID[1]->x(), 2160 / 15);
        set(chkAutoModelID[1], true, true);
        set(chkAutoModelID[2], false, false);
        set(chkAutoModelID[3], false, false);
        set(lblAutoModelID1, false, false);
        txtAutoModelID1->hide();
        txtAutoModelID1->setText(QStringLiteral("0"));
        txtAutoModelID1->setEnabled(modellingType() == 0);
        return;
    }
    set(chkAutoModelID[1], false, false);
    set(chkAutoModelID[2], true, true);
    set(chkAutoModelID[3], true, true);
    // With the lead field shown, its text box sits at 1800 / 15 = 120, the place box 2 has without
    // it. Box 2 therefore drops to 168 and box 3 from 168 to 200.
    chkAutoModelID[2]->move(chkAutoModelID[2]->x(), (leadField ? 2520 : 1800) / 15);
    chkAutoModelID[3]->move(chkAutoModelID[3]->x(), (leadField ? 3000 : 2520) / 15);
    set(lblAutoModelID1, leadField, leadField);
    set(txtAutoModelID1, leadField, leadField);
    lblAutoModelID1->move(lblAutoModelID1->x(), 1620 / 15);
    txtAutoModelID1->move(txtAutoModelID1->x(), 1800 / 15);
}

// Sub-pages 2 to 5 of fraModelEstimation are not in the list, because buildTree and showSubPage
// look after them. A null page just clears the display.
void frmWizard1::showOnly(QWidget* page) {
    for (QWidget* p : {fraAutoModelID, fraModelEstimation[0], fraModelEstimation[1], fraLambdaEst, fraModelForecasting, fraSimulation})
        if (p != page) takeOut(p);
    if (page) bringIn(page);
}

void frmWizard1::do_step_4() {
    MainModule& m = vxmain();
    const clSeriesProperties& p = m.objSeriesProperties();
    Trace(QStringLiteral("frmwizard1"), QStringLiteral("do_step_4"), QStringLiteral("entering"));
    // Next leaves the forecasting page for step 5, so with iCurrentStep at 5 the same page comes
    // back. Returning here skips the reload below, which would overwrite what the boxes hold.
    if (iCurrentStep == 5) {
        cmdNav[3]->setEnabled(true);
        bringIn(fraModelForecasting);
        lblStep[4]->setText(kForecasting);
        return;
    }
    read_analyze_jcl(cboEditConditions->currentText());
    // The flag is tested straight after the rules are read and cleared before leaving, so that it
    // does not stop the next entry as well. No page has been arranged at this point.
    if (m.bExit) {
        m.bExit = false;
        return;
    }
    chkSimulation1->setChecked(false);
    for (QWidget* w : {static_cast<QWidget*>(chkSimulation1), static_cast<QWidget*>(txtSimulation[1]),
                       static_cast<QWidget*>(txtSimulation[2]), static_cast<QWidget*>(lblSimulation[1]),
                       static_cast<QWidget*>(lblSimulation[2])}) {
        w->setEnabled(false);
        w->hide();
    }
    const int type = modellingType();
    if (type == 0) {
        txtSimulation[1]->clear();
        txtSimulation[2]->clear();
        // For type 0 any series count other than 1 is causal, and only then is the grid searched
        // for a lead type.
        const bool causal = p.NumberOfSeries() != 1;
        arrangeIdentification(causal, causal && gridLeadTest());
        stepTag4 = causal ? 5401 : 5400;
        lblStep[4]->setText(kIdentification);
        AutoModelID_get();
        showOnly(fraAutoModelID);
    } else if (txtStartmod13->text().toInt() != 1) {
        // For the other types the number in txtStartmod13 decides. Text that is not a number
        // converts to 0, which differs from 1 and so also takes this causal branch.
        arrangeIdentification(true, dataTypeLeadTest());
        stepTag4 = 5401;
        lblStep[4]->setText(kIdentification);
        AutoModelID_get();
        showOnly(fraAutoModelID);
    } else {
        arrangeIdentification(false, false);
        txtAutoModelID1->setEnabled(false);
        stepTag4 = 5400;
        // This route opens on the estimation page, so Next never commits the identification page.
        // Its put is called here instead, on the boxes arrangeIdentification has just cleared.
        AutoModelID_put();
        lblStep[4]->setText(QStringLiteral("Enter Model Estimation Parameters"));
        showOnly(fraModelEstimation[0]);
    }
    cmdNav[2]->setEnabled(true);
    cmdNav[3]->setEnabled(true);
    cmdNav[4]->setEnabled(false);
    // The estimation and forecasting pages are filled now, ahead of being shown; Next and Back
    // only swap pages and do not read the rules again.
    ModelEstimation_Get();
    ModelForecasting_Get();
    int16_t length = 0;
    QString store;
    GetRuleValue(QStringLiteral("STORE"), length, store);
    // Only the last character after trimming counts, so "1" and "01" both match. Model saving is
    // then unticked and can be chosen again only when no values are retained.
    if (store.trimmed().endsWith(QLatin1Char('1'))) {
        chkSaveModels->setChecked(false);
        chkSaveModels->setEnabled(p.NumberOfRetainedValues <= 0);
        for (QCheckBox* b : {chkInitialModel, chkFinalModel}) {
            b->setChecked(false);
            b->setEnabled(false);
        }
    }
}

// Clearing the tree deletes its old nodes, so repeated visits do not add duplicates. The nodes
// must exist before showSubPage runs, since it sets their font and colour, and their order must
// match the subPage table there.
void frmWizard1::buildTree() {
    for (int i = 2; i <= 5; ++i) takeOut(fraModelEstimation[static_cast<std::size_t>(i)]);
    bringIn(fraModelEstimation[1]);
    TreeView5->clear();
    for (const char* text : {"Multiple Groups/Panels", "Convergence Criteria", "Stepdown Modeling", "Stepup Modeling"})
        new QTreeWidgetItem(TreeView5, QStringList{QLatin1String(text)});
    showSubPage(1);
    TreeView5->setCurrentItem(TreeView5->topLevelItem(0));
}

// Node n (1..4) shows sub-page n + 1 and is the one highlighted node.
void frmWizard1::showSubPage(int node) {
    const int type = modellingType();
    // For types other than 0 and 1 nothing changes, so after buildTree the sub-pages stay out and
    // no node is highlighted.
    if (node < 1 || node > 4 || (type != 0 && type != 1)) return;
    // Entry 0 is only padding, so that the table can be indexed by the node number: node 1 gives
    // page 2, node 4 gives page 5.
    static const int subPage[] = {0, 2, 3, 4, 5};
    for (int n = 1; n <= 4; ++n) {
        QWidget* page = fraModelEstimation[static_cast<std::size_t>(subPage[n])];
        QTreeWidgetItem* item = TreeView5->topLevelItem(n - 1);
        const bool on = n == node;
        page->setVisible(on);
        if (!item) continue;
        QFont font = item->font(0);
        font.setBold(on);
        item->setFont(0, font);
        item->setBackground(0, on ? QColor(0x00, 0xFF, 0x00) : QColor(0xFF, 0xFF, 0xFF));
    }
}

// Type 0 goes from identification to the tree and on to forecasting. Other types pass through
// fraModelEstimation[0] first and see the tree only if chkModelEst[1] is ticked there. When commit
// returns false the page stays where it is.
void frmWizard1::nextOnOptions() {
    const int type = modellingType();
    if (onDisplay(fraAutoModelID)) {
        if (!commit(&frmWizard1::ValidateAutoModelID, &frmWizard1::AutoModelID_put)) return;
        takeOut(fraAutoModelID);
        if (type == 0) {
            // Ticking the box keeps the route consistent: Back from forecasting reads it to find
            // the tree page again.
            chkModelEst[1]->setChecked(true);
            lblStep[4]->setText(kEstimation);
            buildTree();
        } else {
            bringIn(fraModelEstimation[0]);
            lblStep[4]->setText(kEstimation);
        }
    } else if (onDisplay(fraLambdaEst)) {
        if (!commit(&frmWizard1::ValidateLambdaEst, &frmWizard1::Lambda_est_Put)) return;
        takeOut(fraLambdaEst);
        bringIn(fraModelEstimation[1]);
        lblStep[4]->setText(kEstimation);
        cmdNav[3]->setEnabled(true);
    } else if (onDisplay(fraModelEstimation[0])) {
        if (!commit(&frmWizard1::ValidateModelEstimation, &frmWizard1::ModelEstimation_put)) return;
        takeOut(fraModelEstimation[0]);
        if (chkModelEst[1]->isChecked()) {
            buildTree();
        } else {
            bringIn(fraModelForecasting);
            lblStep[4]->setText(kForecasting);
        }
    } else if (onDisplay(fraModelEstimation[1])) {
        if (!commit(&frmWizard1::ValidateModelEstimation, &frmWizard1::ModelEstimation_put)) return;
        takeOut(fraModelEstimation[1]);
        bringIn(fraModelForecasting);
        lblStep[4]->setText(kForecasting);
    } else if (onDisplay(fraModelForecasting)) {
        if (!commit(&frmWizard1::ValidateModelForecasting, &frmWizard1::ModelForecasting_put)) return;
        takeOut(fraModelForecasting);
        SetStep(5);
    } else {
        SetStep(0);
    }
}

// Only the lambda page is committed on the way back; the other pages are left without a check or a
// store. The lambda page returns to the tree page for Back just as it does for Next.
void frmWizard1::backOnOptions() {
    const int type = modellingType();
    const auto toRules = [this] {
        bringIn(fraConditons);
        SetStep(1);
    };
    if (onDisplay(fraLambdaEst)) {
        if (!commit(&frmWizard1::ValidateLambdaEst, &frmWizard1::Lambda_est_Put)) return;
        takeOut(fraLambdaEst);
        bringIn(fraModelEstimation[1]);
        lblStep[4]->setText(kEstimation);
        cmdNav[3]->setEnabled(true);
    } else if (onDisplay(fraModelForecasting)) {
        takeOut(fraModelForecasting);
        bringIn(chkModelEst[1]->isChecked() ? fraModelEstimation[1] : fraModelEstimation[0]);
        lblStep[4]->setText(kEstimation);
    } else if (onDisplay(fraModelEstimation[1]) || onDisplay(fraModelEstimation[0])) {
        // Must be read before takeOut, because afterwards the page is no longer on display and the
        // choice of the previous page below depends on it.
        const bool tree = onDisplay(fraModelEstimation[1]);
        takeOut(tree ? fraModelEstimation[1] : fraModelEstimation[0]);
        if (type == 0) {
            lblStep[4]->setText(kIdentification);
            bringIn(fraAutoModelID);
        } else if (tree) {
            bringIn(fraModelEstimation[0]);
        } else if (vxmain().objSeriesProperties().NumberOfSeries() != 1) {
            lblStep[4]->setText(kIdentification);
            bringIn(fraAutoModelID);
        } else {
            toRules();
        }
    } else if (onDisplay(fraAutoModelID)) {
        takeOut(fraAutoModelID);
        toRules();
    } else {
        SetStep(0);
    }
}
