#pragma once

#include <memory>
#include <optional>

#include <QDialog>

#include "data/Config.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace tarvo {

class AppContext;
class SerialPortTab;
class TransferFileTab;
namespace ui {
class CardView;
class ChoiceGroup;
}  // namespace ui

// `UpdateConfig`: "Editing the Configuration  Record", the settings window over the single
// Config record and the preference keys. "&Save Settings" stores only the fields changed here,
// over the record as it is on file then; "&Discard Changes" and "Close" leave it as it was.
class UpdateConfig : public QDialog {
    Q_OBJECT
  public:
    UpdateConfig(AppContext& context, QWidget* parent);
    ~UpdateConfig() override;

    // The record as the controls show it.
    Config edited() const;
    bool enterTabChecked() const;
    QTabWidget* tabs() const { return tabs_; }
    SerialPortTab* serialPortTab() const { return serialPort_; }
    TransferFileTab* transferFileTab() const { return transfer_; }
    ui::CardView* backPreview() const { return preview_; }

    // False, with the reason shown, when nothing could be stored.
    bool save();
    void discard();

  signals:
    void saved();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    QWidget* generalTab();
    QWidget* handRecordsTab();
    QWidget* travelersTab();
    QWidget* cardsTab();
    QWidget* labelsTab();
    bool load();
    void showRecord(const Config& config);
    void showBack();
    bool mayClose();

    AppContext& context_;
    std::optional<Config> original_;  // the record as this window read it
    Config shown_;  // the same with its blank settings as the program applies them
    bool storeHeld_ = false;
    QTabWidget* tabs_;
    // General
    QCheckBox* enterTab_;
    QCheckBox* autoForward_;
    QCheckBox* smartSuit_;
    // Hand Records
    QLineEdit* header_;
    QLineEdit* footers_[4];
    ui::ChoiceGroup* handRecord_;
    // Travelers
    QLineEdit* travelHead1_;
    QLineEdit* travelHead2_;
    ui::ChoiceGroup* traveller_;
    ui::ChoiceGroup* nsNumber_;
    // Serial Port, Transfer File
    SerialPortTab* serialPort_;
    TransferFileTab* transfer_;
    // Cards
    ui::ChoiceGroup* cardBacks_;
    ui::CardView* preview_;
    ui::ChoiceGroup* showCards_;
    ui::ChoiceGroup* cardType_;
    QLabel* standardNote_;
    // Labels
    QDoubleSpinBox* pageHeight_;
    QDoubleSpinBox* pageWidth_;
    QDoubleSpinBox* leftMargin_;
    QDoubleSpinBox* topMargin_;
    QDoubleSpinBox* labelHeight_;
    QDoubleSpinBox* labelWidth_;
    QSpinBox* labelFont_;
    QPushButton* saveButton_;
    QPushButton* discardButton_;
    QPushButton* closeButton_;
};

}  // namespace tarvo
