#include "app/shell/PaletteConfirm.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/shell/PaletteStyle.h"

namespace qv::app::shell {

namespace {

constexpr int kCardPadding = 20;
constexpr int kTitleToMessage = 6;
constexpr int kMessageToButtons = 18;
constexpr int kButtonSpacing = 10;
constexpr int kButtonHeight = 30;
constexpr int kButtonPaddingX = 16;
constexpr qreal kCardRadius = 14;
constexpr qreal kDimOpacity = 0.32;
constexpr const char* kMessage = "Send this to the car now?";

QFont titleFont() { return design::themedFont(design::FontDesign::Default, design::type::kHeadline, QFont::DemiBold); }
QFont messageFont() { return design::themedFont(design::FontDesign::Default, design::type::kBody, QFont::Normal); }
QFont buttonFont() { return design::themedFont(design::FontDesign::Default, design::type::kBody, QFont::DemiBold); }

}  // namespace

PaletteButton::PaletteButton(const QString& text, bool destructive, QWidget* parent)
    : QAbstractButton(parent), destructive_(destructive) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize PaletteButton::sizeHint() const {
    return {QFontMetrics(buttonFont()).horizontalAdvance(text()) + 2 * kButtonPaddingX, kButtonHeight};
}

void PaletteButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = destructive_ ? QColor(design::paletteRed()) : QColor(palette::selectionFill());
    if (isDown()) fill = fill.darker(115);
    painter.setBrush(fill);
    painter.setPen(hasFocus() ? QPen(QColor(palette::doneAccent()), 1.5) : QPen(Qt::NoPen));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(buttonFont());
    painter.setPen(destructive_ ? design::pureWhite() : QColor(palette::textInk()));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

PaletteConfirm::PaletteConfirm(QWidget* parent)
    : QWidget(parent),
      send_(new PaletteButton(QStringLiteral("Send to the car"), true, this)),
      cancel_(new PaletteButton(QStringLiteral("Cancel"), false, this)) {
    setFocusPolicy(Qt::StrongFocus);
    connect(send_, &QAbstractButton::clicked, this, &PaletteConfirm::sendChosen);
    connect(cancel_, &QAbstractButton::clicked, this, &PaletteConfirm::cancelled);
    hide();
}

QAbstractButton* PaletteConfirm::sendButton() const { return send_; }
QAbstractButton* PaletteConfirm::cancelButton() const { return cancel_; }

void PaletteConfirm::ask(const QString& title) {
    title_ = title;
    if (parentWidget()) setGeometry(parentWidget()->rect());
    placeButtons();
    show();
    raise();
    cancel_->setFocus();
    update();
}

int PaletteConfirm::cardHeight() const {
    return kCardPadding + QFontMetrics(titleFont()).height() + kTitleToMessage + QFontMetrics(messageFont()).height() +
           kMessageToButtons + kButtonHeight + kCardPadding;
}

QRect PaletteConfirm::cardRect() const {
    const int height = cardHeight();
    return {(width() - kCardWidth) / 2, (this->height() - height) / 2, kCardWidth, height};
}

void PaletteConfirm::placeButtons() {
    const QRect card = cardRect();
    const QSize sendSize = send_->sizeHint();
    const QSize cancelSize = cancel_->sizeHint();
    const int y = card.bottom() + 1 - kCardPadding - kButtonHeight;
    send_->setGeometry(card.right() + 1 - kCardPadding - sendSize.width(), y, sendSize.width(), kButtonHeight);
    cancel_->setGeometry(send_->x() - kButtonSpacing - cancelSize.width(), y, cancelSize.width(), kButtonHeight);
}

void PaletteConfirm::resizeEvent(QResizeEvent* event) {
    placeButtons();
    QWidget::resizeEvent(event);
}

void PaletteConfirm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), design::pureBlack(int(255 * kDimOpacity)));
    const QRect card = cardRect();
    painter.setPen(QPen(QColor(palette::ruleColor()), 1));
    painter.setBrush(QColor(palette::sheetBackground()));
    painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);

    const QRect text = card.adjusted(kCardPadding, kCardPadding, -kCardPadding, 0);
    const QFontMetrics titleMetrics(titleFont());
    painter.setFont(titleFont());
    painter.setPen(QColor(palette::textInk()));
    painter.drawText(QRect(text.left(), text.top(), text.width(), titleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, titleMetrics.elidedText(title_, Qt::ElideRight, text.width()));
    painter.setFont(messageFont());
    painter.setPen(QColor(palette::faintInk()));
    painter.drawText(QRect(text.left(), text.top() + titleMetrics.height() + kTitleToMessage, text.width(),
                           QFontMetrics(messageFont()).height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kMessage));
}

void PaletteConfirm::mousePressEvent(QMouseEvent* event) {
    // A click beside the card dismisses the question, as with any dialog.
    if (!cardRect().contains(event->position().toPoint())) emit cancelled();
    event->accept();
}

void PaletteConfirm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            emit cancelled();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return presses the focused button; "Cancel" has the focus at first.
            if (send_->hasFocus())
                emit sendChosen();
            else
                emit cancelled();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace qv::app::shell
