#pragma once
// One automation in the page's list: its switch, name and state word, its
// sentence, its history line and the buttons "Run now", "Edit" and "Delete";
// a right click offers the same three. The card changes nothing itself: it
// tells the page what the member asked for. A reload shows the new record
// in the same card, so that the focus and the scroll position stay.

#include <QWidget>

#include "app/automations/AutomationSentence.h"
#include "core/model/Automation.h"

class QGraphicsOpacityEffect;
class QVBoxLayout;

namespace qv::design {
class ElidedLabel;
class QuorvelToggle;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

class SentenceView;

class AutomationCard : public QWidget {
    Q_OBJECT
public:
    AutomationCard(const Automation& automation, const SentenceSources& sources, double nowMs,
                   QWidget* parent = nullptr);

    // Shows another state of the automation (or another automation).
    void setAutomation(const Automation& automation, const SentenceSources& sources, double nowMs);
    const Automation& automation() const { return automation_; }
    design::QuorvelToggle* toggle() const { return toggle_; }
    SentenceView* sentence() const { return sentence_; }
    QString nameText() const;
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
    bool active_ = true;
    QVBoxLayout* column_;
    design::QuorvelToggle* toggle_;
    design::ElidedLabel* name_;
    design::StyledLabel* state_;
    SentenceView* sentence_ = nullptr;
    design::StyledLabel* history_;
    QGraphicsOpacityEffect* dim_;
};

}  // namespace qv::app::pages
