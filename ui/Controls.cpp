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

namespace {
QString captionWords(const QString& text) {
    QString name = spokenCaption(text).trimmed();
    if (name.endsWith(':'))
        name.chop(1);
    return name.trimmed();
}
}  // namespace

QLabel* makeLabel(const QString& text, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    field->setAccessibleName(captionWords(text));
    return label;
}

void describeValue(QLabel* value, const QString& caption) {
    value->setAccessibleName({});
    value->setAccessibleDescription(caption);
}

void linkCaption(QLabel* caption, QLabel* value) {
    caption->setBuddy(value);
    QString words = captionWords(caption->text());
    if (words.endsWith('.'))
        words.chop(1);  // "Vul.:" is read "Vul"
    describeValue(value, words.simplified());
}

}  // namespace tarvo::ui
