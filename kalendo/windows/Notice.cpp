#include "Notice.h"

#include <QMessageBox>

namespace kalendo {

namespace {

NoticeSeam*& activeSeam() {
    static NoticeSeam* seam = nullptr;
    return seam;
}

}  // namespace

NoticeSeam::NoticeSeam() {
    activeSeam() = this;
}

NoticeSeam::~NoticeSeam() {
    activeSeam() = nullptr;
}

void Notice::show(QWidget* parent, const QString& title, const QString& text) {
    if (NoticeSeam* seam = activeSeam()) {
        seam->shown_.push_back({title, text});
        return;
    }
    // Opened, not run: a box never holds a loop of its own under a window that may close.
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace kalendo
