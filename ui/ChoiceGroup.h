#pragma once

#include <QGroupBox>
#include <QString>
#include <QVector>

class QButtonGroup;
class QRadioButton;

namespace tarvo::ui {

// An option: a titled group of radio buttons, each standing for a stored value.
class ChoiceGroup : public QGroupBox {
    Q_OBJECT
  public:
    struct Choice {
        QString value;
        QString caption;
    };

    ChoiceGroup(const QString& title, const QVector<Choice>& choices, QWidget* parent = nullptr,
                int columns = 1);

    // The chosen value; "" when none is chosen.
    QString value() const;
    // Chooses the button of `value`; an unknown value leaves none chosen.
    void setValue(const QString& value);
    QRadioButton* button(const QString& value) const;
    void setCaption(const QString& value, const QString& caption);

  signals:
    // Only when the operator chooses, not on setValue().
    void chosen(const QString& value);

  private:
    QVector<Choice> choices_;
    QButtonGroup* group_;
    QVector<QRadioButton*> buttons_;
};

// The accessible name of a control: its caption without "&" and without a closing colon.
QString accessibleCaption(QString caption);

}  // namespace tarvo::ui
