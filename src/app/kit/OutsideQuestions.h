#pragma once
// The questions someone outside the window puts to the member (a program on
// the session bus, a link another program opened), under one set of rules:
// - one shows at a time, the oldest first, and the others wait behind it, so
//   the window is dimmed once however many are open;
// - each is told on the desktop while it is open (a click on the
//   notification brings the window forward, its "Cancel" answers no), and
//   the notification goes when the question ends;
// - a question is withdrawn unanswered once the deadline passes, and its
//   asker says that nothing was sent.
// One per window (`of`); the application tells it how to reach the desktop.

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/AlertSheet.h"

namespace qv::design {

class OutsideQuestions : public QObject {
    Q_OBJECT
public:
    // How long a question from outside stays open at most: less than the
    // session bus's default reply time-out (25 s), so that a program waiting
    // that long hears how its question ended.
    static constexpr std::chrono::milliseconds kDeadline{20000};

    // The desktop's side; each part may be empty (nothing is told).
    struct Desktop {
        // Shows the question's notification: `onAction(true)` for its
        // "Cancel", `onAction(false)` for a click on it.
        std::function<void(const std::string& identifier, const QString& question, const QString& body,
                           std::function<void(bool cancel)> onAction)>
            announce;
        std::function<void(const std::string& identifier)> end;
        // Brings the window to the front with the keyboard.
        std::function<void()> bringForward;
    };

    struct Question {
        AlertContent content;  // shown with the outside origin, whatever it says
        QString objectName;    // the alert's, for tests
        QString desktopBody;   // the notification's text under the question
        // When set, the question is withdrawn once the deadline passes, and
        // this runs; empty: the asker keeps a deadline of its own.
        std::function<void()> expired;
        // Its alert has just been shown.
        std::function<void(AlertSheet*)> shown;
    };
    // Takes the question down unanswered (again: nothing happens).
    using Withdraw = std::function<void()>;

    // The questions of `widget`'s window.
    static OutsideQuestions& of(QWidget* widget);

    // Every question from outside reads alike, whoever asks: the question,
    // naming the car, as the title ("Unlock Nova?"), who asked under it
    // ("Asked by a link opened outside this window."), then "Cancel" and
    // the button that says yes. `asker` follows "Asked by ".
    static AlertContent wording(const QString& question, const QString& asker, const QString& yes);

    void setDesktop(Desktop desktop) { desktop_ = std::move(desktop); }
    // For the questions asked from now on (tests shorten it).
    void setDeadline(std::chrono::milliseconds deadline) { deadline_ = deadline; }

    // Puts the question. `answer(yes)` runs once when the member answered
    // (yes: a button other than "cancel"), never after a withdrawal or the
    // deadline.
    Withdraw ask(Question question, std::function<void(bool yes)> answer);

    // Asked and not yet ended, the shown one included.
    int count() const { return int(open_.size()); }
    // The question showing now; null when none is.
    AlertSheet* shown() const;

private:
    explicit OutsideQuestions(QWidget* window);
    struct Open;
    void showNext();
    // Ends the question: answered (`yes` set) or taken down.
    void end(const std::shared_ptr<Open>& open, std::optional<bool> yes);

    QWidget* window_;
    Desktop desktop_;
    std::chrono::milliseconds deadline_ = kDeadline;
    std::vector<std::shared_ptr<Open>> open_;  // oldest first; the first one shows
    int asked_ = 0;                            // names each question's notification
    bool showing_ = false;                     // a show is queued or on screen
};

}  // namespace qv::design
