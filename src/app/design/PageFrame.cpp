#include "app/design/PageFrame.h"

#include <QDateTime>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::design {

namespace {
constexpr int kRetryHeight = 30;
constexpr int kRetryPadX = spacing::kLarge;

QFont retryFont() { return themedFont(FontDesign::Default, type::kBody, QFont::DemiBold); }
}  // namespace

QVBoxLayout* pageColumn(QWidget* page, QMargins insets) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(insets);
    return column;
}

RetryButton::RetryButton(QWidget* parent) : QAbstractButton(parent) {
    setText(QStringLiteral("Retry"));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    repaintOnAppearanceChange(this);
}

QSize RetryButton::sizeHint() const {
    return {QFontMetrics(retryFont()).horizontalAdvance(text()) + 2 * kRetryPadX, kRetryHeight};
}

void RetryButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setBrush(isDown() ? QColor(pressedFill()) : QColor(cardFill()));
    painter.setPen(hasFocus() ? QPen(QColor(accent()), 2) : QPen(QColor(hairline()), 1));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(retryFont());
    painter.setPen(QColor(isEnabled() ? titleInk() : mutedInk()));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

PageStateSlot::PageStateSlot(QWidget* content, QWidget* parent) : QWidget(parent) {
    stack_ = new QStackedLayout(this);
    stack_->addWidget(content);

    note_ = new QWidget;
    auto* column = new QVBoxLayout(note_);
    column->setSpacing(spacing::kSnug);
    column->addStretch(1);
    title_ = plainTextLabel(
        {}, type::kHeadline, QFont::DemiBold, [] { return titleInk(); }, note_);
    message_ = plainTextLabel(
        {}, type::kBody, QFont::Normal, [] { return subtitleInk(); }, note_);
    for (StyledLabel* label : {title_, message_}) {
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        // The full width, its lines centred: a label centred by the column
        // gets only its one-line hint's width and cuts a wrapped line short.
        column->addWidget(label);
    }
    retry_ = new RetryButton(note_);
    connect(retry_, &QAbstractButton::clicked, this, [this] { pressed(); });
    column->addSpacing(spacing::kSmall);
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    tried_ = plainTextLabel(
        {}, type::kCaption, QFont::Normal, [] { return mutedInk(); }, note_);
    tried_->setObjectName(QStringLiteral("qv.stateSlot.tried"));
    tried_->setAlignment(Qt::AlignHCenter);
    tried_->hide();
    column->addWidget(tried_);
    column->addStretch(1);
    stack_->addWidget(note_);
}

void PageStateSlot::showContent() {
    state_ = State::content;
    onButton_ = {};
    retryRun_ = {};
    setRetrying(false);
    stack_->setCurrentIndex(0);
}

void PageStateSlot::showLoading(const QString& text) { showNote(State::loading, {}, text); }

void PageStateSlot::showEmpty(const QString& title, const QString& message, Offer offer) {
    onButton_ = std::move(offer.run);
    retry_->setText(offer.text);
    showNote(State::empty, title, message);
}

void PageStateSlot::showFailure(const QString& title, const QString& reason, SettlingRetry retry) {
    retryRun_ = std::move(retry);
    retry_->setText(QStringLiteral("Retry"));
    showNote(State::failed, title, reason);
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    tried_->setSourceText(QStringLiteral("Last tried at ") + QString::fromStdString(formatClockTime(now)));
    tried_->show();
}

void PageStateSlot::showFailure(const QString& title, const QString& reason, std::function<void()> retry) {
    SettlingRetry settling;
    if (retry) settling = [retry = std::move(retry)](const std::function<void()>&) { retry(); };
    showFailure(title, reason, std::move(settling));
}

void PageStateSlot::showNote(State state, const QString& title, const QString& message) {
    state_ = state;
    if (state != State::empty) onButton_ = {};
    if (state != State::failed) retryRun_ = {};
    setRetrying(false);
    tried_->hide();
    title_->setSourceText(title);
    title_->setVisible(!title.isEmpty());
    message_->setSourceText(message);
    message_->setVisible(!message.isEmpty());
    retry_->setAccessibleName(retry_->text());
    retry_->updateGeometry();
    retry_->setVisible(state == State::failed ? bool(retryRun_) : bool(onButton_));
    stack_->setCurrentIndex(1);
}

void PageStateSlot::pressed() {
    if (state_ == State::empty) {
        if (onButton_) onButton_();
        return;
    }
    if (state_ != State::failed || !retryRun_ || retrying_) return;
    setRetrying(true);
    const int run = ++tries_;
    QPointer<PageStateSlot> self(this);
    // A copy: the run may show a new state, which replaces the retry.
    const SettlingRetry retry = retryRun_;
    retry([self, run] {
        if (self && self->tries_ == run) self->setRetrying(false);
    });
}

void PageStateSlot::setRetrying(bool retrying) {
    retrying_ = retrying;
    if (state_ == State::failed) {
        retry_->setText(retrying ? QStringLiteral("Retrying\u2026") : QStringLiteral("Retry"));
        retry_->setAccessibleName(retry_->text());
        retry_->updateGeometry();
    }
    retry_->setEnabled(!retrying);
}

QString PageStateSlot::triedLine() const { return state_ == State::failed ? tried_->sourceText() : QString(); }

QString PageStateSlot::title() const { return state_ == State::content ? QString() : title_->sourceText(); }
QString PageStateSlot::message() const { return state_ == State::content ? QString() : message_->sourceText(); }

}  // namespace qv::design
