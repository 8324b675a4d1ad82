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

// A label that shows a value: a screen reader reads the value (the label's text) as its name
// and what it is, `caption`, as its description.
void describeValue(QLabel* value, const QString& caption);

// Links a caption on screen to the value label beside it (a labelled-by relation) and
// describes the value by the caption's words.
void linkCaption(QLabel* caption, QLabel* value);

}  // namespace tarvo::ui
