#pragma once
// One automation in the page's list: its switch, name and state word, its
// sentence, its history line and the buttons "Run now", "Edit" and "Delete";
// a right click offers the same three. The card changes nothing itself: it
// tells the page what the member asked for.

#include <QWidget>

#include "app/automations/AutomationSentence.h"
#include "core/model/Automation.h"

namespace qv::design {
class QuorvelToggle;
}

namespace qv::app::pages {

class SentenceView;

class AutomationCard : public QWidget {
    Q_OBJECT
public:
    AutomationCard(const Automation& automation, const SentenceSources& sources, double nowMs,
                   QWidget* parent = nullptr);

    const Automation& automation() const { return automation_; }
    design::QuorvelToggle* toggle() const { return toggle_; }
    SentenceView* sentence() const { return sentence_; }
    QString historyText() const;
    QString stateWord() const;

signals:
    void enabledChangeRequested(bool enabled);
    void runRequested();
    void editRequested();
    void deleteRequested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Automation automation_;
    design::QuorvelToggle* toggle_;
    SentenceView* sentence_;
    QString history_;
    QString state_;
};

}  // namespace qv::app::pages
