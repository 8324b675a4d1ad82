#include "ui/OpenDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace tarvo::ui {

bool rejectOpenDialogs(QWidget* window) {
    if (!window)
        return false;
    QList<QPointer<QWidget>> open;
    for (QDialog* dialog : window->findChildren<QDialog*>())
        if (dialog->isVisible())
            open.append(dialog);
    // A modal window of another owner (the calendar picker) may run its loop over this
    // window's code as well.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !open.contains(modal))
        open.append(modal);
    // Innermost first: a box over a form returns before the form does.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (auto* dialog = qobject_cast<QDialog*>(it->data()))
            dialog->reject();
        else if (*it)
            (*it)->close();
    }
    return !open.isEmpty();
}

}  // namespace tarvo::ui
