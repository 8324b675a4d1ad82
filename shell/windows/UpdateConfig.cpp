#include "shell/windows/UpdateConfig.h"

#include <cmath>

#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/Store.h"
#include "shell/AppContext.h"
#include "shell/ConfigDefaults.h"
#include "shell/Preferences.h"
#include "shell/windows/SerialPortTab.h"
#include "shell/windows/TransferFileTab.h"
#include "ui/CardView.h"
#include "ui/ChoiceGroup.h"
#include "ui/Controls.h"
#include "ui/MessageBox.h"

namespace tarvo {

namespace {

QLineEdit* entry(QWidget* parent, int width, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(width);
    edit->setObjectName(name);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) *
                          std::min(width, 36));
    return edit;
}

// A labelled row; the entry is named after its label.
void addRow(QFormLayout* form, const QString& label, QWidget* field) {
    auto* caption = new QLabel(label, field->parentWidget());
    caption->setBuddy(field);
    field->setAccessibleName(ui::accessibleCaption(label));
    form->addRow(caption, field);
}

QDoubleSpinBox* measure(QWidget* parent, const QString& name) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(2);
    box->setRange(0.0, 99999.99);  // DECIMAL(7,2)
    box->setSuffix(QStringLiteral(" mm"));
    box->setAlignment(Qt::AlignRight);
    return box;
}

Decimal toDecimal(double value) {
    return Decimal(std::llround(value * 100.0), 2);
}

std::string rightTrimmed(const QString& text) {
    QString t = text;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t.toStdString();
}

}  // namespace

UpdateConfig::UpdateConfig(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), tabs_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("UpdateConfig"));
    setWindowTitle(QStringLiteral("Editing the Configuration  Record"));
    setAccessibleName(QStringLiteral("Editing the Configuration  Record"));
    tabs_->setObjectName(QStringLiteral("Tabs"));
    tabs_->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));

    serialPort_ = new SerialPortTab(context_.paths().userIni(), this);
    transfer_ = new TransferFileTab(context_, this);
    tabs_->addTab(generalTab(), QStringLiteral("&General"));
    tabs_->addTab(handRecordsTab(), QStringLiteral("&Hand Records"));
    tabs_->addTab(travelersTab(), QStringLiteral("&Travelers"));
    tabs_->addTab(serialPort_, QStringLiteral("Serial &Port"));
    tabs_->addTab(cardsTab(), QStringLiteral("&Cards"));
    tabs_->addTab(transfer_, QStringLiteral("Transfer File"));
    tabs_->addTab(labelsTab(), QStringLiteral("Labels"));
    for (int i = 0; i < tabs_->count(); ++i)
        tabs_->widget(i)->setAccessibleName(ui::accessibleCaption(tabs_->tabText(i)));

    saveButton_ = new QPushButton(QStringLiteral("&Save Settings"), this);
    discardButton_ = new QPushButton(QStringLiteral("&Discard Changes"), this);
    closeButton_ = new QPushButton(QStringLiteral("Close"), this);
    saveButton_->setDefault(true);
    for (QPushButton* b : {saveButton_, discardButton_, closeButton_})
        b->setAccessibleName(ui::accessibleCaption(b->text()));
    connect(saveButton_, &QPushButton::clicked, this, &UpdateConfig::save);
    connect(discardButton_, &QPushButton::clicked, this, &UpdateConfig::discard);
    connect(closeButton_, &QPushButton::clicked, this, &UpdateConfig::discard);
    connect(serialPort_, &SerialPortTab::busyChanged, this, [this](bool busy) {
        for (QPushButton* b : {saveButton_, discardButton_, closeButton_})
            b->setEnabled(!busy);
    });
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        if (tabs_->currentWidget() == preview_->parentWidget())
            showBack();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton_);
    buttons->addWidget(discardButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    resize(620, 460);

    if (!load())
        setEnabled(false);
}

UpdateConfig::~UpdateConfig() {
    if (storeHeld_)
        context_.releaseStore();
}

