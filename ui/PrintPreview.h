#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

#include "ui/PreviewPages.h"
#include "ui/PrinterChoice.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace tarvo::ui {

// The print preview: one page at a time at a chosen zoom, page navigation, printing through
// the platform's printer dialog, and saving the shown page or all pages as PDF, PNG or text.
class PrintPreview : public QDialog {
    Q_OBJECT
  public:
    PrintPreview(std::shared_ptr<const PreviewPages> pages, QWidget* parent);
    ~PrintPreview() override;

    int currentPage() const { return page_; }  // 0-based
    int pageCount() const { return pages_->pageCount(); }
    void showPage(int page);
    int zoom() const { return zoom_; }  // percent of life size
    void setZoom(int percent);
    // The zoom at which the page's width fills the view; the preview opens at it.
    void fitToWidth();
    QImage shownImage() const { return shown_; }

    // The program's printer setting the pages are printed with; Print Setup here changes it.
    const PrinterChoice& printerChoice() const { return choice_; }
    void setPrinterChoice(const PrinterChoice& choice) { choice_ = choice; }

    // Paints every page (or only the shown one) onto the printer, on the chosen paper in the
    // pages' orientation; false when it cannot start.
    bool printTo(QPrinter& printer, bool allPages = true) const;
    // A button of the report's own beside Save As, before Close.
    QPushButton* addButton(const QString& caption, std::function<void()> action);
    // Saves by the name's ending: .pdf, .png (one file a page when all, "-N" before the
    // ending) or .txt. Returns an empty text on success, else what went wrong.
    QString saveAs(const QString& path, bool allPages) const;

  signals:
    // After Print Setup was accepted here: the setting every report is to use from now on.
    void printerChosen(const tarvo::ui::PrinterChoice& choice);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void render();
    void print();
    void printSetup();
    void save();
    std::vector<int> pagesFor(bool allPages) const;

    std::shared_ptr<const PreviewPages> pages_;
    std::unique_ptr<QPrinter> printer_;
    PrinterChoice choice_;
    int page_ = 0;
    int zoom_ = 100;
    bool fitted_ = false;
    QImage shown_;
    QScrollArea* scroll_;
    QLabel* sheet_;
    QLabel* pageText_;
    QComboBox* zoomBox_;
    QHBoxLayout* bar_;
    QPushButton* first_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* last_;
};

}  // namespace tarvo::ui
