#pragma once
// The assistant's chat card, 420 × 560 over the page:
//
//   +------------------------------------------+
//   | * Ohmie  Dashboard          [x alert][x] |  header: dragged to move the card
//   |------------------------------------------|
//   |  greeting / bubbles                      |  the log, scrolled to its end
//   |  ...  (typing dots | suggested replies)  |
//   |------------------------------------------|
//   | [ Ask about Dashboard…        ] [Send]   |  the field and Send
//   |                    3 of 20 questions today |
//   +------------------------------------------+
//
// It keeps no conversation: everything it shows lives in the analyst and
// survives closing and opening again.

#include <QPointer>
#include <QSizeF>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

#include "app/assistant/AssistantContext.h"

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace qv::design {
class ElidedLabel;
class MotionGate;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages::assistant {

class AssistantChip;
class AIDragHandle;

class AIAnalystPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 560;

    AIAnalystPanel(const AssistantContext& context, std::function<void(QSizeF)> onDrag,
                   std::function<void()> onDragEnded, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    AssistantChip* sendButton() const { return send_; }
    QWidget* header() const { return header_; }
    QScrollArea* log() const { return log_; }
    // The log's items, in order (tests, the gallery).
    QWidget* logContent() const { return content_; }
    // Scrolls the log to its end now.
    void scrollToEnd();
    // Scrolls it there eased out while motion is live, else at once.
    void glideToEnd();
    bool gliding() const { return glide_.state() == QAbstractAnimation::Running; }
    // The field's border stands in the accent (its focus ease has ended).
    bool fieldFocusShown() const;
    // The card takes the keys once it is on screen (the member opened it now);
    // when it goes it hands them back to where they were.
    void takeFocusWhenShown();
    // The card's corner radius in the current appearance.
    static qreal cornerRadius();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape closes the card as its close chip does.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeInputBar();
    void rebuildLog();
    void followContext();
    void followDraft();
    void followQuota();
    void send();
    void closeAssistant();
    void scrollSoon();
    void fadeIn(QWidget* widget);

    AssistantContext context_;
    AIAnalyst& analyst_;
    QWidget* header_ = nullptr;
    design::ElidedLabel* contextLabel_ = nullptr;
    AssistantChip* alertChip_ = nullptr;
    QScrollArea* log_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* items_ = nullptr;
    QLineEdit* field_ = nullptr;
    QWidget* fieldFrame_ = nullptr;
    AssistantChip* send_ = nullptr;
    design::StyledLabel* quota_ = nullptr;
    QWidget* inputRow_ = nullptr;
    AIDragHandle* drag_ = nullptr;
    QWidget* edge_ = nullptr;
    design::MotionGate* gate_ = nullptr;
    QVariantAnimation glide_;
    int glideFrom_ = 0;
    std::size_t shownMessages_ = 0;
    bool shownBusy_ = false;
    std::size_t shownChoices_ = 0;
    bool focusWhenShown_ = false;
    QPointer<QWidget> focusBefore_;
};

}  // namespace qv::app::pages::assistant
