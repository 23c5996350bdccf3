#include "app/assistant/AssistantText.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <QUrl>
#include <cmath>
#include <memory>

#include "app/assistant/MarkdownLite.h"
#include "app/design/OpenLink.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"

namespace qv::app::pages::assistant {

AssistantText::AssistantText(Build build, QWidget* parent) : QWidget(parent), build_(std::move(build)) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    design::restyleOnAppearanceChange(this, [this] { rebuild(); });
}

void AssistantText::setBuild(Build build) {
    build_ = std::move(build);
    rebuild();
}

void AssistantText::rebuild() {
    selection_ = QTextCursor();
    if (build_) build_(document_);
    document_.setTextWidth(width() > 0 ? width() : -1);
    updateGeometry();
    update();
}

qreal AssistantText::idealWidth() const {
    QTextDocument probe;
    probe.setDocumentMargin(0);
    auto* clone = document_.clone(&probe);
    clone->setTextWidth(-1);
    return clone->idealWidth();
}

int AssistantText::heightForWidth(int width) const {
    std::unique_ptr<QTextDocument> clone(document_.clone());
    clone->setTextWidth(width);
    return static_cast<int>(std::ceil(clone->size().height()));
}

QSize AssistantText::sizeHint() const {
    const int w = static_cast<int>(std::ceil(idealWidth()));
    return {w, heightForWidth(w)};
}

// Its height follows its width (heightForWidth); a narrow guess would be very tall.
QSize AssistantText::minimumSizeHint() const { return {10, 0}; }

void AssistantText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    document_.setTextWidth(width());
}

void AssistantText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QAbstractTextDocumentLayout::PaintContext context;
    if (selection_.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selected;
        selected.cursor = selection_;
        QColor fill = design::accent();
        fill.setAlphaF(0.3);
        selected.format.setBackground(fill);
        context.selections.append(selected);
    }
    document_.documentLayout()->draw(&painter, context);
}

int AssistantText::cursorAt(const QPointF& point) const {
    return document_.documentLayout()->hitTest(point, Qt::FuzzyHit);
}

void AssistantText::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressedLink_ = document_.documentLayout()->anchorAt(event->position());
    const int at = cursorAt(event->position());
    selection_ = QTextCursor(&document_);
    if (at >= 0) selection_.setPosition(at);
    selecting_ = true;
    update();
}

void AssistantText::mouseMoveEvent(QMouseEvent* event) {
    const QString link = document_.documentLayout()->anchorAt(event->position());
    setCursor(!link.isEmpty() ? Qt::PointingHandCursor : Qt::IBeamCursor);
    if (selecting_ && (event->buttons() & Qt::LeftButton)) {
        const int at = cursorAt(event->position());
        if (at >= 0) selection_.setPosition(at, QTextCursor::KeepAnchor);
        update();
    }
}

void AssistantText::mouseReleaseEvent(QMouseEvent* event) {
    selecting_ = false;
    const QString link = document_.documentLayout()->anchorAt(event->position());
    if (!selection_.hasSelection() && !link.isEmpty() && link == pressedLink_ && isWebLink(link))
        design::openLink(QUrl(link));
    if (selection_.hasSelection()) {
        if (auto* clipboard = QGuiApplication::clipboard(); clipboard && clipboard->supportsSelection())
            clipboard->setText(selection_.selectedText(), QClipboard::Selection);
    }
    pressedLink_.clear();
}

void AssistantText::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) && selection_.hasSelection()) {
        QString text = selection_.selectedText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selection_ = QTextCursor(&document_);
        selection_.select(QTextCursor::Document);
        update();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AssistantText::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    selection_.clearSelection();
    update();
}

}  // namespace qv::app::pages::assistant
