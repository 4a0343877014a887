/*
 * Deals out words for the word prompt through one shared action. ForList selects a list by key and
 * must come before Next, which draws from the key stored last. Each list is used like a shuffled
 * deck, refilled when empty; the decks are kept per key, so moving between prompts doesn't restart
 * them.
 */
#include "ui/wordchooser.h"

#include <algorithm>

#include <QAction>
#include <QCoreApplication>
#include <QRandomGenerator>

#include "platform/picture.h"

WordChooser::WordChooser(QObject* parent)
    : QObject(parent), action_(new QAction(this)), source_(BuiltInWordLists) {
    action_->setObjectName(QStringLiteral("ChooseWord"));
    action_->setText(QCoreApplication::translate("WordChooser", "Choose a word for me"));
    action_->setShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key_G)));
    action_->setShortcutContext(Qt::WindowShortcut);
}

void WordChooser::SetListsSource(ListsSource source) {
    source_ = std::move(source);
}

QAction* WordChooser::ForList(const QString& key) {
    if (!lists_) {
        // If the source throws, lists_ stays unset and the next call tries again.
        lists_ = source_();
        // Here, not at start, like the lists.
        action_->setIcon(LoadIcon({QStringLiteral(":/buttons/choose-16.xpm"),
                                   QStringLiteral(":/buttons/choose-32.xpm")}));
    }
    key_ = key;
    const bool listed = lists_->contains(key_);
    action_->setEnabled(listed);
    action_->setToolTip(
        listed ? QCoreApplication::translate("WordChooser", "Choose a word for me (Ctrl+G)")
               : QCoreApplication::translate("WordChooser",
                                             "There are no words to choose from for this kind of "
                                             "word: type one of your own."));
    return action_;
}

QString WordChooser::Next() {
    if (!lists_ || !lists_->contains(key_))
        return {};
    QStringList& left = left_[key_];
    if (left.isEmpty()) {
        // A new round through the whole list, in a new order, but not starting with
        // the word that ended the last round.
        left = lists_->value(key_);
        std::shuffle(left.begin(), left.end(), *QRandomGenerator::global());
        // Words are taken from the end, so the last entry comes next. If "cat" ended the round and
        // the shuffle gives dog, cat, the swap makes it cat, dog and "dog" follows. A list of one
        // word has to repeat.
        if (left.size() > 1 && left.last() == last_.value(key_))
            left.swapItemsAt(0, left.size() - 1);
    }
    const QString word = left.takeLast();
    last_.insert(key_, word);
    return word;
}
