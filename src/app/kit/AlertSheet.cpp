#include "app/kit/AlertSheet.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextMeasure.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"
#include "app/kit/SheetLayer.h"

namespace qv::design {

namespace {

constexpr int kPadding = 20;
constexpr int kTitleToMessage = spacing::kSnug;
constexpr int kMessageToDetail = spacing::kTight + 1;
constexpr int kTextToButtons = 18;
constexpr int kButtonSpacing = spacing::kCompact;
constexpr int kAlertSheetButtonHeight = 30;
constexpr int kButtonPadX = spacing::kLarge;
constexpr qreal kCardRadius = 14;
constexpr qreal kPressedDarker = 115;

QFont titleFont() { return themedFont(FontDesign::Default, type::kHeadline, QFont::DemiBold); }
QFont messageFont() { return themedFont(FontDesign::Default, type::kBody, QFont::Normal); }
QFont detailFont() { return themedFont(FontDesign::Default, type::kFootnote, QFont::Normal); }
QFont buttonFont() { return themedFont(FontDesign::Default, type::kBody, QFont::DemiBold); }

int wrappedHeight(const QFont& font, const QString& text, int width) {
    if (text.isEmpty()) return 0;
    return QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text).height();
}

}  // namespace

// ---- AlertButtonWidget ----------------------------------------------------------

AlertButtonWidget::AlertButtonWidget(const AlertButton& button, QWidget* parent)
    : QAbstractButton(parent), role_(button.role) {
    setText(button.title);
    setAccessibleName(button.title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    repaintOnAppearanceChange(this);
}

QSize AlertButtonWidget::sizeHint() const {
    // Rounded up: the faces are unhinted, so a title's advance falls between
    // pixels, and a box rounded down has the title cut by its last letters.
    return {int(std::ceil(textAdvance(buttonFont(), text()))) + 2 * kButtonPadX, kAlertSheetButtonHeight};
}

QFont AlertButtonWidget::titleFont() { return buttonFont(); }

QRect AlertButtonWidget::textRect() const { return rect().adjusted(kButtonPadX, 0, -kButtonPadX, 0); }

void AlertButtonWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The page buttons' colours: plain for "cancel", ink for the main action.
    QColor fill = cardFill();
    QColor ink = titleInk();
    QColor border = kitBorder();
    switch (role_) {
        case AlertButton::Role::cancel:
            break;
        case AlertButton::Role::confirm:
            fill = border = titleInk();
            ink = inverseInk();
            break;
        case AlertButton::Role::destructive:
            fill = border = paletteRed();
            ink = pureWhite();
            break;
    }
    if (isDown()) fill = fill.darker(int(kPressedDarker));
    painter.setBrush(fill);
    painter.setPen(hasFocus() ? QPen(QColor(accent()), 2) : QPen(border, 1));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(buttonFont());
    painter.setPen(ink);
    const QRect where = textRect();
    painter.drawText(where, Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetrics(buttonFont()).elidedText(text(), Qt::ElideRight, where.width()));
}

// ---- AlertSheet ----------------------------------------------------------------

AlertSheet* AlertSheet::open(QWidget* over, AlertContent content, const QString& objectName) {
    auto* card = new AlertSheet(std::move(content));
    if (!objectName.isEmpty()) card->setObjectName(objectName);
    auto* layer = new SheetLayer(over, card);
    card->layer_ = layer;
    connect(layer, &SheetLayer::dismissRequested, card, [card] { card->choose(card->dismissIndex()); });
    // Whatever closes the layer (its owner going away included) ends the alert.
    connect(layer, &SheetLayer::closed, card, [card] {
        if (card->done_) return;
        card->done_ = true;
        emit card->finished();
    });
    if (const int focus = card->initialFocusIndex(); focus >= 0)
        layer->setInitialFocus(card->buttons_[std::size_t(focus)]);
    layer->present();
    return card;
}

AlertSheet::AlertSheet(AlertContent content) : content_(std::move(content)) {
    setAccessibleName(content_.title);
    setAccessibleDescription(content_.message);
    setFocusPolicy(Qt::NoFocus);
    repaintOnAppearanceChange(this);
    for (std::size_t i = 0; i < content_.buttons.size(); ++i) {
        auto* button = new AlertButtonWidget(content_.buttons[i], this);
        connect(button, &QAbstractButton::clicked, this, [this, i] { choose(int(i)); });
        buttons_.push_back(button);
    }
}

void AlertSheet::setTexts(const QString& title, const QString& message, const QString& detail) {
    content_.title = title;
    content_.message = message;
    content_.detail = detail;
    setAccessibleName(title);
    setAccessibleDescription(message);
    updateGeometry();
    if (layer_) layer_->refit();  // measured again for the new text
    update();
}

QAbstractButton* AlertSheet::button(int index) const {
    return index >= 0 && index < buttonCount() ? buttons_[std::size_t(index)] : nullptr;
}

