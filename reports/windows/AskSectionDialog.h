#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

namespace tarvo::reports {

// askSection, "Caption": the section the travellers print in their heading. OK, Esc and the
// close box all take what is typed.
class AskSectionDialog : public QDialog {
    Q_OBJECT
  public:
    AskSectionDialog(const std::string& lastSection, QWidget* parent);

    std::string section() const;  // MYSECTION, up to 12 characters
    std::string heading() const;  // TRAVELSECTION
    QLineEdit* sectionField() const { return section_; }

    void done(int result) override;

  private:
    QLineEdit* section_;
};

}  // namespace tarvo::reports
