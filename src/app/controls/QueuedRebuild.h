#pragma once
// A page's rebuild on the event loop: asked for any number of times, it runs
// once. While a mouse button is down over a page on screen it waits, so a
// drag in progress keeps its widget; the page follows once it ends.

#include <QObject>
#include <functional>

class QWidget;

namespace qv::app::pages {

class QueuedRebuild : public QObject {
    Q_OBJECT
public:
    QueuedRebuild(QWidget* page, std::function<void()> rebuild);

    void schedule();
    bool queued() const { return queued_; }
    // The page rebuilt, also when it did so at once: a queued one still runs.
    void ran() { queued_ = false; }

private:
    QWidget* page_;
    std::function<void()> rebuild_;
    bool queued_ = false;
};

}  // namespace qv::app::pages
