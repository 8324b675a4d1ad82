#include "ui/Controls.h"

#include <QLabel>
#include <QPushButton>

namespace tarvo::ui {

QString spokenCaption(const QString& caption) {
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                spoken += '&';
                ++i;
            }
            continue;
        }
        spoken += caption[i];
    }
    return spoken;
}

QPushButton* makeButton(const QString& caption, QWidget* parent, const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setAccessibleName(spokenCaption(caption));
    button->setAutoDefault(false);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

QLabel* makeLabel(const QString& text, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    QString name = spokenCaption(text).trimmed();
    if (name.endsWith(':'))
        name.chop(1);
    field->setAccessibleName(name.trimmed());
    return label;
}

}  // namespace tarvo::ui
