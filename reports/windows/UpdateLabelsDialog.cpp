#include "reports/windows/UpdateLabelsDialog.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "data/Store.h"
#include "ui/Controls.h"
#include "ui/HelpKey.h"
#include "ui/MessageBox.h"

namespace tarvo::reports {

namespace {
Decimal hundredths(double value) {
    return Decimal(std::llround(value * 100), 2);
}

QString actionLine(UpdateLabelsDialog::Action action) {
    switch (action) {
        case UpdateLabelsDialog::Action::Insert:
            return QStringLiteral("Record Will Be Added");
        case UpdateLabelsDialog::Action::Change:
            return QStringLiteral("Record Will Be Changed");
        case UpdateLabelsDialog::Action::View:
            break;
    }
    return QStringLiteral("View Record");
}

void addRow(QFormLayout* form, const QString& caption, QWidget* field) {
    field->setAccessibleName(caption);
    form->addRow(caption, field);
}
}  // namespace

QDoubleSpinBox* UpdateLabelsDialog::measure(const QString& name) {
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(name);
    box->setRange(0, 999.99);  // DECIMAL(5,2)
    box->setDecimals(2);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

UpdateLabelsDialog::UpdateLabelsDialog(Store& store, Action action, LabelLayout layout,
                                       QWidget* parent)
    : QDialog(parent),
      store_(store),
      action_(action),
      id_(layout.id),
      description_(new QLineEdit(this)),
      pageWidth_(measure("PAGEWIDTH")),
      pageHeight_(measure("PAGEHEIGHT")),
      topMargin_(measure("TOPMARGIN")),
      leftMargin_(measure("LEFTMARGIN")),
      labelWidth_(measure("LABELWIDTH")),
      labelHeight_(measure("LABELHEIGHT")),
      fontSize_(new QSpinBox(this)) {
    setObjectName(QStringLiteral("UpdateLabels"));
    setWindowTitle(QStringLiteral("Update the Labels File"));
    description_->setMaxLength(15);
    fontSize_->setRange(0, 255);
    fontSize_->setObjectName(QStringLiteral("FONTSIZE"));

    auto* actionText = new QLabel(actionLine(action), this);
    ui::describeValue(actionText, QStringLiteral("Action"));
    auto* top = new QFormLayout;
    addRow(top, QStringLiteral("Description:"), description_);
    auto* page = new QGroupBox(QStringLiteral("Page"), this);
    auto* pageForm = new QFormLayout(page);
    addRow(pageForm, QStringLiteral("Width"), pageWidth_);
    addRow(pageForm, QStringLiteral("Height:"), pageHeight_);
    addRow(pageForm, QStringLiteral("Top Margin:"), topMargin_);
    addRow(pageForm, QStringLiteral("Left Margin:"), leftMargin_);
    auto* label = new QGroupBox(QStringLiteral("Label"), this);
    auto* labelForm = new QFormLayout(label);
    addRow(labelForm, QStringLiteral("Width:"), labelWidth_);
    addRow(labelForm, QStringLiteral("Height:"), labelHeight_);
    addRow(labelForm, QStringLiteral("Font Size:"), fontSize_);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    for (auto* b : {ok, cancel, help})
        b->setAccessibleName(b->text());
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* groups = new QHBoxLayout;
    groups->addWidget(page);
    groups->addWidget(label);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(actionText);
    layoutBox->addLayout(top);
    layoutBox->addLayout(groups);
    layoutBox->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &UpdateLabelsDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        if (!ui::HelpKey::request(this))
            ui::MessageBox::show(this, "Help", "~" + objectName().toStdString());
    });

    setLayout(layout);
    original_ = this->layout();
    if (action == Action::View)
        for (QWidget* field :
             std::initializer_list<QWidget*>{description_, pageWidth_, pageHeight_, topMargin_,
                                             leftMargin_, labelWidth_, labelHeight_, fontSize_})
            field->setEnabled(false);
}

void UpdateLabelsDialog::setLayout(const LabelLayout& layout) {
    description_->setText(QString::fromStdString(layout.labelType));
    pageWidth_->setValue(layout.pageWidth.toDouble());
    pageHeight_->setValue(layout.pageHeight.toDouble());
    topMargin_->setValue(layout.topMargin.toDouble());
    leftMargin_->setValue(layout.leftMargin.toDouble());
    labelWidth_->setValue(layout.labelWidth.toDouble());
    labelHeight_->setValue(layout.labelHeight.toDouble());
    fontSize_->setValue(layout.fontSize);
}

LabelLayout UpdateLabelsDialog::layout() const {
    LabelLayout layout;
    layout.id = id_;
    layout.labelType = description_->text().toStdString();
    layout.pageWidth = hundredths(pageWidth_->value());
    layout.pageHeight = hundredths(pageHeight_->value());
    layout.topMargin = hundredths(topMargin_->value());
    layout.leftMargin = hundredths(leftMargin_->value());
    layout.labelWidth = hundredths(labelWidth_->value());
    layout.labelHeight = hundredths(labelHeight_->value());
    layout.fontSize = static_cast<std::uint8_t>(fontSize_->value());
    return layout;
}

void UpdateLabelsDialog::accept() {
    if (action_ == Action::View) {
        QDialog::accept();
        return;
    }
    const LabelLayout entered = layout();
    if (action_ == Action::Insert) {
        auto stored = store_.labels().insert(entered);
        if (!stored) {
            ui::MessageBox::show(this, stored.error().title, stored.error().text,
                                 ui::Message::Icon::Warning);
            return;
        }
        id_ = stored.value().id;
    } else if (auto changed = store_.labels().update(original_, entered); !changed) {
        // Only the fields changed here are written over the stock as stored now.
        ui::MessageBox::show(this, changed.error().title, changed.error().text,
                             ui::Message::Icon::Warning);
        return;
    } else {
        original_ = changed.value();
    }
    QDialog::accept();
}

}  // namespace tarvo::reports
