#include "app/assistant/AIAnalystPanel.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "app/assistant/AIBubble.h"
#include "app/assistant/AIChoiceRow.h"
#include "app/assistant/AIDragHandle.h"
#include "app/assistant/AIGlyph.h"
#include "app/assistant/AITypingDots.h"
#include "app/assistant/AssistantChipLooks.h"
#include "app/assistant/AssistantMotion.h"
#include "app/assistant/AssistantShapes.h"
#include "app/assistant/AssistantText.h"
#include "app/assistant/LeavingPicture.h"
#include "app/assistant/PanelTexts.h"
#include "app/assistant/ReplyDocument.h"
#include "app/design/Environment.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/assistant/AssistantType.h"
#include "app/model/AlertTitle.h"
#include "app/services/assistant/AIAnalyst.h"

namespace qv::app::pages::assistant {
namespace {
constexpr int kLogGap = 10;
constexpr int kLogPad = 14;
constexpr int kFieldPadX = 12;
constexpr int kFieldPadY = 9;
constexpr qreal kContextOpacity = 0.7;
constexpr int kFocusScrollMs = 350;
constexpr int kDragThreshold = 1;

design::Color fadedInk(const design::Color& color, qreal opacity) {
    QColor light = color.light();
    QColor dark = color.dark();
    light.setAlphaF(light.alphaF() * opacity);
    dark.setAlphaF(dark.alphaF() * opacity);
    return {light, dark};
}

// The panel's outline: rounded corners, drawn smooth in every appearance.
QPainterPath panelOutline(const QRectF& box) {
    QPainterPath path;
    path.addRoundedRect(box, AIAnalystPanel::cornerRadius(), AIAnalystPanel::cornerRadius());
    return path;
}

// A widget that fills itself with one colour role. At the panel's top or
// bottom edge its two corners follow the panel's outline, so that nothing
// square shows past the rounded edge.
class Ground : public QWidget {
public:
    Ground(std::function<design::Color()> fill, QWidget* parent, Qt::Edge roundedEdge = Qt::LeftEdge)
        : QWidget(parent), fill_(std::move(fill)), roundedEdge_(roundedEdge) {
        design::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (roundedEdge_ != Qt::TopEdge && roundedEdge_ != Qt::BottomEdge) {
            painter.fillRect(rect(), QColor(fill_()));
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = AIAnalystPanel::cornerRadius();
        // The outline reaches past the far edge, where its corners are cut off.
        const QRectF box = roundedEdge_ == Qt::TopEdge ? QRectF(rect()).adjusted(0, 0, 0, radius)
                                                       : QRectF(rect()).adjusted(0, -radius, 0, 0);
        painter.setClipRect(rect());
        painter.fillPath(panelOutline(box), QColor(fill_()));
    }

private:
    std::function<design::Color()> fill_;
    Qt::Edge roundedEdge_;
};

// The field's rounded ground and its border, which turns to the accent
// while the field has focus (eased while motion is live).
class FieldFrame : public QWidget {
public:
    explicit FieldFrame(QWidget* parent) : QWidget(parent), gate_(this) {
        design::repaintOnAppearanceChange(this);
        animation_.setDuration(static_cast<int>(kFocusSeconds * 1000));
        connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            focus_ = from_ + (target() - from_) * easeInOut(value.toDouble());
            update();
        });
        animation_.setStartValue(0.0);
        animation_.setEndValue(1.0);
        connect(&gate_, &design::MotionGate::liveChanged, this, [this](bool live) {
            if (!live && animation_.state() == QAbstractAnimation::Running) settle();
        });
    }
    void setFocused(bool focused) {
        if (focused == focused_) return;
        focused_ = focused;
        animation_.stop();
        if (!gate_.live()) return settle();
        from_ = focus_;
        animation_.start();
    }
    double focus() const { return focus_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = assistantCornerRadius();
        const FieldBorder border = fieldBorder(focus_, design::hairline(), design::accent());
        const qreal line = border.width;
        const QRectF shape = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
        QPainterPath path;
        path.addRoundedRect(shape, radius, radius);
        painter.fillPath(path, QColor(design::wellFill()));
        painter.strokePath(path, QPen(border.color, line));
    }

private:
    double target() const { return focused_ ? 1.0 : 0.0; }
    void settle() {
        animation_.stop();
        focus_ = target();
        update();
    }

