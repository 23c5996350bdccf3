#include "app/kit/PopUpMenu.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"

namespace qv::design {

namespace {
constexpr qreal kHeight = 34;
constexpr qreal kPadding = 12;
constexpr qreal kChevronSize = 11;
constexpr qreal kChevronGap = 8;
constexpr int kEntryHeight = 28;
constexpr int kHeadingHeight = 26;
constexpr int kListInset = 5;
constexpr qreal kTickColumn = 20;
constexpr int kLongestList = 320;
constexpr qreal kListRadius = 8;
constexpr qreal kRowRadius = 6;

QFont entryFont() { return themedFont(FontDesign::Default, type::kBody, QFont::Normal); }

// The chevron is drawn at the icon side of its size, wider than the size itself.
qreal chevronSide() { return Icons::sideForFontSize(kChevronSize); }
// The frame is drawn half a pixel inside the control on each side.
constexpr qreal kFrameInset = 0.5;
// What the frame, its padding and the chevron take from the control's width.
qreal chromeWidth() { return 2 * kFrameInset + 2 * kPadding + kChevronGap + chevronSide(); }
}  // namespace

// ---- the open list ----------------------------------------------------------

// The rows of the open list, painted in one piece.
class PopUpRows : public QWidget {
public:
    PopUpRows(PopUpButton& owner, PopUpList& list) : owner_(owner), list_(list) {
        setMouseTracking(true);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    int rowTop(int index) const {
        int y = kListInset;
        for (int i = 0; i < index; ++i) y += rowHeight(i);
        return y;
    }
    int rowHeight(int index) const {
        return owner_.items_[static_cast<std::size_t>(index)].heading ? kHeadingHeight : kEntryHeight;
    }
    int rowAt(int y) const {
        for (int i = 0; i < owner_.count(); ++i)
            if (y >= rowTop(i) && y < rowTop(i) + rowHeight(i)) return i;
        return -1;
    }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PopUpButton& owner_;
    PopUpList& list_;
};

class PopUpList : public QWidget {
public:
    explicit PopUpList(PopUpButton& owner)
        : QWidget(&owner, Qt::Popup | Qt::FramelessWindowHint), owner_(owner), rows_(new PopUpRows(owner, *this)) {
        setObjectName(QStringLiteral("qv.popUpList"));
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        scroll_ = new QuietScrollArea(rows_);
        layout->addWidget(scroll_);
        highlight_ = owner.current_;
        repaintOnAppearanceChange(this);
    }
    int highlighted() const { return highlight_; }
    void setHighlighted(int index) {
        highlight_ = index;
        if (index >= 0) scroll_->ensureVisible(0, rows_->rowTop(index) + rows_->rowHeight(index) / 2, 0, kEntryHeight);
        rows_->update();
    }
    void choose(int index) {
        if (index < 0 || owner_.items_[static_cast<std::size_t>(index)].heading) return;
        close();
        owner_.choose(index);
    }
    // The next entry from `from` in a direction, skipping headings.
    int step(int from, int direction) const {
        for (int i = from + direction; i >= 0 && i < owner_.count(); i += direction)
            if (!owner_.items_[static_cast<std::size_t>(i)].heading) return i;
        return from;
    }
    void place() {
        const QSize content = rows_->sizeHint();
        const int width = std::max(owner_.width(), content.width() + 2);
        const int height = std::min(kLongestList, content.height() + 2);
        QPoint at = owner_.mapToGlobal(QPoint(0, owner_.height() + 2));
        if (const QScreen* screen = owner_.screen()) {
            const QRect room = screen->availableGeometry();
            if (at.y() + height > room.bottom()) at.setY(owner_.mapToGlobal(QPoint()).y() - height - 2);
            at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width)));
        }
        setGeometry(QRect(at, QSize(width, height)));
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kListRadius, kListRadius);
        setMask(QRegion(shape.toFillPolygon().toPolygon()));
        if (highlight_ >= 0) setHighlighted(highlight_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(cardFill()));
        painter.setPen(QPen(QColor(kitBorder()), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kListRadius, kListRadius);
    }
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Up:
                setHighlighted(step(highlight_ < 0 ? owner_.count() : highlight_, -1));
                break;
            case Qt::Key_Down:
                setHighlighted(step(highlight_, 1));
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                choose(highlight_);
                break;
            case Qt::Key_Escape:
                close();
                break;
            default:
                QWidget::keyPressEvent(event);
                return;
        }
        event->accept();
    }

private:
    PopUpButton& owner_;
    PopUpRows* rows_;
    QuietScrollArea* scroll_ = nullptr;
    int highlight_ = -1;
};

QSize PopUpRows::sizeHint() const {
    const QFontMetricsF entry(entryFont());
    const TextStyle heading = SectionLabel::style(currentAppearance());
    const QFontMetricsF headingMetrics(heading.spacedFont());
    qreal widest = 0;
    for (const PopUpItem& item : owner_.items_) {
        widest = std::max(widest, item.heading ? headingMetrics.horizontalAdvance(heading.apply(item.text))
                                               : kTickColumn + entry.horizontalAdvance(item.text));
    }
    return {static_cast<int>(std::ceil(widest + 2 * kPadding + 2 * kListInset)), rowTop(owner_.count()) + kListInset};
}

