#include "ui/PrintPreview.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextStream>
#include <QVBoxLayout>

#include "ui/Controls.h"
#include "ui/MessageBox.h"
#include "ui/PrintSetupDialog.h"

namespace tarvo::ui {

namespace {
constexpr double kMmPerInch = 25.4;
constexpr int kZooms[] = {25, 50, 75, 100, 125, 150, 200, 300};

// The pages' own paper, or `paper` (a QPageSize key) when one is chosen, in their orientation.
QPageLayout pageLayout(const PreviewPages& pages, const QString& paper = {}) {
    const QSizeF size = pages.pageSizeMm();
    const QSizeF portrait = pages.landscape() ? size.transposed() : size;
    QPageSize pageSize(portrait, QPageSize::Millimeter);
    for (int id = 0; id < QPageSize::LastPageSize && !paper.isEmpty(); ++id)
        if (QPageSize::key(static_cast<QPageSize::PageSizeId>(id)) == paper)
            pageSize = QPageSize(static_cast<QPageSize::PageSizeId>(id));
    return QPageLayout(pageSize,
                       pages.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QPushButton* button(const QString& caption, QWidget* parent) {
    auto* made = new QPushButton(caption, parent);
    made->setAccessibleName(QString(caption).remove('&'));
    return made;
}

QImage pageImage(const PreviewPages& pages, int page, double dotsPerInch) {
    const QSizeF mm = pages.pageSizeMm();
    QImage image(qRound(mm.width() * dotsPerInch / kMmPerInch),
                 qRound(mm.height() * dotsPerInch / kMmPerInch), QImage::Format_RGB32);
    const int perMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(perMeter);
    image.setDotsPerMeterY(perMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    pages.paint(painter, page);
    return image;
}
}  // namespace

PrintPreview::PrintPreview(std::shared_ptr<const PreviewPages> pages, QWidget* parent)
    : QDialog(parent),
      pages_(std::move(pages)),
      scroll_(new QScrollArea(this)),
      sheet_(new QLabel),
      pageText_(new QLabel(this)),
      zoomBox_(new QComboBox(this)),
      bar_(new QHBoxLayout),
      first_(button(QStringLiteral("&First"), this)),
      previous_(button(QStringLiteral("Pre&vious"), this)),
      next_(button(QStringLiteral("&Next"), this)),
      last_(button(QStringLiteral("&Last"), this)) {
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview - %1").arg(pages_->title()));
    auto* print = button(QStringLiteral("&Print"), this);
    auto* setup = button(QStringLiteral("Print Set&up ..."), this);
    auto* saveButton = button(QStringLiteral("&Save As ..."), this);
    auto* close = button(QStringLiteral("&Close"), this);
    for (int percent : kZooms)
        zoomBox_->addItem(QStringLiteral("%1%").arg(percent), percent);
    zoomBox_->setAccessibleName(QStringLiteral("Zoom"));
    describeValue(pageText_, QStringLiteral("Page"));
    sheet_->setAccessibleName(QStringLiteral("Page picture"));
    sheet_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(sheet_);
    scroll_->setWidgetResizable(true);
    scroll_->setAccessibleName(QStringLiteral("Pages"));
    scroll_->setBackgroundRole(QPalette::Dark);

    for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, pageText_, next_, last_,
                                                      zoomBox_, print, setup, saveButton})
        bar_->addWidget(w);
    bar_->addStretch();
    bar_->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar_);
    layout->addWidget(scroll_, 1);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int index) { setZoom(zoomBox_->itemData(index).toInt()); });
    connect(print, &QPushButton::clicked, this, &PrintPreview::print);
    connect(setup, &QPushButton::clicked, this, &PrintPreview::printSetup);
    connect(saveButton, &QPushButton::clicked, this, &PrintPreview::save);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    zoomBox_->setCurrentIndex(zoomBox_->findData(zoom_));
    resize(900, 1000);
    render();
}

PrintPreview::~PrintPreview() = default;

QPushButton* PrintPreview::addButton(const QString& caption, std::function<void()> action) {
    auto* added = button(caption, this);
    // Before the stretch and Close.
    bar_->insertWidget(bar_->count() - 2, added);
    connect(added, &QPushButton::clicked, this, std::move(action));
    return added;
}

void PrintPreview::showPage(int page) {
    page_ = std::clamp(page, 0, std::max(0, pageCount() - 1));
    render();
}

void PrintPreview::setZoom(int percent) {
    zoom_ = std::clamp(percent, 10, 400);
    int index = zoomBox_->findData(zoom_);
    if (index < 0) {
        index = 0;
        while (index < zoomBox_->count() && zoomBox_->itemData(index).toInt() < zoom_)
            ++index;
        zoomBox_->insertItem(index, QStringLiteral("%1%").arg(zoom_), zoom_);
    }
    zoomBox_->setCurrentIndex(index);
    render();
}

