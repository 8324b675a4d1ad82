#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "data/LabelLayout.h"

class QTableWidget;

namespace tarvo {
class AppContext;
class Store;
}  // namespace tarvo

namespace tarvo::reports {

class UpdateLabelsDialog;

// BrowseLabels, "Browse/Select Labels": the label stocks, their forms, and "Set As Default",
// which makes the highlighted stock the one the label print uses.
class BrowseLabelsWindow : public QDialog {
    Q_OBJECT
  public:
    BrowseLabelsWindow(AppContext& context, QWidget* parent);
    ~BrowseLabelsWindow() override;

    QTableWidget* list() const { return list_; }
    std::optional<LabelLayout> highlighted() const;
    void refresh();
    void setAsDefault();
    void insertStock();
    void changeStock();
    void deleteStock();

  private:
    void runForm(UpdateLabelsDialog* form);
    AppContext& context_;
    Store* store_ = nullptr;
    QTableWidget* list_;
    std::vector<LabelLayout> stocks_;
};

}  // namespace tarvo::reports
