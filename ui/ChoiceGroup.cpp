#include "ui/ChoiceGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace tarvo::ui {

QString accessibleCaption(QString caption) {
    caption.remove('&');
    caption = caption.trimmed();
    if (caption.endsWith(':'))
        caption.chop(1);
    return caption.trimmed();
}

ChoiceGroup::ChoiceGroup(const QString& title, const QVector<Choice>& choices, QWidget* parent,
                         int columns)
    : QGroupBox(title, parent), choices_(choices), group_(new QButtonGroup(this)) {
    setAccessibleName(accessibleCaption(title));
    auto* layout = new QGridLayout(this);
    const int rows = (static_cast<int>(choices.size()) + columns - 1) / columns;
    for (int i = 0; i < choices.size(); ++i) {
        auto* button = new QRadioButton(choices[i].caption, this);
        button->setAccessibleName(accessibleCaption(choices[i].caption));
        group_->addButton(button, i);
        buttons_.append(button);
        layout->addWidget(button, i % rows, i / rows);
    }
    layout->setColumnStretch(columns, 1);
    connect(group_, &QButtonGroup::idClicked, this,
            [this](int id) { emit chosen(choices_[id].value); });
}

QString ChoiceGroup::value() const {
    int id = group_->checkedId();
    return id < 0 ? QString() : choices_[id].value;
}

void ChoiceGroup::setValue(const QString& value) {
    for (int i = 0; i < choices_.size(); ++i) {
        if (choices_[i].value == value) {
            buttons_[i]->setChecked(true);
            return;
        }
    }
    group_->setExclusive(false);
    for (QRadioButton* button : buttons_)
        button->setChecked(false);
    group_->setExclusive(true);
}

QRadioButton* ChoiceGroup::button(const QString& value) const {
    for (int i = 0; i < choices_.size(); ++i)
        if (choices_[i].value == value)
            return buttons_[i];
    return nullptr;
}

void ChoiceGroup::setCaption(const QString& value, const QString& caption) {
    if (QRadioButton* b = button(value)) {
        b->setText(caption);
        b->setAccessibleName(accessibleCaption(caption));
    }
}

}  // namespace tarvo::ui
