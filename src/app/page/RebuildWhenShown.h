#pragma once
// A page's rebuild that waits for someone to look. The periodic refresh
// reaches every page visited, most of them hidden: a change that reaches a
// page out of sight only marks it out of date, and showing it again rebuilds
// it once. A page never shown yet rebuilds at once, as before: one rendered
// without a window (the gallery, a test) shows what it holds.

#include <QObject>
#include <functional>

class QWidget;

namespace qv::app {

class AppModel;

class RebuildWhenShown : public QObject {
    Q_OBJECT
public:
    // `rebuild` runs the page's rebuild, or queues it; the page tells
    // `rebuilt` from the rebuild itself.
    RebuildWhenShown(QWidget* page, std::function<void()> rebuild);
    // For a piece whose every run of `refresh` brings it up to date (a card).
    static RebuildWhenShown* refreshing(QWidget* piece, std::function<void()> refresh);

    // A change the page shows: rebuilt now while the page is seen, else once
    // it is shown again.
    void request();
    // Requests made while the model tells one change by several signals
    // rebuild once, when it has told them all.
    void followChanges(const AppModel& model);
    // The page rebuilt, for whatever reason: it is up to date.
    void rebuilt();

    bool outOfDate() const { return outOfDate_; }
    // How many times the page rebuilt.
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* page_;
    std::function<void()> rebuild_;
    bool shownOnce_ = false;
    bool outOfDate_ = false;
    const AppModel* model_ = nullptr;
    bool held_ = false;
    int count_ = 0;
};

}  // namespace qv::app
