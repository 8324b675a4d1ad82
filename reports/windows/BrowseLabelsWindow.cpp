#include "reports/windows/BrowseLabelsWindow.h"

#include <QPointer>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "reports/LabelStock.h"
#include "reports/windows/UpdateLabelsDialog.h"
#include "shell/AppContext.h"
#include "ui/MessageBox.h"

namespace tarvo::reports {

namespace {
const QStringList kColumns{"Type",         "Page Width", "Page Height", "Label Width",
                           "Label Height", "Margin Top", "Margin Left"};

QPushButton* button(const QString& caption, QWidget* parent) {
    auto* made = new QPushButton(caption, parent);
    made->setAccessibleName(QString(caption).remove('&'));
    return made;
}
}  // namespace

BrowseLabelsWindow::BrowseLabelsWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), list_(new QTableWidget(this)) {
    setObjectName(QStringLiteral("BrowseLabels"));
    setWindowTitle(QStringLiteral("Browse/Select Labels"));
    auto opened = context_.openStore();
    if (opened) {
        store_ = opened.value();
        if (auto damage = store_->damageOf({DataFile::Labels, DataFile::Config}))
            ui::MessageBox::show(parent, damage->title, damage->text,
                                 ui::Message::Icon::Warning);
    } else
        ui::MessageBox::show(this, opened.error().title, opened.error().text,
                             ui::Message::Icon::Warning);

    list_->setAccessibleName(QStringLiteral("Labels"));
    list_->setColumnCount(static_cast<int>(kColumns.size()));
    list_->setHorizontalHeaderLabels(kColumns);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* insert = button(QStringLiteral("&Insert"), this);
    auto* change = button(QStringLiteral("&Change"), this);
    auto* remove = button(QStringLiteral("Dele&te"), this);
    auto* setDefault = button(QStringLiteral("Set As Default"), this);
    auto* close = button(QStringLiteral("Cl&ose"), this);
    auto* buttons = new QHBoxLayout;
    for (auto* b : {insert, change, remove, setDefault})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(new QLabel(
        QStringLiteral("You must press 'Set As Default' button to select a different label size"),
        this));
    layout->addWidget(new QLabel(QStringLiteral("or to use changed parameters."), this));
    layout->addLayout(buttons);
    connect(insert, &QPushButton::clicked, this, &BrowseLabelsWindow::insertStock);
    connect(change, &QPushButton::clicked, this, &BrowseLabelsWindow::changeStock);
    connect(list_, &QTableWidget::cellDoubleClicked, this, &BrowseLabelsWindow::changeStock);
    connect(remove, &QPushButton::clicked, this, &BrowseLabelsWindow::deleteStock);
    connect(setDefault, &QPushButton::clicked, this, &BrowseLabelsWindow::setAsDefault);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(720, 360);
    refresh();
}

BrowseLabelsWindow::~BrowseLabelsWindow() {
    if (store_)
        context_.releaseStore();
}

void BrowseLabelsWindow::refresh() {
    const int row = std::max(0, list_->currentRow());
    stocks_ = store_ ? store_->labels().all() : std::vector<LabelLayout>{};
    list_->setRowCount(static_cast<int>(stocks_.size()));
    for (int r = 0; r < static_cast<int>(stocks_.size()); ++r) {
        const LabelLayout& s = stocks_[static_cast<std::size_t>(r)];
        const QStringList cells{QString::fromStdString(s.labelType),
                                QString::fromStdString(s.pageWidth.toString()),
                                QString::fromStdString(s.pageHeight.toString()),
                                QString::fromStdString(s.labelWidth.toString()),
                                QString::fromStdString(s.labelHeight.toString()),
                                QString::fromStdString(s.topMargin.toString()),
                                QString::fromStdString(s.leftMargin.toString())};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            list_->setItem(r, c, item);
        }
    }
    if (!stocks_.empty())
        list_->selectRow(std::min(row, static_cast<int>(stocks_.size()) - 1));
}

std::optional<LabelLayout> BrowseLabelsWindow::highlighted() const {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(stocks_.size()))
        return std::nullopt;
    return stocks_[static_cast<std::size_t>(row)];
}

void BrowseLabelsWindow::setAsDefault() {
    const auto highlightedStock = highlighted();
    if (!store_ || !highlightedStock)
        return;
    // The stock as stored now: another window may have changed it since the list was read.
    const auto stock = store_->labels().fetch(highlightedStock->id).value_or(*highlightedStock);
    if (auto applied = LabelDefaults::apply(*store_, stock); !applied)
        ui::MessageBox::show(this, applied.error().title, applied.error().text,
                             ui::Message::Icon::Warning);
}

// The form runs its own loop, in which this window may be closed and deleted: it lives on the
// heap, watched, and this window is touched again only while both are still there.
void BrowseLabelsWindow::runForm(UpdateLabelsDialog* form) {
    QPointer<UpdateLabelsDialog> watched = form;
    QPointer<BrowseLabelsWindow> self = this;
    const int result = form->exec();
    delete watched.data();
    if (self && result == QDialog::Accepted)
        refresh();
}

void BrowseLabelsWindow::insertStock() {
    if (!store_)
        return;
    runForm(new UpdateLabelsDialog(*store_, UpdateLabelsDialog::Action::Insert, LabelLayout{}, this));
}

void BrowseLabelsWindow::changeStock() {
    const auto stock = highlighted();
    if (!store_ || !stock)
        return;
    runForm(new UpdateLabelsDialog(*store_, UpdateLabelsDialog::Action::Change, *stock, this));
}

void BrowseLabelsWindow::deleteStock() {
    const auto stock = highlighted();
    if (!store_ || !stock)
        return;
    if (ui::MessageBox::show(this, "Confirm Delete",
                             "Are you sure you want to delete the highlighted record?",
                             ui::Message::Icon::Question, "&Yes|&No", 2) != 1)
        return;
    if (auto removed = store_->labels().remove(stock->id); !removed)
        ui::MessageBox::show(this, removed.error().title, removed.error().text,
                             ui::Message::Icon::Warning);
    refresh();
}

}  // namespace tarvo::reports
