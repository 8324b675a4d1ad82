#include "shell/windows/AboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Artwork.h"
#include "ui/Controls.h"

namespace tarvo {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Merix Card Dealer"));
    auto* picture = new QLabel(this);
    picture->setPixmap(ui::Artwork::fanOfCards(QSize(220, 130)));
    picture->setAccessibleName(QStringLiteral("Picture"));
    auto* name = new QLabel(QStringLiteral("<h2>Merix Card Dealer</h2>"), this);
    name->setAccessibleName(QStringLiteral("Merix Card Dealer"));
    auto* credits =
        new QLabel(QStringLiteral("Version 2.10L<br><br>"
                                  "Events, deals and boards for duplicate bridge:<br>"
                                  "random deals, deal files, hand records, travellers,<br>"
                                  "statistics and labels, and the dealing machine.<br><br>"
                                  "Calendar by the Kalendo library."),
                   this);
    ui::describeValue(credits, QStringLiteral("Credits"));
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setAccessibleName(QStringLiteral("Ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(credits);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

}  // namespace tarvo
