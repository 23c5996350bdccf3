#pragma once
// A page's frame: its content column, inset by the one page margin, and the
// state slot that stands in the content's place while it loads, when there
// is nothing to show, and when the load failed.
//
//   ┌──────────────── page ────────────────┐
//   │ 14                                14 │
//   │    content column                    │
//   │    ── or, in the state slot: ──      │
//   │              Loading…                │  muted, centred
//   │              No drives yet           │  title, the message, [ offer ]
//   │              Couldn't load drives    │  title, the reason, [ Retry ]
//   │              Last tried at 9:54:07   │  quiet: when this failure came
//   └──────────────────────────────────────┘
//
// A Retry pressed reads "Retrying…" until the run it started settles or the
// slot shows another state, so a failure that comes back still shows a try.

#include <QAbstractButton>
#include <QMargins>
#include <QWidget>
#include <functional>

#include "app/design/Spacing.h"

class QStackedLayout;
class QVBoxLayout;

namespace qv::design {

class StyledLabel;

// Lays out `page` as a column inset by the page margin, or by the insets of
// `design/Spacing.h` its layout names, and returns it.
QVBoxLayout* pageColumn(QWidget* page, QMargins insets = spacing::kPageInsets);

// The capsule under a state's note: "Retry" of a failed state, or what an
// empty state offers instead ("Create one").
class RetryButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit RetryButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class PageStateSlot : public QWidget {
    Q_OBJECT
public:
    enum class State { content, loading, empty, failed };

    // Shows `content` until a state is set; takes it.
    explicit PageStateSlot(QWidget* content, QWidget* parent = nullptr);

    void showContent();
    void showLoading(const QString& text = QStringLiteral("Loading\u2026"));
    // What an empty state offers to do about it; without `run` no button shows.
    struct Offer {
        QString text;
        std::function<void()> run;
    };
    void showEmpty(const QString& title, const QString& message, Offer offer = {});
    // A retry that says when its run settled, however it ended.
    using SettlingRetry = std::function<void(std::function<void()> settled)>;
    // Without `retry` no button shows.
    void showFailure(const QString& title, const QString& reason, SettlingRetry retry);
    // A retry that says nothing: "Retrying…" lasts until the next state.
    void showFailure(const QString& title, const QString& reason, std::function<void()> retry);

    State state() const { return state_; }
    QString title() const;
    QString message() const;
    QAbstractButton* retryButton() const { return retry_; }
    // A Retry pressed whose run has not settled yet.
    bool retrying() const { return retrying_; }
    // When the failure shown came ("Last tried at …"); empty in other states.
    QString triedLine() const;

private:
    void showNote(State state, const QString& title, const QString& message);
    void pressed();
    void setRetrying(bool retrying);

    State state_ = State::content;
    QStackedLayout* stack_;
    QWidget* note_;
    StyledLabel* title_;
    StyledLabel* message_;
    StyledLabel* tried_;
    RetryButton* retry_;
    std::function<void()> onButton_;  // an empty state's offer
    SettlingRetry retryRun_;          // a failed state's Retry
    bool retrying_ = false;
    int tries_ = 0;  // which press a settling belongs to
};

}  // namespace qv::design
