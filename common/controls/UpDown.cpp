/*
 * Keeps a value between two bounds and mirrors it as text in an optional buddy. Both arrows go
 * through step, which relies on setValue for the clamping. Change comes from step alone, so a
 * handler may call setValue without being called again.
 */
#include "common/controls/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setAutoRepeat(true);
        column->addWidget(button);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setRange(int min, int max) {
    min_ = min;
    // A maximum below the minimum collapses the range to the minimum.
    max_ = max < min ? min : max;
    // Brings the current value into the new bounds.
    setValue(value_);
}

void UpDown::setValue(int value) {
    value_ = value < min_ ? min_ : (value > max_ ? max_ : value);
    if (buddy_) buddy_->setText(QString::number(value_));
}

void UpDown::step(int by) {
    // At a bound the clamped value is unchanged, so a further click emits nothing.
    const int before = value_;
    setValue(value_ + by);
    if (value_ != before) emit Change();
}