    design::MotionGate gate_;
    QVariantAnimation animation_;
    bool focused_ = false;
    double focus_ = 0;
    double from_ = 0;
};

// The panel's border, drawn over everything inside it.
class PanelEdge : public QWidget {
public:
    explicit PanelEdge(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        design::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(panelOutline(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)),
                           QPen(QColor(design::hairline()), 1));
    }
};

std::optional<QString> alertName(const AIAnalyst& analyst) {
    if (!analyst.event()) return std::nullopt;
    // An event may carry only its key ("doorOpen"): the header reads it as the alert's title.
    const std::string& name = analyst.event()->name;
    const QString title = name.empty() ? QString() : QString::fromStdString(notify::alertTitle(name, std::nullopt));
    // No name, or one of no words (an id, signs), names nothing to the member.
    if (std::none_of(title.begin(), title.end(), [](QChar c) { return c.isLetter(); }))
        return QStringLiteral("this alert");
    return title;
}
}  // namespace

AIAnalystPanel::AIAnalystPanel(const AssistantContext& context, std::function<void(QSizeF)> onDrag,
                               std::function<void()> onDragEnded, QWidget* parent)
    : QWidget(parent), context_(context), analyst_(*context.analyst), gate_(new design::MotionGate(this, this)) {
    setFixedSize(kWidth, kHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = makeHeader();
    column->addWidget(header_);
    drag_ = new AIDragHandle(header_, kDragThreshold, std::move(onDrag), std::move(onDragEnded));

    log_ = new QScrollArea(this);
    log_->setFrameShape(QFrame::NoFrame);
    log_->setWidgetResizable(true);
    log_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new Ground([] { return design::pageSurface(); }, log_);
    items_ = new QVBoxLayout(content_);
    items_->setContentsMargins(kLogPad, kLogPad, kLogPad, kLogPad);
    items_->setSpacing(kLogGap);
    log_->setWidget(content_);
    column->addWidget(log_, 1);
    column->addWidget(makeInputBar());

    edge_ = new PanelEdge(this);
    edge_->setGeometry(rect());
    edge_->raise();
    // A click anywhere on the card takes the keys to it, so that Escape closes it.
    setFocusPolicy(Qt::ClickFocus);

    connect(&analyst_, &AIAnalyst::messagesChanged, this, &AIAnalystPanel::rebuildLog);
    connect(&analyst_, &AIAnalyst::busyChanged, this, [this] {
        rebuildLog();
        followDraft();
    });
    connect(&analyst_, &AIAnalyst::startersChanged, this, &AIAnalystPanel::rebuildLog);
    connect(&analyst_, &AIAnalyst::eventChanged, this, [this] {
        rebuildLog();
        followContext();
    });
    connect(&analyst_, &AIAnalyst::contextChanged, this, &AIAnalystPanel::followContext);
    connect(&analyst_, &AIAnalyst::draftChanged, this, &AIAnalystPanel::followDraft);
    connect(&analyst_, &AIAnalyst::quotaChanged, this, &AIAnalystPanel::followQuota);
    rebuildLog();
    followContext();
    followDraft();
    followQuota();
    design::repaintOnAppearanceChange(this);

    glide_.setDuration(static_cast<int>(kScrollSeconds * 1000));
    glide_.setStartValue(0.0);
    glide_.setEndValue(1.0);
    connect(&glide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        QScrollBar* bar = log_->verticalScrollBar();
        bar->setValue(glidePosition(glideFrom_, bar->maximum(), value.toDouble()));
    });
    // The member scrolls: the glide gives way.
    connect(log_->verticalScrollBar(), &QScrollBar::sliderPressed, &glide_, &QVariantAnimation::stop);
    connect(gate_, &design::MotionGate::liveChanged, this, [this](bool live) {
        if (!live && glide_.state() == QAbstractAnimation::Running) scrollToEnd();
    });
}

