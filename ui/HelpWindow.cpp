/*
 * Builds the help window around a HelpBrowser and three side tabs whose widgets come from the
 * manual's QHelpEngine. Every way of choosing a page (the toolbar's Contents, the contents tree,
 * the index and the search results) ends in showTopic(), which sets the browser's source. The
 * browser's sourceChanged then drives topicChanged(), which renames the window and selects the
 * page in the contents tree. The side pages use manual.engine() directly, so the window needs a
 * manual whose engine exists; HelpLauncher builds it only after ready().
 */
#include "ui/HelpWindow.h"

#include <QAction>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/HelpBrowser.h"
#include "ui/HelpManual.h"

namespace tarvo::ui {

// Both are children of this window and are placed into the splitter further down.
HelpWindow::HelpWindow(HelpManual& manual, QWidget* parent)
    : QWidget(parent, Qt::Window),
      manual_(manual),
      browser_(new HelpBrowser(manual, this)),
      sides_(new QTabWidget(this)) {
    // KeyHandler::helpKeyword turns this object name into the window's help keyword "~HelpWindow".
    setObjectName(QStringLiteral("HelpWindow"));
    // The manual stays open beside the program but does not keep it running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Tarvo Help"));
    auto* bar = new QToolBar(QStringLiteral("Help"), this);
    bar->setObjectName(QStringLiteral("HelpToolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Back starts disabled; the browser's backwardAvailable signal turns it on once there is
    // history.
    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack),
                                   QStringLiteral("&Back"), browser_, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    QAction* forward =
        bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"),
                       browser_, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    // When the manual has no start page the URL is invalid and showTopic() leaves the current
    // page.
    bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("&Contents"),
                   this, [this] { showTopic(manual_.start()); });
    // Esc puts the manual away, back to the window the director came from.
    auto* away = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // close() only hides the window, since WA_DeleteOnClose is not set, so HelpLauncher can show
    // the same window again.
    connect(away, &QShortcut::activated, this, &QWidget::close);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Every source change, including Back and Forward, reaches topicChanged().
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::topicChanged);

    sides_->setObjectName(QStringLiteral("HelpSides"));
    // The tab order is Contents, Index, Search; its mnemonic is Alt+O, leaving Alt+C to the
    // toolbar's Contents.
    sides_->addTab(contentsPage(), QStringLiteral("C&ontents"));
    sides_->addTab(indexPage(), QStringLiteral("&Index"));
    sides_->addTab(searchPage(), QStringLiteral("&Search"));
    auto* split = new QSplitter(this);
    split->addWidget(sides_);
    split->addWidget(browser_);
    // The browser, index 1 in the splitter, takes three times the side tabs' share of extra width.
    split->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(split);
    resize(980, 700);
}

QWidget* HelpWindow::contentsPage() {
    QHelpContentWidget* contents = manual_.engine()->contentWidget();
    contents->setAccessibleName(QStringLiteral("Contents"));
    // The chapters show open, one level below the manual's title.
    auto expand = [contents] { contents->expandToDepth(1); };
    // The contents model may be filled only after this runs, so the tree is expanded now and again
    // each time contentsCreated fires.
    connect(manual_.engine()->contentModel(), &QHelpContentModel::contentsCreated, contents,
            expand);
    expand();
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::showTopic);
    return contents;
}

QWidget* HelpWindow::indexPage() {
    auto* page = new QWidget(this);
    auto* look = new QLineEdit(page);
    look->setAccessibleName(QStringLiteral("Look for"));
    look->setPlaceholderText(QStringLiteral("Look for a word"));
    QHelpIndexWidget* index = manual_.engine()->indexWidget();
    index->setAccessibleName(QStringLiteral("Index"));
    // The index is narrowed on every keystroke in the look-for box.
    connect(look, &QLineEdit::textChanged, index,
            [index](const QString& text) { index->filterIndices(text); });
    // Enter in the box opens the item the filter left current.
    connect(look, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& link, const QString&) { showTopic(link.url); });
    // A keyword with several pages opens the first of them; an empty list opens nothing.
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& links, const QString&) {
                if (!links.isEmpty())
                    showTopic(links.first().url);
            });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(look);
    layout->addWidget(index);
    return page;
}

QWidget* HelpWindow::searchPage() {
    QHelpSearchEngine* search = manual_.engine()->searchEngine();
    auto* page = new QWidget(this);
    QHelpSearchQueryWidget* query = search->queryWidget();
    QHelpSearchResultWidget* results = search->resultWidget();
    // The query widget's search signal runs the search with the words typed into it.
    connect(query, &QHelpSearchQueryWidget::search, search,
            [search, query] { search->search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::showTopic);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(query);
    layout->addWidget(results, 1);
    // The index is made in the background, in the folder of the collection's copy.
    search->scheduleIndexDocumentation();
    return page;
}

void HelpWindow::showTopic(const QUrl& page) {
    // An invalid URL, such as an empty topic() or start() result, is ignored and the current page
    // stays.
    if (page.isValid())
        browser_->setSource(page);
}

QString HelpWindow::topicTitle() const {
    return manual_.title(browser_->source());
}

void HelpWindow::topicChanged(const QUrl& page) {
    const QString title = manual_.title(page);
    // A page titled "Events" gives "Tarvo Help - Events"; a page without a title gives "Tarvo
    // Help".
    setWindowTitle(title.isEmpty() ? QStringLiteral("Tarvo Help")
                                   : QStringLiteral("Tarvo Help - ") + title);
    if (QHelpContentWidget* contents = manual_.engine()->contentWidget()) {
        // A page that is not in the contents tree gives an invalid index, and the current
        // selection is left as it is.
        const QModelIndex at = contents->indexOf(page);
        if (at.isValid())
            contents->setCurrentIndex(at);
    }
}

}  // namespace tarvo::ui
