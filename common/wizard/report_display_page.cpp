/*
 * Builds a hidden page with one master check box above a column of dependent ones, and lets the
 * master's toggled signal drive the rest. Ticking the master may be refused by a callback;
 * otherwise the dependents are ticked and opened. Unticking it clears and closes them.
 */
#include "common/wizard/report_display_page.h"

#include <QCheckBox>

#include "platform/forms/message_box.h"
#include "platform/forms/window_services.h"

ReportDisplayPage::ReportDisplayPage(QWidget* parent, const QString& name, const QString& prefix, const Box& master,
                                     const std::vector<Box>& dependents, std::function<QString()> refusal,
                                     std::function<bool()> hasInputs)
    : QWidget(parent), refusal_(std::move(refusal)), hasInputs_(std::move(hasInputs)) {
    setObjectName(name);
    setGeometry(0, 600 / 15, 7395 / 15, 5055 / 15);
    hide();
    const auto make = [&](const Box& b, int left, int top) {
        // Positions arrive in fifteenths of a pixel: a left of 960 gives 64, and the step of 360
        // between dependents gives 24.
        auto* c = new QCheckBox(QLatin1String(b.caption), this);
        c->setObjectName(prefix + QString::number(b.number));
        c->setGeometry(left / 15, top / 15, 5400 / 15, 255 / 15);
        return c;
    };
    master_ = make(master, 600, 240);
    int top = 600;
    for (const Box& b : dependents) {
        dependents_.emplace_back(b, make(b, 960, top));
        top += 360;
    }
    connect(master_, &QCheckBox::toggled, this, &ReportDisplayPage::masterClicked);
}

QCheckBox* ReportDisplayPage::box(int number) const {
    for (const auto& [b, c] : dependents_)
        if (b.number == number) return c;
    return nullptr;
}

void ReportDisplayPage::masterClicked() {
    forms::BusyPointer busy;
    if (master_->isChecked()) {
        // A hidden page skips the refusal, so a master ticked from code there goes through.
        const QString notice = isHidden() ? QString() : refusal_();
        if (notice.isEmpty()) {
            for (const auto& [b, c] : dependents_) {
                const bool on = !b.crossCorrelation || hasInputs_();
                c->setChecked(on);
                c->setEnabled(on);
            }
            return;
        }
        forms::MsgBox(notice + QStringLiteral("\r\r"), forms::vbOKOnly, QStringLiteral("Option Information"));
        // Unticking emits toggled again, so masterClicked runs nested and its last loop clears and
        // closes the dependents.
        master_->setChecked(false);
        return;
    }
    for (const auto& [b, c] : dependents_) {
        c->setChecked(false);
        c->setEnabled(false);
    }
}
