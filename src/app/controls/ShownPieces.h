#pragma once
// The pieces of a page in its columns, each with the key of what it shows
// (see ShownKey). Showing a new list keeps every piece whose key stayed and
// builds the rest again; a list that changes nothing leaves the page as it is.
// The member stays where they were: the scroll position, and the focus.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QVBoxLayout;
class QWidget;

namespace qv::design {
class QuietScrollArea;
}

namespace qv::app::pages {

class ShownPieces {
public:
    struct Wanted {
        QVBoxLayout* column;
        QString name;  // the piece's object name
        std::string shown;
        std::function<QWidget*()> build;
    };

    // `keepsFocus` keeps the focus where a piece would hand it on (the
    // search field the member types in).
    ShownPieces(QWidget* page, design::QuietScrollArea* scroll, QWidget* keepsFocus, std::vector<QVBoxLayout*> columns);

    // `lasting` (may be null) is kept whatever it shows, taken out rather
    // than deleted when it is not wanted, and visible while `lastingVisible`.
    void show(const std::vector<Wanted>& wanted, QWidget* lasting, bool lastingVisible);
    // The object names of the pieces on screen, in order.
    QStringList names() const;

private:
    QWidget* page_;
    design::QuietScrollArea* scroll_;
    QWidget* keepsFocus_;
    std::vector<QVBoxLayout*> columns_;
    std::vector<std::pair<QString, std::string>> shown_;
};

}  // namespace qv::app::pages
