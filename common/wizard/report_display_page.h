// A report display page of the options step: a master box and the boxes
// of the report parts it governs. No step brings such a page into view and
// no operation reads the boxes, so the choices never reach a run.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;

class ReportDisplayPage : public QWidget {
    Q_OBJECT
public:
    struct Box {
        int number;
        const char* caption;
        bool crossCorrelation;  // concerns input series
    };
    // `refusal` gives the notice that refuses the master while the page is
    // on display (empty: none); `hasInputs` whether the run has input series.
    ReportDisplayPage(QWidget* parent, const QString& name, const QString& prefix, const Box& master, const std::vector<Box>& dependents,
                      std::function<QString()> refusal, std::function<bool()> hasInputs);

    QCheckBox* master() const { return master_; }
    QCheckBox* box(int number) const;

private:
    void masterClicked();

    QCheckBox* master_ = nullptr;
    std::vector<std::pair<Box, QCheckBox*>> dependents_;
    std::function<QString()> refusal_;
    std::function<bool()> hasInputs_;
};