void PrintPreview::fitToWidth() {
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double lifeSize = pages_->pageSizeMm().width() * screenDpi / kMmPerInch;
    // Room beside the vertical scroll bar a whole page will need.
    const int room = scroll_->width() - 2 * scroll_->frameWidth() -
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
    if (lifeSize <= 0 || room <= 0)
        return;
    setZoom(static_cast<int>(room * 100 / lifeSize));
}

void PrintPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (fitted_)
        return;
    fitted_ = true;
    // The view has its width only once laid out for showing.
    if (auto* grid = layout())
        grid->activate();
    fitToWidth();
}

void PrintPreview::render() {
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    shown_ = pageCount() > 0 ? pageImage(*pages_, page_, screenDpi * zoom_ / 100.0) : QImage();
    sheet_->setPixmap(QPixmap::fromImage(shown_));
    pageText_->setText(QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(pageCount()));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount());
    last_->setEnabled(page_ + 1 < pageCount());
}

std::vector<int> PrintPreview::pagesFor(bool allPages) const {
    std::vector<int> list;
    if (!allPages) {
        list.push_back(page_);
        return list;
    }
    for (int i = 0; i < pageCount(); ++i)
        list.push_back(i);
    return list;
}

bool PrintPreview::printTo(QPrinter& printer, bool allPages) const {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(*pages_, choice_.paper));
    printer.setDocName(pages_->title());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    bool firstPage = true;
    for (int page : pagesFor(allPages)) {
        if (!firstPage)
            printer.newPage();
        firstPage = false;
        pages_->paint(painter, page);
    }
    return painter.end();
}

QString PrintPreview::saveAs(const QString& path, bool allPages) const {
    const QString ending = QFileInfo(path).suffix().toLower();
    if (ending == QLatin1String("png")) {
        const std::vector<int> list = pagesFor(allPages);
        for (int page : list) {
            QString name = path;
            if (list.size() > 1)
                name.insert(name.size() - 4, QStringLiteral("-%1").arg(page + 1));
            if (!pageImage(*pages_, page, 150).save(name, "PNG"))
                return QStringLiteral("Cannot write %1.").arg(name);
        }
        return {};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    if (ending == QLatin1String("txt")) {
        QTextStream out(&file);
        bool firstPage = true;
        for (int page : pagesFor(allPages)) {
            if (!firstPage)
                out << '\f';
            firstPage = false;
            out << pages_->text(page);
        }
    } else {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageLayout(pageLayout(*pages_));
        writer.setTitle(pages_->title());
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("Cannot start the PDF file %1.").arg(path);
        bool firstPage = true;
        for (int page : pagesFor(allPages)) {
            if (!firstPage)
                writer.newPage();
            firstPage = false;
            pages_->paint(painter, page);
        }
        painter.end();
    }
    if (!file.commit())
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return {};
}

void PrintPreview::printSetup() {
    // The preview can be closed under the dialog (File > Exit): both are guarded.
    QPointer<PrintPreview> self(this);
    QPointer<PrintSetupDialog> dialog = new PrintSetupDialog(choice_, this);
    const int answer = dialog->exec();
    if (!self)
        return;
    const PrinterChoice chosen = dialog->choice();
    delete dialog.data();
    if (answer != QDialog::Accepted)
        return;
    choice_ = chosen;
    printer_.reset();
    emit printerChosen(choice_);
}

void PrintPreview::print() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        choice_.applyTo(*printer_);
    }
    // Without a printer the system's default is a PDF file: ask where it goes.
    if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty()) {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Print to File"), pages_->title() + QStringLiteral(".pdf"),
            QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty())
            return;
        printer_->setOutputFileName(path);
    }
    if (!printTo(*printer_))
        MessageBox::show(this, "Print", "The pages could not be sent to the printer.",
                         Message::Icon::Warning);
}

void PrintPreview::save() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), pages_->title(),
                                     QStringLiteral("PDF (*.pdf);;Picture (*.png);;Text (*.txt)"));
    if (path.isEmpty())
        return;
    const int which = MessageBox::show(this, "Save As", "Save the shown page or all pages?",
                                       Message::Icon::Question, "&Shown Page|&All Pages", 2);
    const QString failure = saveAs(path, which == 2);
    if (!failure.isEmpty())
        MessageBox::show(this, "Save As", failure.toStdString(), Message::Icon::Warning);
}

}  // namespace tarvo::ui
