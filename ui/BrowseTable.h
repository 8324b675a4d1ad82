#pragma once

#include <cstdint>

#include <QElapsedTimer>
#include <QTableView>

namespace tarvo::ui {

class BrowseModel;

// The list of a browse window: one highlighted row, a locator (typing jumps to the first row
// the typed text reaches), Insert / Delete keys and Enter or a double click as requests to the
// form. The
// highlighted record is kept by its key when the list is read again.
class BrowseTable : public QTableView {
    Q_OBJECT
  public:
    explicit BrowseTable(QWidget* parent = nullptr);

    void setBrowseModel(BrowseModel* model);
    BrowseModel* browseModel() const { return model_; }

    int highlightedRow() const;  // -1 when none
    std::int64_t highlightedKey() const;
    void highlightRow(int row);
    bool highlightKey(std::int64_t key);
    const QString& locatorText() const { return typed_; }

    // Disables the Insert / Delete / double-click requests (a picker list).
    void setRequestsEnabled(bool on) { requests_ = on; }
    // The locator keeps what was typed however slowly (Backspace takes back a character, Esc
    // or leaving the list clears it) instead of starting again after a pause.
    void setLocatorKept(bool on) { locatorKept_ = on; }

  signals:
    void locatorChanged(const QString& typed);
    void highlightChanged(int row);
    void insertRequested();
    void changeRequested();
    void deleteRequested();

  protected:
    void keyboardSearch(const QString& search) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void rememberHighlight();
    void restoreHighlight();
    void locate(const QString& typed);

    BrowseModel* model_ = nullptr;
    QString typed_;
    QElapsedTimer sinceTyped_;
    std::int64_t keptKey_ = -1;
    int keptRow_ = -1;
    bool requests_ = true;
    bool locatorKept_ = false;
};

}  // namespace tarvo::ui
