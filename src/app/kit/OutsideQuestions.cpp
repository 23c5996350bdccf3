#include "app/kit/OutsideQuestions.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>

namespace qv::design {

struct OutsideQuestions::Open {
    std::string identifier;
    Question question;
    std::function<void(bool)> answer;
    QPointer<AlertSheet> sheet;
    QPointer<QTimer> timer;
    bool onScreen = false;  // its alert was shown
    bool yes = false;       // the member chose a button other than "cancel"
    bool ended = false;
};

OutsideQuestions& OutsideQuestions::of(QWidget* widget) {
    QWidget* window = widget->window();
    if (auto* found = window->findChild<OutsideQuestions*>(QString(), Qt::FindDirectChildrenOnly)) return *found;
    return *new OutsideQuestions(window);
}

AlertContent OutsideQuestions::wording(const QString& question, const QString& asker, const QString& yes) {
    return {question,
            QStringLiteral("Asked by %1 outside this window.").arg(asker),
            {},
            {{QStringLiteral("Cancel"), AlertButton::Role::cancel}, {yes, AlertButton::Role::confirm}},
            AlertOrigin::outside};
}

OutsideQuestions::OutsideQuestions(QWidget* window) : QObject(window), window_(window) {}

AlertSheet* OutsideQuestions::shown() const {
    for (const auto& open : open_)
        if (open->onScreen && open->sheet) return open->sheet;
    return nullptr;
}

OutsideQuestions::Withdraw OutsideQuestions::ask(Question question, std::function<void(bool yes)> answer) {
    auto open = std::make_shared<Open>();
    open->identifier = "outside-question-" + std::to_string(++asked_);
    open->question = std::move(question);
    open->question.content.origin = AlertOrigin::outside;
    open->answer = std::move(answer);
    open_.push_back(open);

    std::weak_ptr<Open> weak = open;
    QPointer<OutsideQuestions> self(this);
    if (open->question.expired) {
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        open->timer = timer;
        connect(timer, &QTimer::timeout, this, [this, weak] {
            const auto held = weak.lock();
            if (!held || held->ended) return;
            end(held, std::nullopt);
            if (held->question.expired) held->question.expired();
        });
        timer->start(deadline_);
    }
    // Someone else asked: the window and the desktop ask for the member's
    // attention instead of taking the keyboard from what they are typing. A
    // click on the notification is the member's own wish to see the question.
    QApplication::alert(window_);
    if (desktop_.announce)
        desktop_.announce(open->identifier, open->question.content.title, open->question.desktopBody,
                          [self, weak](bool cancel) {
                              const auto held = weak.lock();
                              if (!self || !held || held->ended) return;
                              if (!cancel) {
                                  if (self->desktop_.bringForward) self->desktop_.bringForward();
                              } else if (held->sheet) {
                                  held->sheet->choose(held->sheet->dismissIndex());
                              } else {
                                  self->end(held, false);  // still waiting behind another
                              }
                          });
    showNext();
    return [self, weak] {
        if (const auto held = weak.lock(); self && held) self->end(held, std::nullopt);
    };
}

void OutsideQuestions::showNext() {
    if (showing_ || open_.empty()) return;
    showing_ = true;
    // Shown once the event loop turns: an alert that has just closed first
    // gives the focus back to where the member was.
    QTimer::singleShot(0, this, [this] {
        if (open_.empty()) {
            showing_ = false;
            return;
        }
        const auto open = open_.front();
        auto* sheet = AlertSheet::open(window_, open->question.content, open->question.objectName);
        open->sheet = sheet;
        open->onScreen = true;
        std::weak_ptr<Open> weak = open;
        connect(sheet, &AlertSheet::chosen, this, [weak, sheet](int index) {
            if (const auto held = weak.lock()) held->yes = index != sheet->dismissIndex();
        });
        connect(sheet, &AlertSheet::finished, this, [this, weak] {
            if (const auto held = weak.lock()) end(held, held->yes);
        });
        if (open->question.shown) open->question.shown(sheet);
    });
}

void OutsideQuestions::end(const std::shared_ptr<Open>& open, std::optional<bool> yes) {
    if (open->ended) return;
    open->ended = true;
    std::erase(open_, open);
    if (open->timer) open->timer->deleteLater();
    if (desktop_.end) desktop_.end(open->identifier);
    if (open->sheet) open->sheet->dismissSilently();  // nothing happens when it closes by itself
    if (open->onScreen) {
        showing_ = false;
        showNext();
    }
    if (yes && open->answer) open->answer(*yes);
}

}  // namespace qv::design
