#pragma once

#include <map>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace tarvo::testing {

// The letter after a single "&" of a caption ("&&" is a plain "&"), lower case; null if none.
inline QChar mnemonicLetter(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Every Alt+letter a window answers as it is shown now: its buttons, labels with a buddy,
// group boxes, tabs, the menu bar of the frame it lies in (`menuBar`, may be null) and the
// frame's Alt+letter shortcuts (`frameKeys`, e.g. its toolbar's).
// Controls on a tab not shown have no working key and are left out. The result maps each
// letter to the captions that carry it.
inline std::map<QChar, QStringList> mnemonicsOf(const QWidget& window,
                                                const QMenuBar* menuBar = nullptr,
                                                const QList<QAction*>& frameKeys = {}) {
    std::map<QChar, QStringList> letters;
    auto add = [&](const QString& caption) {
        if (QChar letter = mnemonicLetter(caption); !letter.isNull())
            letters[letter] << caption;
    };
    auto shown = [&](const QWidget* widget) { return widget->isVisibleTo(&window); };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (shown(button))
            add(button->text());
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (shown(label) && label->buddy())
            add(label->text());
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        if (shown(group))
            add(group->title());
    for (const QTabBar* tabs : window.findChildren<QTabBar*>())
        if (shown(tabs))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
    if (menuBar)
        for (const QAction* menu : menuBar->actions())
            add(menu->text());
    for (const QAction* action : frameKeys) {
        const QKeySequence key = action->shortcut();
        if (key.count() != 1 || key[0].keyboardModifiers() != Qt::AltModifier)
            continue;
        const int letter = key[0].key();
        if (letter >= Qt::Key_A && letter <= Qt::Key_Z)
            letters[QChar(letter).toLower()]
                << key.toString(QKeySequence::PortableText) + QStringLiteral(" ") + action->text();
    }
    return letters;
}

// "x: &One, Tw&x" for every letter carried more than once; empty when all are unique.
inline QStringList mnemonicClashes(const std::map<QChar, QStringList>& letters) {
    QStringList clashes;
    for (const auto& [letter, captions] : letters)
        if (captions.size() > 1)
            clashes << QString(letter) + QStringLiteral(": ") + captions.join(QStringLiteral(", "));
    return clashes;
}

}  // namespace tarvo::testing