QWidget* UpdateConfig::generalTab() {
    auto* tab = new QWidget(this);
    enterTab_ = new QCheckBox(QStringLiteral("Enter Key functions as Tab"), tab);
    autoForward_ = new QCheckBox(QStringLiteral("Auto Forward after Successful Deal"), tab);
    smartSuit_ = new QCheckBox(QStringLiteral("Smart Suit Display"), tab);
    enterTab_->setObjectName(QStringLiteral("EnterTab"));
    autoForward_->setObjectName(QStringLiteral("AutoForward"));
    smartSuit_->setObjectName(QStringLiteral("SmartSuitDisplay"));
    auto* layout = new QVBoxLayout(tab);
    for (QCheckBox* box : {enterTab_, autoForward_, smartSuit_}) {
        box->setAccessibleName(box->text());
        layout->addWidget(box);
    }
    layout->addStretch();
    return tab;
}

QWidget* UpdateConfig::handRecordsTab() {
    auto* widget = new QWidget(this);
    auto* form = new QFormLayout;
    header_ = entry(widget, 50, QStringLiteral("RepHeader"));
    addRow(form, QStringLiteral("H&eader"), header_);
    for (int i = 0; i < 4; ++i) {
        footers_[i] = entry(widget, 35, QStringLiteral("RepFoot%1").arg(i + 1));
        addRow(form, i == 0 ? QStringLiteral("&Footer") : QString(), footers_[i]);
        footers_[i]->setAccessibleName(QStringLiteral("Footer %1").arg(i + 1));
    }
    handRecord_ = new ui::ChoiceGroup(QStringLiteral("Hand Records"),
                                      {{"A", "A   16 to a page"},
                                       {"B", "B   12 to a page"},
                                       {"C", "C   9 to a page"},
                                       {"D", "D   8 to a page"},
                                       {"E", "E   with double-dummy analysis"}},
                                      widget, 2);
    handRecord_->setObjectName(QStringLiteral("HandRecord"));
    auto* layout = new QVBoxLayout(widget);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(handRecord_);
    layout->addStretch();
    return widget;
}

QWidget* UpdateConfig::travelersTab() {
    auto* widget = new QWidget(this);
    auto* form = new QFormLayout;
    travelHead1_ = entry(widget, 20, QStringLiteral("TravelHead1"));
    travelHead2_ = entry(widget, 20, QStringLiteral("TravellHead2"));
    addRow(form, QStringLiteral("Club &Name:"), travelHead1_);
    addRow(form, QString(), travelHead2_);
    travelHead1_->setAccessibleName(QStringLiteral("Club Name line 1"));
    travelHead2_->setAccessibleName(QStringLiteral("Club Name line 2"));
    traveller_ = new ui::ChoiceGroup(
        QStringLiteral("Traveler Style"),
        {{"A", "Style 1. Has N/S MP column and Match Pointing assistance figures."},
         {"B", "Style 2. No MP column. No Match pointing figures."},
         {"C", "Like Style 1 but with room for 27 tables. Use this for BIG sections."}},
        widget);
    traveller_->setObjectName(QStringLiteral("Traveller"));
    nsNumber_ = new ui::ChoiceGroup(QStringLiteral("Show NS Pair #"), {{"Y", "Yes"}, {"N", "No"}},
                                    widget, 2);
    nsNumber_->setObjectName(QStringLiteral("NSNumber"));
    auto* content = new QVBoxLayout;
    content->addLayout(form);
    content->addSpacing(8);
    content->addWidget(traveller_);
    content->addWidget(nsNumber_);
    auto* outer = new QVBoxLayout(widget);
    outer->addLayout(content);
    outer->addStretch();
    return widget;
}