qreal AIAnalystPanel::cornerRadius() {
    const design::Appearance appearance = design::currentAppearance();
    if (appearance == design::Appearance::Space) return 16;
    if (appearance == design::Appearance::Art) return 10;
    return 15;
}

bool AIAnalystPanel::fieldFocusShown() const { return static_cast<FieldFrame*>(fieldFrame_)->focus() >= 1; }

QWidget* AIAnalystPanel::makeHeader() {
    auto* header = new Ground([] { return design::titleInk(); }, this, Qt::TopEdge);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(14, 11, 12, 11);
    row->setSpacing(10);
    auto* mark = new QHBoxLayout;
    mark->setSpacing(7);
    mark->addWidget(new AIGlyph(
        design::assistant::headerGlyphSize(), [] { return design::pageSurface(); }, header));
    auto* name = new design::StyledLabel(
        QStringLiteral("Ohmie"), [] { return design::assistant::headerName(); }, [] { return design::pageSurface(); },
        header);
    name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    mark->addWidget(name);
    row->addLayout(mark);
    contextLabel_ = new design::ElidedLabel(
        QString(),
        [] {
            return design::TextStyle{design::assistant::contextLine(), 0, false};
        },
        [] { return fadedInk(design::pageSurface(), kContextOpacity); }, 1, header);
    contextLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(contextLabel_, 1, Qt::AlignVCenter);
    alertChip_ = new AssistantChip(QStringLiteral("\u2715 alert"), headerChipLook(), header);
    alertChip_->setToolTip(QStringLiteral("Back to all alerts"));
    row->addWidget(alertChip_);
    auto* close = new AssistantChip(QStringLiteral("\u2715"), headerChipLook(), header);
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    row->addWidget(close);
    connect(alertChip_, &QAbstractButton::clicked, this, [this] { analyst_.newChat(); });
    connect(close, &QAbstractButton::clicked, this, &AIAnalystPanel::closeAssistant);
    header->setCursor(Qt::OpenHandCursor);
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return header;
}

QWidget* AIAnalystPanel::makeInputBar() {
    auto* bar = new Ground([] { return design::cardFill(); }, this, Qt::BottomEdge);
    // Only the log takes the height the card has to spare.
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new Ground([] { return design::divider(); }, bar));
    column->itemAt(0)->widget()->setFixedHeight(1);

    inputRow_ = new QWidget(bar);
    auto* row = new QHBoxLayout(inputRow_);
    row->setSpacing(8);
    auto* frame = new FieldFrame(inputRow_);
    fieldFrame_ = frame;
    auto* inside = new QHBoxLayout(frame);
    inside->setContentsMargins(kFieldPadX, kFieldPadY, kFieldPadX, kFieldPadY);
    field_ = new QLineEdit(frame);
    field_->setFrame(false);
    field_->setAttribute(Qt::WA_MacShowFocusRect, false);
    field_->setAccessibleName(QStringLiteral("Message"));
    inside->addWidget(field_);
    row->addWidget(frame, 1);
    send_ = new AssistantChip(QStringLiteral("Send"), sendLook(), inputRow_);
    row->addWidget(send_);
    column->addWidget(inputRow_);

    quota_ = new design::StyledLabel(
        QString(),
        [] {
            return design::TextStyle{design::assistant::quotaFont(), 0, false};
        },
        [] { return design::mutedInk(); }, bar);
    quota_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    quota_->setContentsMargins(12, 0, 12, 8);
    column->addWidget(quota_);

    design::restyleOnAppearanceChange(field_, [this] {
        field_->setFont(design::assistant::fieldFont());
        QPalette colors = field_->palette();
        colors.setColor(QPalette::Base, QColor(Qt::transparent));
        colors.setColor(QPalette::Text, design::titleInk());
        colors.setColor(QPalette::PlaceholderText, design::idleGrey());
        colors.setColor(QPalette::Highlight, design::accent(0.3));
        colors.setColor(QPalette::HighlightedText, design::titleInk());
        field_->setPalette(colors);
    });
    connect(field_, &QLineEdit::textEdited, this,
            [this](const QString& text) { analyst_.setDraft(text.toStdString()); });
    connect(field_, &QLineEdit::returnPressed, this, &AIAnalystPanel::send);
    connect(send_, &QAbstractButton::clicked, this, &AIAnalystPanel::send);
    field_->installEventFilter(this);
    return bar;
}

