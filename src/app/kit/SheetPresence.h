#pragma once
// Whether a sheet stands over a window, and word when one comes or goes: for
// what floats over the window's pages (the assistant's pill).

#include <QObject>

class QWidget;

namespace qv::design {

class SheetPresence : public QObject {
    Q_OBJECT
public:
    static SheetPresence& instance();
    // Whether a sheet is shown over `window` now.
    static bool over(const QWidget* window);

signals:
    void changed(QWidget* window);
};

}  // namespace qv::design