QWidget* UpdateConfig::cardsTab() {
    auto* widget = new QWidget(this);
    QVector<ui::ChoiceGroup::Choice> backs;
    for (int n = 1; n <= 14; ++n)
        backs.append({QString::number(n), QStringLiteral("Back %1").arg(n)});
    cardBacks_ = new ui::ChoiceGroup(QStringLiteral("Card &Backs"), backs, widget, 2);
    cardBacks_->setObjectName(QStringLiteral("CardBacks"));
    preview_ = new ui::CardView(widget);
    preview_->setObjectName(QStringLiteral("BackPreview"));
    preview_->setAccessibleName(QStringLiteral("Card back preview"));
    preview_->setFixedSize(107, 144);
    showCards_ = new ui::ChoiceGroup(QStringLiteral("Sho&w Cards"), {{"Yes", "Yes"}, {"No", "No"}},
                                     widget, 2);
    showCards_->setObjectName(QStringLiteral("ShowCards"));
    cardType_ =
        new ui::ChoiceGroup(QStringLiteral("Card T&ype"),
                            {{"Bar Coded", "Bar Coded"}, {"Standard", "Standard"}}, widget, 2);
    cardType_->setObjectName(QStringLiteral("CardType"));
    standardNote_ = new QLabel(QStringLiteral("Cards must be sorted Clubs, Diamonds, Hearts, "
                                              "Spades.\nStarting with the 2. (2C ,3C ...AC,2D, "
                                              "3D...AD etc)"),
                               widget);
    standardNote_->setObjectName(QStringLiteral("StandardNote"));
    ui::describeValue(standardNote_, QStringLiteral("Standard cards note"));
    connect(cardBacks_, &ui::ChoiceGroup::chosen, this, &UpdateConfig::showBack);
    connect(cardType_, &ui::ChoiceGroup::chosen, this,
            [this](const QString& type) { standardNote_->setVisible(type == "Standard"); });

    auto* top = new QHBoxLayout;
    top->addWidget(cardBacks_, 1);
    auto* previewBox = new QVBoxLayout;
    previewBox->addWidget(preview_, 0, Qt::AlignHCenter);
    previewBox->addStretch();
    top->addLayout(previewBox);
    auto* layout = new QVBoxLayout(widget);
    layout->addLayout(top);
    layout->addWidget(showCards_);
    layout->addWidget(cardType_);
    layout->addWidget(standardNote_);
    layout->addStretch();
    return widget;
}

QWidget* UpdateConfig::labelsTab() {
    auto* widget = new QWidget(this);
    pageHeight_ = measure(widget, QStringLiteral("LabelPageHeight"));
    pageWidth_ = measure(widget, QStringLiteral("LabelPageWidth"));
    leftMargin_ = measure(widget, QStringLiteral("LabelLeftMargin"));
    topMargin_ = measure(widget, QStringLiteral("LabelTopMargin"));
    labelHeight_ = measure(widget, QStringLiteral("LabelHeight"));
    labelWidth_ = measure(widget, QStringLiteral("LabelWidth"));
    labelFont_ = new QSpinBox(widget);
    labelFont_->setObjectName(QStringLiteral("LabelFont"));
    labelFont_->setRange(0, 255);
    labelFont_->setSuffix(QStringLiteral(" pt"));
    labelFont_->setAlignment(Qt::AlignRight);

    auto* pageGroup = new QGroupBox(QStringLiteral("Page"), widget);
    auto* pageForm = new QFormLayout(pageGroup);
    addRow(pageForm, QStringLiteral("Height:"), pageHeight_);
    addRow(pageForm, QStringLiteral("Width:"), pageWidth_);
    addRow(pageForm, QStringLiteral("Left Margin:"), leftMargin_);
    addRow(pageForm, QStringLiteral("Top Margin:"), topMargin_);
    auto* labelGroup = new QGroupBox(QStringLiteral("Label"), widget);
    auto* labelForm = new QFormLayout(labelGroup);
    addRow(labelForm, QStringLiteral("Height:"), labelHeight_);
    addRow(labelForm, QStringLiteral("Width:"), labelWidth_);
    addRow(labelForm, QStringLiteral("Font Size:"), labelFont_);
    // Page and label both have a height and a width: say which in the accessible names.
    pageHeight_->setAccessibleName(QStringLiteral("Page Height"));
    pageWidth_->setAccessibleName(QStringLiteral("Page Width"));
    labelHeight_->setAccessibleName(QStringLiteral("Label Height"));
    labelWidth_->setAccessibleName(QStringLiteral("Label Width"));

    auto* groups = new QHBoxLayout;
    groups->addWidget(pageGroup);
    groups->addWidget(labelGroup);
    groups->addStretch();
    auto* layout = new QVBoxLayout(widget);
    layout->addLayout(groups);
    layout->addStretch();
    return widget;
}