int AlertSheet::dismissIndex() const {
    for (std::size_t i = 0; i < content_.buttons.size(); ++i)
        if (content_.buttons[i].role == AlertButton::Role::cancel) return int(i);
    return buttons_.empty() ? -1 : 0;
}

int AlertSheet::initialFocusIndex() const {
    const bool destructive =
        std::any_of(content_.buttons.begin(), content_.buttons.end(),
                    [](const AlertButton& button) { return button.role == AlertButton::Role::destructive; });
    if (destructive || content_.origin == AlertOrigin::outside) return dismissIndex();
    return buttonCount() - 1;
}

void AlertSheet::choose(int index) {
    if (done_) return;
    done_ = true;
    if (index >= 0 && index < buttonCount()) emit chosen(index);
    emit finished();
    if (layer_) layer_->close();
}

void AlertSheet::dismissSilently() {
    if (done_) return;
    done_ = true;
    emit finished();
    if (layer_) layer_->close();
}

AlertSheet::Lines AlertSheet::linesFor(int width) const {
    const int textWidth = std::max(1, width - 2 * kPadding);
    Lines lines;
    int y = kPadding;
    lines.title = QRect(kPadding, y, textWidth, wrappedHeight(titleFont(), content_.title, textWidth));
    y = lines.title.bottom() + 1;
    if (!content_.message.isEmpty()) {
        y += kTitleToMessage;
        lines.message = QRect(kPadding, y, textWidth, wrappedHeight(messageFont(), content_.message, textWidth));
        y = lines.message.bottom() + 1;
    }
    if (!content_.detail.isEmpty()) {
        y += kMessageToDetail;
        lines.detail = QRect(kPadding, y, textWidth, wrappedHeight(detailFont(), content_.detail, textWidth));
        y = lines.detail.bottom() + 1;
    }
    lines.bottom = y;
    return lines;
}

bool AlertSheet::stacksButtons(int width) const {
    int row = kButtonSpacing * std::max(0, buttonCount() - 1);
    for (const auto* button : buttons_) row += button->sizeHint().width();
    return buttonCount() > 1 && row > width - 2 * kPadding;
}

int AlertSheet::buttonsHeight(int width) const {
    if (buttons_.empty()) return 0;
    if (!stacksButtons(width)) return kAlertSheetButtonHeight;
    return buttonCount() * kAlertSheetButtonHeight + (buttonCount() - 1) * kButtonSpacing;
}

int AlertSheet::heightForWidth(int width) const {
    const int buttons = buttons_.empty() ? 0 : kTextToButtons + buttonsHeight(width);
    return linesFor(width).bottom + buttons + kPadding;
}

QSize AlertSheet::sizeHint() const { return {kCardWidth, heightForWidth(kCardWidth)}; }

void AlertSheet::placeButtons() {
    if (stacksButtons(width())) {
        int y = height() - kPadding - buttonsHeight(width());
        const int w = std::max(1, width() - 2 * kPadding);
        for (auto* button : buttons_) {
            button->setGeometry(kPadding, y, w, kAlertSheetButtonHeight);
            y += kAlertSheetButtonHeight + kButtonSpacing;
        }
        return;
    }
    // Right-aligned in their order, the last one at the trailing edge.
    int right = width() - kPadding;
    const int y = height() - kPadding - kAlertSheetButtonHeight;
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        const int w = std::min((*it)->sizeHint().width(), std::max(1, right - kPadding));
        (*it)->setGeometry(right - w, y, w, kAlertSheetButtonHeight);
        right -= w + kButtonSpacing;
    }
}

void AlertSheet::resizeEvent(QResizeEvent* event) {
    placeButtons();
    QWidget::resizeEvent(event);
}

void AlertSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(hairline()), 1));
    painter.setBrush(QColor(pageSurface()));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);

    const Lines lines = linesFor(width());
    const auto text = [&](const QRect& where, const QFont& font, const QColor& ink, const QString& value) {
        if (value.isEmpty()) return;
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(where, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, value);
    };
    text(lines.title, titleFont(), titleInk(), content_.title);
    text(lines.message, messageFont(), subtitleInk(), content_.message);
    text(lines.detail, detailFont(), idleGrey(), content_.detail);
}

void AlertSheet::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (content_.origin == AlertOrigin::outside) {
                choose(dismissIndex());
                event->accept();
                return;
            }
            // The focused button answers; without one, the last (the main action).
            const auto focused = std::find_if(buttons_.begin(), buttons_.end(),
                                              [](const AlertButtonWidget* button) { return button->hasFocus(); });
            choose(focused != buttons_.end() ? int(focused - buttons_.begin()) : buttonCount() - 1);
            event->accept();
            return;
        }
        default:
            QWidget::keyPressEvent(event);  // Escape goes on to the layer
    }
}

}  // namespace qv::design