void AIAnalystPanel::closeAssistant() {
    field_->clearFocus();
    analyst_.setOpen(false);
}

void AIAnalystPanel::send() {
    if (!canSend(analyst_.isBusy(), analyst_.draft())) return;
    analyst_.sendDraft();
}

void AIAnalystPanel::followContext() {
    const QString label = pageLabel(analyst_.contextView(), context_.pageTitle);
    contextLabel_->setText(contextLine(alertName(analyst_), label));
    alertChip_->setVisible(analyst_.event().has_value());
    field_->setPlaceholderText(fieldPlaceholder(analyst_.event().has_value(), label));
}

void AIAnalystPanel::followDraft() {
    const QString draft = QString::fromStdString(analyst_.draft());
    if (field_->text() != draft) field_->setText(draft);
    send_->setEnabled(canSend(analyst_.isBusy(), analyst_.draft()));
}

void AIAnalystPanel::followQuota() {
    const auto text = analyst_.quotaText();
    quota_->setVisible(text.has_value());
    quota_->setSourceText(text ? QString::fromStdString(*text) : QString());
    inputRow_->layout()->setContentsMargins(10, 10, 10, text ? 5 : 10);
}

void AIAnalystPanel::rebuildLog() {
    // The replies on show, pictured before they go, so they can fade out.
    QPixmap leaving;
    if (gate_->live()) {
        for (AIChoiceRow* row : content_->findChildren<AIChoiceRow*>(QString(), Qt::FindDirectChildrenOnly))
            if (row->isVisible()) leaving = row->grab();
    }
    while (QLayoutItem* item = items_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A chip being clicked may be among them: gone once its click has returned.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Shown at once: a widget added to a shown parent would only show on the next turn of the loop.
    auto add = [this](QWidget* widget, int stretch = 0, Qt::Alignment align = {}) {
        items_->addWidget(widget, stretch, align);
        widget->show();
    };
    const auto& messages = analyst_.messages();
    if (messages.empty() && !analyst_.isBusy()) {
        const Greeting words = greeting(analyst_.event().has_value(), analyst_.starters().has_value(),
                                        analyst_.starters() ? analyst_.starters()->greeting : std::nullopt);
        auto* bubble = new QWidget(content_);
        auto* row = new QHBoxLayout(bubble);
        row->setContentsMargins(0, 0, 0, 0);
        AIMessage shown = makeAssistantMessage(words.text.toStdString());
        auto* greetingBubble = new AIBubble(context_, shown, bubble);
        // The greeting's ink says whether the page's starters arrived.
        if (auto* text = greetingBubble->body()->findChild<AssistantText*>()) {
            const QString content = words.text;
            const bool ready = words.ready;
            text->setBuild([content, ready](QTextDocument& d) {
                buildPlainDocument(d, content, ready ? QColor(design::subtitleInk()) : QColor(design::idleGrey()));
            });
        }
        row->addWidget(greetingBubble);
        add(bubble);
    }
    for (const AIMessage& message : messages) add(new AIBubble(context_, message, content_));
    const auto choices = analyst_.currentChoices();
    // A retry keeps the failure it sends again in view, its Retry reading
    // "Retrying…", until the run settles.
    const bool retrying = analyst_.isBusy() && analyst_.retried() && (messages.empty() || messages.back().isUser());
    if (retrying)
        add(new AIBubble(context_, *analyst_.retried(), content_));
    else if (analyst_.isBusy())
        add(new AITypingDots(content_), 0, Qt::AlignLeft);
    else if (!choices.empty()) {
        auto* row = new AIChoiceRow(analyst_, choices, content_);
        add(row);
        // Replies that come where there were none fade in.
        if (shownChoices_ == 0 && gate_->live()) fadeIn(row);
    }
    if (choices.empty() && !leaving.isNull()) {
        // Replies that go fade out where they stood.
        auto* picture = new LeavingPicture(leaving, static_cast<int>(kScrollSeconds * 1000), content_);
        connect(gate_, &design::MotionGate::liveChanged, picture, [picture](bool live) {
            if (!live) picture->finish();
        });
        add(picture, 0, Qt::AlignLeft);
    }
    items_->addStretch(1);
    items_->activate();

    const bool scroll =
        messages.size() != shownMessages_ || analyst_.isBusy() != shownBusy_ || choices.size() != shownChoices_;
    shownMessages_ = messages.size();
    shownBusy_ = analyst_.isBusy();
    shownChoices_ = choices.size();
    if (scroll) scrollSoon();
}

void AIAnalystPanel::fadeIn(QWidget* widget) {
    auto* fade = new QGraphicsOpacityEffect(widget);
    fade->setOpacity(0);
    widget->setGraphicsEffect(fade);
    auto* animation = new QVariantAnimation(fade);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(static_cast<int>(kScrollSeconds * 1000));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, fade,
            [fade](const QVariant& value) { fade->setOpacity(value.toDouble()); });
    // Whole again: the widget draws without the effect.
    const auto settle = [widget = QPointer<QWidget>(widget), fade = QPointer<QGraphicsOpacityEffect>(fade)] {
        QMetaObject::invokeMethod(
            widget.data(),
            [widget, fade] {
                if (widget && fade && widget->graphicsEffect() == fade) widget->setGraphicsEffect(nullptr);
            },
            Qt::QueuedConnection);
    };
    connect(animation, &QAbstractAnimation::finished, fade, settle);
    connect(gate_, &design::MotionGate::liveChanged, animation, [animation](bool live) {
        if (!live) animation->setCurrentTime(animation->duration());
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void AIAnalystPanel::scrollSoon() { QTimer::singleShot(0, this, &AIAnalystPanel::glideToEnd); }

void AIAnalystPanel::scrollToEnd() {
    glide_.stop();
    content_->adjustSize();
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

void AIAnalystPanel::glideToEnd() {
    content_->adjustSize();
    QScrollBar* bar = log_->verticalScrollBar();
    if (!gate_->live() || bar->value() == bar->maximum()) return scrollToEnd();
    // Toward the end as it stands at each frame: an answer that grows while
    // it glides is still followed to its end.
    glide_.stop();
    glideFrom_ = bar->value();
    glide_.start();
}

void AIAnalystPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (focusWhenShown_) setFocus(Qt::OtherFocusReason);
    scrollToEnd();
    analyst_.loadStarters();
}

void AIAnalystPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (edge_) edge_->setGeometry(rect());
}

void AIAnalystPanel::takeFocusWhenShown() {
    // Under the picture of its pop it is hidden: it takes the keys when it comes out.
    focusWhenShown_ = true;
    QWidget* before = QApplication::focusWidget();
    if (before && before != this && !isAncestorOf(before)) focusBefore_ = before;
    if (isVisible()) setFocus(Qt::OtherFocusReason);
}

void AIAnalystPanel::hideEvent(QHideEvent* event) {
    // Left with the keys, Qt would hand them to the next widget in the chain
    // (the sidebar's search field): they go back where they were, else nowhere.
    if (QWidget* focus = QApplication::focusWidget(); focus && (focus == this || isAncestorOf(focus))) {
        if (focusBefore_ && focusBefore_->isVisible())
            focusBefore_->setFocus(Qt::OtherFocusReason);
        else
            focus->clearFocus();
    }
    QWidget::hideEvent(event);
}

void AIAnalystPanel::focusInEvent(QFocusEvent* event) {
    focusWhenShown_ = false;
    QWidget::focusInEvent(event);
}

void AIAnalystPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeAssistant();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AIAnalystPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        static_cast<FieldFrame*>(fieldFrame_)->setFocused(focused);
        if (focused) QTimer::singleShot(kFocusScrollMs, this, &AIAnalystPanel::glideToEnd);
    }
    return QWidget::eventFilter(watched, event);
}

void AIAnalystPanel::paintEvent(QPaintEvent*) {
    // The corners stay clear: the page shows past the rounded outline.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(panelOutline(QRectF(rect())), QColor(design::cardFill()));
}

}  // namespace qv::app::pages::assistant
