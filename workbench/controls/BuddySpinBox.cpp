/*
 * Keeps two ranges apart: the spin box's own range follows from the digit count, while the step
 * range limits only the arrows.
 */
#include "workbench/controls/BuddySpinBox.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>

BuddySpinBox::BuddySpinBox(int digits, int stepMin, int stepMax, int value, QWidget* parent)
    : QSpinBox(parent), stepMin_(stepMin), stepMax_(stepMax) {
    // 3 digits give 0 to 999.
    setRange(0, static_cast<int>(std::pow(10, digits)) - 1);
    // What was typed stays, even out of the arrows' range.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setValue(value);
}

void BuddySpinBox::setStepRange(int min, int max) {
    stepMin_ = min;
    stepMax_ = max;
}

int BuddySpinBox::numeric() const { return lineEdit()->text().trimmed().toInt(); }

void BuddySpinBox::setText(const QString& text) {
    setValue(text.toInt());
    // setValue writes the number in its own form, so the text goes in last: "042" keeps its zero.
    lineEdit()->setText(text);
}

// With steps from 1 to 100 and 500 typed, one step down gives 100, not 499.
void BuddySpinBox::stepBy(int steps) { setValue(std::clamp(numeric() + steps, stepMin_, stepMax_)); }

QAbstractSpinBox::StepEnabled BuddySpinBox::stepEnabled() const {
    const int v = numeric();
    StepEnabled on = StepNone;
    if (v < stepMax_) on |= StepUpEnabled;
    if (v > stepMin_) on |= StepDownEnabled;
    return on;
}