bool UpdateConfig::load() {
    Preferences preferences(context_.paths());
    context_.defaultFileLocation = preferences.transferFolder();
    context_.enterTab = preferences.enterTab();
    auto store = context_.openStore();
    if (!store) {
        ui::MessageBox::show(this, store.error().title, store.error().text,
                             ui::Message::Icon::Critical);
        return false;
    }
    storeHeld_ = true;
    if (auto damage = store.value()->damageOf({DataFile::Config})) {
        ui::MessageBox::show(this, damage->title, damage->text, ui::Message::Icon::Critical);
        return false;
    }
    auto config = store.value()->config().fetchOrCreate();
    if (!config) {
        ui::MessageBox::show(this, config.error().title, config.error().text,
                             ui::Message::Icon::Critical);
        return false;
    }
    original_ = config.value();
    shown_ = ConfigDefaults::inForce(config.value(),
                                     ConfigDefaults::firstLabelStock(*store.value()));
    enterTab_->setChecked(context_.enterTab);
    transfer_->folderEntry()->setText(QString::fromStdString(context_.defaultFileLocation));
    showRecord(shown_);
    return true;
}

void UpdateConfig::showRecord(const Config& c) {
    autoForward_->setChecked(c.autoForward == 1);
    smartSuit_->setChecked(c.smartSuitDisplay == 1);
    header_->setText(QString::fromStdString(c.repHeader));
    const std::string* feet[4] = {&c.repFoot1, &c.repFoot2, &c.repFoot3, &c.repFoot4};
    for (int i = 0; i < 4; ++i)
        footers_[i]->setText(QString::fromStdString(*feet[i]));
    handRecord_->setValue(QString::fromStdString(c.handRecordStyle()));
    travelHead1_->setText(QString::fromStdString(c.travelHead1));
    travelHead2_->setText(QString::fromStdString(c.travellHead2));
    traveller_->setValue(QString::fromStdString(c.travellerStyle()));
    nsNumber_->setValue(QString::fromStdString(c.nsNumber));
    serialPort_->setPort(c.serialPort);
    cardBacks_->setValue(QString::number(c.cardBacks));
    showCards_->setValue(QString::fromStdString(c.showCards));
    cardType_->setValue(QString::fromStdString(c.cardType));
    standardNote_->setVisible(cardType_->value() == QLatin1String("Standard"));
    transfer_->setOutputType(QString::fromStdString(c.outputTypeStyle()));
    pageHeight_->setValue(c.labelPageHeight.toDouble());
    pageWidth_->setValue(c.labelPageWidth.toDouble());
    leftMargin_->setValue(c.labelLeftMargin.toDouble());
    topMargin_->setValue(c.labelTopMargin.toDouble());
    labelHeight_->setValue(c.labelHeight.toDouble());
    labelWidth_->setValue(c.labelWidth.toDouble());
    labelFont_->setValue(c.labelFont);
    showBack();
}

