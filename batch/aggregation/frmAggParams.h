// The aggregation parameters window: questions that open one after another
// (the parent's forecasts, its problem set, mixed frequency, the number of
// forecasts, generated series, the parent as a causal input, the rules and
// the children's fixed effects, the reconciliation), each answer's rules,
// and OK, which backs up the children and writes AGGPARAMS.RWF.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

#include "batch/aggregation/agg_params.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class frmAggParams : public QDialog {
    Q_OBJECT
public:
    // `inDirectory` (ending with its separator) holds the children `chosen`;
    // `appFolder` (likewise) is the run folder of AGGPARAMS.RWF.
    frmAggParams(QWidget* parent, const QString& inDirectory, const QString& appFolder, const QStringList& chosen);

    QLabel *lblParentFore, *lblascfile1, *lblTemporal, *lblNoFore, *lblAddGenSeries, *lblCausal, *lblProcOptions,
        *lblFixedEffects, *lblReconciliaton, *lblParentotChildren, *lblChildretoParent;
    QCheckBox *chkForecastsYes, *chkForecastsNo, *chkASCFileYes, *chkASCFileNo, *chktemYes, *chkTempNo,
        *chkAddGenSeriesYes, *chkAddGenSeriesNo, *chkCausalYes, *chkCauslNo, *chkAutomatic2, *chkAutomatic1,
        *chkFixedEffectsYes, *chkFixedEffectsNo, *chkPtoC0, *chCtoP1;
    QLineEdit* txtNumberFore;

    void Command1_Click();  // OK
    void Command2_Click();  // Cancel
    // The boxes and the number box as the parameter file holds them.
    aggregation::AggParams answers() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void formLoad();
    void rules();
    void parentForecastsRule();
    void parentAscRule();
    void noParentAscRule();
    void numberLeft();
    void enable(std::initializer_list<QWidget*> widgets, bool on);
    void abandon();
    bool backUpChildren();

    QString inDirectory_, appFolder_;
    QStringList chosen_;
};
