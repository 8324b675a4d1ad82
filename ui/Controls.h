#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace tarvo::ui {

// A caption as a screen reader says it: without the "&" of the key letter ("&&" is one "&").
QString spokenCaption(const QString& caption);

// A push button whose accessible name is its caption.
QPushButton* makeButton(const QString& caption, QWidget* parent, const QString& tip = {});

// A label for an entry: the label is the entry's buddy (its "&" letter moves the focus there)
// and its text, without "&" and the closing ":", is the entry's accessible name.
QLabel* makeLabel(const QString& text, QWidget* field, QWidget* parent);

}  // namespace tarvo::ui