Config UpdateConfig::edited() const {
    Config c = original_.value_or(Config{});
    c.autoForward = autoForward_->isChecked() ? 1 : 0;
    c.smartSuitDisplay = smartSuit_->isChecked() ? 1 : 0;
    c.repHeader = rightTrimmed(header_->text());
    c.repFoot1 = rightTrimmed(footers_[0]->text());
    c.repFoot2 = rightTrimmed(footers_[1]->text());
    c.repFoot3 = rightTrimmed(footers_[2]->text());
    c.repFoot4 = rightTrimmed(footers_[3]->text());
    // A blank style reads as "A": keep it blank unless the operator chose another.
    auto style = [](const QString& chosen, const std::string& stored) {
        std::string value = chosen.toStdString();
        return (stored.empty() && value == "A") ? stored : value;
    };
    c.handRecord = style(handRecord_->value(), c.handRecord);
    c.travelHead1 = rightTrimmed(travelHead1_->text());
    c.travellHead2 = rightTrimmed(travelHead2_->text());
    c.traveller = style(traveller_->value(), c.traveller);
    c.nsNumber = nsNumber_->value().toStdString();
    c.serialPort = serialPort_->port();
    c.cardBacks = static_cast<std::uint8_t>(cardBacks_->value().toInt());
    c.showCards = showCards_->value().toStdString();
    c.cardType = cardType_->value().toStdString();
    c.outputType = style(transfer_->outputType(), c.outputType);
    c.labelPageHeight = toDecimal(pageHeight_->value());
    c.labelPageWidth = toDecimal(pageWidth_->value());
    c.labelLeftMargin = toDecimal(leftMargin_->value());
    c.labelTopMargin = toDecimal(topMargin_->value());
    c.labelHeight = toDecimal(labelHeight_->value());
    c.labelWidth = toDecimal(labelWidth_->value());
    c.labelFont = static_cast<std::uint8_t>(labelFont_->value());
    // A setting left as shown keeps what the record holds: a blank one stays blank.
    const Config stored = original_.value_or(Config{});
    auto keepUnchanged = [&](auto Config::*field) {
        if (c.*field == shown_.*field)
            c.*field = stored.*field;
    };
    keepUnchanged(&Config::nsNumber);
    keepUnchanged(&Config::showCards);
    keepUnchanged(&Config::cardType);
    keepUnchanged(&Config::cardBacks);
    // The label stock goes as a whole: one measure changed writes all the others as shown.
    const bool stockChanged =
        c.labelPageHeight != shown_.labelPageHeight || c.labelPageWidth != shown_.labelPageWidth ||
        c.labelLeftMargin != shown_.labelLeftMargin || c.labelTopMargin != shown_.labelTopMargin ||
        c.labelHeight != shown_.labelHeight || c.labelWidth != shown_.labelWidth;
    if (!stockChanged) {
        c.labelPageHeight = stored.labelPageHeight;
        c.labelPageWidth = stored.labelPageWidth;
        c.labelLeftMargin = stored.labelLeftMargin;
        c.labelTopMargin = stored.labelTopMargin;
        c.labelHeight = stored.labelHeight;
        c.labelWidth = stored.labelWidth;
    }
    keepUnchanged(&Config::labelFont);
    return c;
}

bool UpdateConfig::enterTabChecked() const {
    return enterTab_->isChecked();
}

void UpdateConfig::showBack() {
    int design = cardBacks_->value().toInt();
    preview_->setVisible(design >= 1 && design <= 14);
    if (design >= 1 && design <= 14)
        preview_->setCard(ui::CardView::backValue(design), 1);
}

bool UpdateConfig::save() {
    if (!original_ || serialPort_->busy())
        return false;
    if (transfer_->folderEntry()->isModified() &&
        !transfer_->acceptFolder(transfer_->folderEntry()->text()))
        return false;
    auto store = context_.store();
    if (!store) {
        ui::MessageBox::show(this, store.error().title, store.error().text,
                             ui::Message::Icon::Critical);
        return false;
    }
    // Only the fields changed here, over the record as it is now: a label stock set in another
    // window meanwhile is kept. A field changed there and here too is refused, and the window
    // stays open.
    auto stored = store.value()->config().update(*original_, edited());
    if (!stored) {
        ui::MessageBox::show(this, stored.error().title, stored.error().text,
                             ui::Message::Icon::Critical);
        return false;
    }
    Preferences preferences(context_.paths());
    auto folder = preferences.setTransferFolder(context_.defaultFileLocation);
    auto enter = preferences.setEnterTab(enterTab_->isChecked());
    for (const Status* written : {&folder, &enter}) {
        if (!*written) {
            ui::MessageBox::show(this, written->error().title, written->error().text,
                                 ui::Message::Icon::Warning);
        }
    }
    context_.enterTab = enterTab_->isChecked();
    original_ = stored.value();
    emit saved();
    accept();
    return true;
}

void UpdateConfig::discard() {
    if (mayClose())
        QDialog::reject();
}

bool UpdateConfig::mayClose() {
    return !serialPort_->busy();
}

void UpdateConfig::reject() {
    discard();
}

void UpdateConfig::closeEvent(QCloseEvent* event) {
    // The port check holds the port until the machine has answered.
    if (!mayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace tarvo