void PopUpRows::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TextStyle heading = SectionLabel::style(currentAppearance());
    for (int i = 0; i < owner_.count(); ++i) {
        const PopUpItem& item = owner_.items_[static_cast<std::size_t>(i)];
        const QRectF row(kListInset, rowTop(i), width() - 2 * kListInset, rowHeight(i));
        if (item.heading) {
            painter.setFont(heading.spacedFont());
            painter.setPen(QColor(mutedInk()));
            painter.drawText(row.adjusted(kPadding, 0, -kPadding, -2), Qt::AlignLeft | Qt::AlignBottom,
                             heading.apply(item.text));
            continue;
        }
        if (i == list_.highlighted()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(accentTile()));
            painter.drawRoundedRect(row, kRowRadius, kRowRadius);
        }
        if (i == owner_.currentIndex()) {
            const qreal side = Icons::sideForFontSize(type::kCallout);
            Icons::paint(painter, QRectF(row.left() + kPadding - 4, row.center().y() - side / 2, side, side),
                         QStringLiteral("checkmark"), accent());
        }
        painter.setFont(entryFont());
        painter.setPen(QColor(titleInk()));
        painter.drawText(row.adjusted(kPadding + kTickColumn, 0, -kPadding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         item.text);
    }
}

void PopUpRows::mouseMoveEvent(QMouseEvent* event) {
    const int row = rowAt(static_cast<int>(event->position().y()));
    if (row >= 0 && !owner_.items_[static_cast<std::size_t>(row)].heading && row != list_.highlighted())
        list_.setHighlighted(row);
}

void PopUpRows::mouseReleaseEvent(QMouseEvent* event) { list_.choose(rowAt(static_cast<int>(event->position().y()))); }

// ---- the control ------------------------------------------------------------

PopUpButton::PopUpButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &PopUpButton::showPopup);
    repaintOnAppearanceChange(this);
}

PopUpButton::~PopUpButton() { hidePopup(); }

void PopUpButton::setItems(std::vector<PopUpItem> items) {
    hidePopup();
    items_ = std::move(items);
    current_ = -1;
    updateGeometry();
    update();
}

QString PopUpButton::itemText(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)].text : QString();
}

QVariant PopUpButton::itemData(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)].data : QVariant();
}

int PopUpButton::findData(const QVariant& data) const {
    for (int i = 0; i < count(); ++i)
        if (!items_[static_cast<std::size_t>(i)].heading && items_[static_cast<std::size_t>(i)].data == data) return i;
    return -1;
}

void PopUpButton::setCurrentIndex(int index) {
    current_ = index >= 0 && index < count() && !items_[static_cast<std::size_t>(index)].heading ? index : -1;
    setAccessibleDescription(itemText(current_));
    update();
}

void PopUpButton::setPlaceholder(const QString& text) {
    placeholder_ = text;
    update();
}

QWidget* PopUpButton::popup() const { return list_ && list_->isVisible() ? list_.data() : nullptr; }

void PopUpButton::showPopup() {
    if (popup() || items_.empty()) return;
    list_ = new PopUpList(*this);
    list_->place();
    list_->show();
    list_->setFocus(Qt::PopupFocusReason);
}

void PopUpButton::hidePopup() {
    if (list_) list_->close();
}

void PopUpButton::choose(int index) {
    setCurrentIndex(index);
    emit activated(index);
}

QSize PopUpButton::sizeHint() const {
    const QFontMetricsF metrics(entryFont());
    qreal widest = metrics.horizontalAdvance(placeholder_);
    for (const PopUpItem& item : items_)
        if (!item.heading) widest = std::max(widest, metrics.horizontalAdvance(item.text));
    return {static_cast<int>(std::ceil(widest + chromeWidth())), static_cast<int>(kHeight)};
}

QSize PopUpButton::minimumSizeHint() const {
    return {static_cast<int>(std::ceil(chromeWidth() + kEntryHeight)), static_cast<int>(kHeight)};
}

QRectF PopUpButton::textBox() const {
    const QRectF box = QRectF(rect()).adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset);
    const qreal right = box.right() - kPadding - chevronSide() - kChevronGap;
    return {box.left() + kPadding, box.top(), std::max<qreal>(0, right - box.left() - kPadding), box.height()};
}

void PopUpButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
            showPopup();
            event->accept();
            return;
        default:
            QAbstractButton::keyPressEvent(event);
    }
}

void PopUpButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = controlRadius(currentAppearance());
    const QRectF box = QRectF(rect()).adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset);
    painter.setOpacity(isEnabled() ? 1.0 : 0.55);
    painter.setPen(QPen(QColor(kitBorder()), 1));
    painter.setBrush(QColor(isDown() || popup() ? wellFill() : cardFill()));
    painter.drawRoundedRect(box, radius, radius);

    const qreal side = chevronSide();
    const QRectF chevron(box.right() - kPadding - side, box.center().y() - side / 2, side, side);
    Icons::paint(painter, chevron, QStringLiteral("chevron.up.chevron.down"), idleGrey());
    const bool chosen = current_ >= 0;
    painter.setFont(entryFont());
    painter.setPen(QColor(chosen ? titleInk() : mutedInk()));
    const QRectF room = textBox();
    const QString text = chosen ? itemText(current_) : placeholder_;
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, room.width()));
}

}  // namespace qv::design
