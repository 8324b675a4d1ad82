#include "ui/UpdateForm.h"

#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Dialogs.h"
#include "ui/MessageBox.h"

namespace tarvo::ui {

void showStoreError(QWidget* parent, const FileError& error) {
    MessageBox::show(parent, error.title, error.text, Message::Icon::Warning);
}

UpdateForm::UpdateForm(QWidget* parent, const QString& procedureName)
    : QDialog(parent),
      body_(new QVBoxLayout),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setObjectName(procedureName);
    buttons_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons_->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    buttons_->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &UpdateForm::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &UpdateForm::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body_);
    layout->addStretch(1);
    layout->addWidget(buttons_);
}

void UpdateForm::setCaptions(const QString& insert, const QString& change, const QString& view) {
    insertCaption_ = insert;
    changeCaption_ = change;
    viewCaption_ = view;
}

UpdateForm::Outcome UpdateForm::run(Request request) {
    request_ = request;
    if (request == Request::Delete) {
        // The box runs its own loop, in which the form may go with its parent.
        QPointer<UpdateForm> self(this);
        if (MessageBox::show(parentWidget(), kConfirmTitle, kConfirmText, Message::Icon::Question,
                             "&Yes|&No", 2) != 1 ||
            !self)
            return Outcome::Cancelled;
        if (auto removed = removeRecord(); !removed) {
            showStoreError(parentWidget(), removed.error());
            return Outcome::Cancelled;
        }
        return Outcome::Completed;
    }
    setWindowTitle(request == Request::Insert   ? insertCaption_
                   : request == Request::Change ? changeCaption_
                                                : viewCaption_);
    showRecord();
    setReadOnly(request == Request::View);
    buttons_->button(QDialogButtonBox::Ok)->setVisible(request != Request::View);
    return runModal(*this) == QDialog::Accepted ? Outcome::Completed : Outcome::Cancelled;
}

void UpdateForm::accept() {
    if (request_ == Request::View) {
        QDialog::accept();
        return;
    }
    if (!takeFields())
        return;
    if (auto stored = storeRecord(request_); !stored) {
        showStoreError(this, stored.error());
        return;
    }
    QDialog::accept();
}

}  // namespace tarvo::ui
