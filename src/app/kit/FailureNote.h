#pragma once
// What a failed load looks like where its answer would have been: a red
// warning mark, a title that says what could not be loaded, the reason in
// plain words, and a Retry button when the load can be run again. On a card
// of its own, or bare inside a card that already frames it.
//
//   ╭─────────────────────────────────────────────╮
//   │ ⚠  Couldn't load the field catalogue         │
//   │    The server could not be reached.          │
//   │    [ Retry ]                                 │
//   ╰─────────────────────────────────────────────╯

#include <QWidget>
#include <functional>

class QAbstractButton;

namespace qv::design {

class QVBtn;
class StyledLabel;

class FailureNote : public QWidget {
    Q_OBJECT
public:
    // Without `retry` the note offers no button.
    FailureNote(const QString& title, std::function<void()> retry, bool framed, QWidget* parent = nullptr);

    // What Retry runs; without one the button hides.
    void setRetry(std::function<void()> retry);
    void setTitle(const QString& title);
    void setReason(const QString& reason);
    QString title() const;
    QString reason() const;
    QAbstractButton* retryButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool framed_;
    std::function<void()> retryAction_;
    StyledLabel* title_ = nullptr;
    StyledLabel* reason_ = nullptr;
    QVBtn* retry_ = nullptr;
};

}  // namespace qv::design
