#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include "ui/wordlists.h"

class QAction;

// "Choose a word for me" in the word prompt: the button's action, with Ctrl+G, and
// the words it offers from the list of the prompt's kind. No word comes twice in one
// run of the program while its list has others left; the lists are read when the
// first prompt asks for its action, and nothing is kept between runs.
class WordChooser : public QObject {
public:
    using ListsSource = std::function<WordLists()>;

    explicit WordChooser(QObject* parent);

    // Where the lists come from; the default reads the built-in ones. Tests set
    // theirs before the first prompt.
    void SetListsSource(ListsSource source);
    // Whether the lists have been read.
    bool ListsRead() const { return lists_.has_value(); }

    // The prompt's action for the list with this key (see WordListKeyFor; empty
    // for none): enabled, or disabled with a tooltip that says why. Reads the
    // lists the first time.
    QAction* ForList(const QString& key);
    // A word of that list, or an empty string when there is none.
    QString Next();

private:
    QAction* action_;
    ListsSource source_;
    std::optional<WordLists> lists_;
    QString key_;                       // the list of the current prompt
    QHash<QString, QStringList> left_;  // per list, the words not given yet, in the order to give
    QHash<QString, QString> last_;      // per list, the word given last
};
