#pragma once

#include "data/Event.h"
#include "ui/UpdateForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tarvo {

class Store;
namespace ui {
class DatePicker;
}

// The event form: name, category (with "Look Up"), date (with the calendar button), boards,
// description and sponsor. Edits a copy of the event and stores it on OK.
class UpdateEvents : public ui::UpdateForm {
    Q_OBJECT
  public:
    // `picker` may be null: the calendar button is then disabled.
    UpdateEvents(Store& store, Event event, ui::DatePicker* picker, QWidget* parent);

    const Event& value() const { return event_; }

    QLineEdit* nameField() const { return name_; }
    QLineEdit* categoryField() const { return category_; }
    QLineEdit* dateField() const { return date_; }
    QSpinBox* boardsField() const { return boards_; }
    QLineEdit* descriptionField() const { return description_; }
    QLineEdit* sponsorField() const { return sponsor_; }
    QLabel* categoryDescription() const { return categoryText_; }

  protected:
    void showRecord() override;
    bool takeFields() override;
    Status storeRecord(Request request) override;
    Status removeRecord() override;
    void setReadOnly(bool readOnly) override;

  private:
    void nameAccepted();
    bool categoryAccepted();
    void lookUpCategory();
    void pickDate();
    void showCategory();
    void refuse(const std::string& text, QWidget* field);

    Store& store_;
    Event original_;  // as read when the form opened, or as last stored
    Event event_;
    ui::DatePicker* picker_;
    QLineEdit* name_;
    QLineEdit* category_;
    QPushButton* lookUp_;
    QLabel* categoryText_;
    QLineEdit* date_;
    QPushButton* calendar_;
    QSpinBox* boards_;
    QLineEdit* description_;
    QLineEdit* sponsor_;
    bool lookingUp_ = false;
};

}  // namespace tarvo
