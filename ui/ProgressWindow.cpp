#include "ui/ProgressWindow.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Controls.h"

namespace tarvo::ui {

ProgressWindow::ProgressWindow(QWidget* parent, const QString& text)
    : QDialog(parent),
      text_(new QLabel(text, this)),
      thermometer_(new QProgressBar(this)),
      percentText_(new QLabel(QStringLiteral("0%"), this)),
      cancelButton_(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("Progress"));
    setWindowTitle(QStringLiteral("Progress..."));
    setWindowModality(Qt::WindowModal);
    thermometer_->setRange(0, 100);
    thermometer_->setTextVisible(false);
    thermometer_->setAccessibleName(QStringLiteral("Progress"));
    describeValue(text_, QStringLiteral("Progress text"));
    describeValue(percentText_, QStringLiteral("Percent"));
    percentText_->setMinimumWidth(percentText_->fontMetrics().horizontalAdvance("100%") + 4);
    percentText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cancelButton_->setAccessibleName(QStringLiteral("Cancel"));
    connect(cancelButton_, &QPushButton::clicked, this, &ProgressWindow::cancel);

    auto* bar = new QHBoxLayout;
    bar->addWidget(thermometer_, 1);
    bar->addWidget(percentText_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(bar);
    layout->addWidget(cancelButton_, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
}

void ProgressWindow::setProgress(int percent) {
    percent = std::clamp(percent, 0, 100);
    thermometer_->setValue(percent);
    percentText_->setText(QStringLiteral("%1%").arg(percent));
}

void ProgressWindow::setText(const QString& text) {
    text_->setText(text);
}

int ProgressWindow::percent() const {
    return thermometer_->value();
}

void ProgressWindow::reject() {
    cancel();
}

void ProgressWindow::cancel() {
    if (cancelled_)
        return;
    cancelled_ = true;
    cancelButton_->setEnabled(false);
    emit cancelRequested();
}

}  // namespace tarvo::ui
