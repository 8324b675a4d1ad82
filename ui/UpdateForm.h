#pragma once

#include <QDialog>
#include <QString>

#include "data/Result.h"

class QDialogButtonBox;
class QVBoxLayout;

namespace tarvo::ui {

// The form behind a browse list: shows one record for an insert, change or view, stores it on
// OK through the store layer and stays open when the store refuses it (with the store's own
// message: "Duplicate Key Error" and the like). A delete asks first and does not show the form.
class UpdateForm : public QDialog {
    Q_OBJECT
  public:
    enum class Request { Insert, Change, View, Delete };
    enum class Outcome { Completed, Cancelled };

    // Runs the request modally.
    Outcome run(Request request);
    Request request() const { return request_; }

    static constexpr const char* kConfirmTitle = "Confirm Delete";
    static constexpr const char* kConfirmText =
        "Are you sure you want to delete the highlighted record?";

  protected:
    UpdateForm(QWidget* parent, const QString& procedureName);

    void setCaptions(const QString& insert, const QString& change, const QString& view);
    // Where the subclass puts its fields, above the OK and Cancel buttons.
    QVBoxLayout* body() const { return body_; }
    QDialogButtonBox* buttons() const { return buttons_; }

    // The record into the fields.
    virtual void showRecord() = 0;
    // The fields into the record; false (after telling the operator and moving the focus) when a
    // field is not acceptable.
    virtual bool takeFields() = 0;
    virtual Status storeRecord(Request request) = 0;
    virtual Status removeRecord() = 0;
    // Called once the fields are shown, to make them read-only for a view.
    virtual void setReadOnly(bool readOnly) = 0;

    void accept() override;

  private:
    Request request_ = Request::View;
    QString insertCaption_, changeCaption_, viewCaption_;
    QVBoxLayout* body_;
    QDialogButtonBox* buttons_;
};

// Tells the operator of a failure of the store with its own title and text.
void showStoreError(QWidget* parent, const FileError& error);

}  // namespace tarvo::ui
