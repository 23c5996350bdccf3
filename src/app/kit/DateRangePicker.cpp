#include "app/kit/DateRangePicker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"

namespace qv::design {

namespace {
constexpr qreal kFieldHeight = 34;
constexpr qreal kFieldPadding = 10;
constexpr qreal kIconSize = 13;
constexpr int kSheetInset = 10;
constexpr int kHeaderHeight = 32;
constexpr int kWeekdayHeight = 22;
constexpr int kCellWidth = 34;
constexpr int kCellHeight = 30;
constexpr int kTimeRowHeight = 40;
constexpr qreal kSheetRadius = 10;
constexpr qreal kCellRadius = 7;
constexpr int kMinuteClickStep = 5;
constexpr int kTimeNumberWidth = 28;
constexpr int kTimeArrowWidth = 20;

QFont fieldFont() { return themedFont(FontDesign::Default, type::kFootnote, QFont::Normal); }
QFont dayFont(bool bold) {
    return themedFont(FontDesign::Default, type::kFootnote, bold ? QFont::DemiBold : QFont::Normal);
}
QFont weekdayFont() { return themedFont(FontDesign::Default, type::kCaption, QFont::Medium); }
QFont titleFont() { return themedFont(FontDesign::Default, type::kBody, QFont::DemiBold); }

}  // namespace

// ---- the month sheet ----------------------------------------------------------

class MonthSheet : public QWidget {
public:
    enum class Part { Days, Hour, Minute };

    explicit MonthSheet(DateField& owner) : QWidget(&owner, Qt::Popup | Qt::FramelessWindowHint), owner_(owner) {
        setObjectName(QStringLiteral("qv.monthSheet"));
        setAttribute(Qt::WA_DeleteOnClose);
        setMouseTracking(true);
        const QDate shown = owner.value().isValid() ? owner.value().date() : QDate::currentDate();
        highlight_ = shown;
        repaintOnAppearanceChange(this);
    }

    QDate highlighted() const { return highlight_; }
    Part part() const { return part_; }

    QSize sizeHint() const override {
        const int height = kSheetInset + kHeaderHeight + kWeekdayHeight + 6 * kCellHeight +
                           (owner_.showsTime() ? kTimeRowHeight : 0) + kSheetInset;
        return {2 * kSheetInset + 7 * kCellWidth, height};
    }

    void place() {
        const QSize size = sizeHint();
        QPoint at = owner_.mapToGlobal(QPoint(0, owner_.height() + 4));
        if (const QScreen* screen = owner_.screen()) {
            const QRect room = screen->availableGeometry();
            if (at.y() + size.height() > room.bottom()) at.setY(owner_.mapToGlobal(QPoint()).y() - size.height() - 4);
            at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
        }
        setGeometry(QRect(at, size));
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kSheetRadius, kSheetRadius);
        setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }

protected:
    // ╭ inset ─────────────────────────────╮
    // │ ‹ prev     Month yyyy      next › │  header
    // │ Mo Tu We Th Fr Sa Su              │  weekdays
    // │ 6 rows × 7 cells                  │  days
    // │ Time        ‹ hh › : ‹ mm ›       │  time row (optional)
    // ╰────────────────────────────────────╯
    QRectF headerRect() const { return {qreal(kSheetInset), qreal(kSheetInset), 7.0 * kCellWidth, kHeaderHeight}; }
    QRectF previousRect() const { return {headerRect().left(), headerRect().top(), kCellWidth, kHeaderHeight}; }
    QRectF nextRect() const {
        return {headerRect().right() - kCellWidth, headerRect().top(), kCellWidth, kHeaderHeight};
    }
    QRectF cellRect(int index) const {
        const int top = kSheetInset + kHeaderHeight + kWeekdayHeight;
        return {qreal(kSheetInset + (index % 7) * kCellWidth), qreal(top + (index / 7) * kCellHeight), kCellWidth,
                kCellHeight};
    }
    QRectF timeRow() const {
        const qreal top = cellRect(41).bottom();
        return {qreal(kSheetInset), top, 7.0 * kCellWidth, kTimeRowHeight};
    }
    // ‹ hh › : ‹ mm ›, right-aligned in the time row.
    QRectF timeNumber(Part which) const {
        const QRectF row = timeRow();
        const qreal minuteLeft = row.right() - kTimeArrowWidth - kTimeNumberWidth;
        const qreal hourLeft = minuteLeft - kTimeArrowWidth - 12 - kTimeArrowWidth - kTimeNumberWidth;
        const qreal left = which == Part::Hour ? hourLeft : minuteLeft;
        return {left, row.center().y() - 13, qreal(kTimeNumberWidth), 26};
    }
    QRectF timeArrow(Part which, int direction) const {
        const QRectF number = timeNumber(which);
        return direction < 0 ? QRectF(number.left() - kTimeArrowWidth, number.top(), kTimeArrowWidth, number.height())
                             : QRectF(number.right(), number.top(), kTimeArrowWidth, number.height());
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintFrame(painter);
        paintHeader(painter);
        paintWeekdays(painter);
        paintDays(painter);
        if (owner_.showsTime()) paintTime(painter);
    }

    void paintFrame(QPainter& painter) {
        painter.fillRect(rect(), QColor(cardFill()));
        painter.setPen(QPen(QColor(kitBorder()), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSheetRadius, kSheetRadius);
    }

    void paintHeader(QPainter& painter) {
        const qreal side = Icons::sideForFontSize(kIconSize);
        const auto arrow = [&](const QRectF& box, const QString& symbol) {
            Icons::paint(painter, QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side), symbol,
                         accent());
        };
        arrow(previousRect(), QStringLiteral("chevron.left"));
        arrow(nextRect(), QStringLiteral("chevron.right"));
        painter.setFont(titleFont());
        painter.setPen(QColor(titleInk()));
        painter.drawText(headerRect(), Qt::AlignCenter,
                         dates::monthTitle(QDate(highlight_.year(), highlight_.month(), 1)));
    }

    void paintWeekdays(QPainter& painter) {
        painter.setFont(weekdayFont());
        painter.setPen(QColor(mutedInk()));
        const auto names = dates::weekdayInitials();
        for (int i = 0; i < 7; ++i) {
            const QRectF box(kSheetInset + i * kCellWidth, kSheetInset + kHeaderHeight, kCellWidth, kWeekdayHeight);
            painter.drawText(box, Qt::AlignCenter, names[std::size_t(i)]);
        }
    }

    void paintDays(QPainter& painter) {
        const auto days = dates::monthSheet(highlight_.year(), highlight_.month());
        const QDate chosen = owner_.value().date();
        const QDate today = QDate::currentDate();
        for (int i = 0; i < dates::kSheetDays; ++i) {
            const QDate day = days[std::size_t(i)];
            const QRectF cell = cellRect(i).adjusted(2, 1, -2, -1);
            const bool pickable = dates::dayPickable(day, owner_.bounds());
            const bool inMonth = day.month() == highlight_.month();
            if (day == chosen) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(accent()));
                painter.drawRoundedRect(cell, kCellRadius, kCellRadius);
            } else if (day == highlight_ || i == hovered_) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(day == highlight_ && part_ == Part::Days ? accentTile() : wellFill()));
                painter.drawRoundedRect(cell, kCellRadius, kCellRadius);
            }
            if (day == highlight_ && part_ == Part::Days) {
                painter.setPen(QPen(QColor(accent()), 1.5));
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(cell.adjusted(0.75, 0.75, -0.75, -0.75), kCellRadius, kCellRadius);
            }
            QColor ink = day == chosen ? QColor(onAccentInk()) : QColor(inMonth ? titleInk() : mutedInk());
            if (!pickable) ink = QColor(titleInk(0.22));
            painter.setFont(dayFont(day == today));
            painter.setPen(ink);
            painter.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
            if (day == today && day != chosen) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(accent()));
                painter.drawEllipse(QPointF(cell.center().x(), cell.bottom() - 3), 1.5, 1.5);
            }
        }
    }

    void paintTime(QPainter& painter) {
        const QRectF row = timeRow();
        painter.setPen(QPen(QColor(divider()), 1));
        painter.drawLine(QPointF(row.left(), row.top() + 4.5), QPointF(row.right(), row.top() + 4.5));
        painter.setFont(fieldFont());
        painter.setPen(QColor(subtitleInk()));
        painter.drawText(row.adjusted(4, 4, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QObject::tr("Time"));
        const QTime time = owner_.value().time();
        const qreal side = Icons::sideForFontSize(kIconSize - 2);
        for (Part which : {Part::Hour, Part::Minute}) {
            const QRectF number = timeNumber(which).translated(0, 2);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(part_ == which ? accentTile() : wellFill()));
            painter.drawRoundedRect(number, 6, 6);
            if (part_ == which) {
                painter.setPen(QPen(QColor(accent()), 1.5));
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(number.adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
            }
            painter.setFont(dayFont(true));
            painter.setPen(QColor(titleInk()));
            const int figure = which == Part::Hour ? time.hour() : time.minute();
            painter.drawText(number, Qt::AlignCenter, QStringLiteral("%1").arg(figure, 2, 10, QLatin1Char('0')));
            for (int direction : {-1, 1}) {
                const QRectF box = timeArrow(which, direction).translated(0, 2);
                Icons::paint(painter, QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side),
                             direction < 0 ? QStringLiteral("chevron.left") : QStringLiteral("chevron.right"),
                             idleGrey());
            }
        }
        painter.setFont(dayFont(true));
        painter.setPen(QColor(titleInk()));
        const QRectF hour = timeNumber(Part::Hour).translated(0, 2);
        const QRectF colon(timeArrow(Part::Hour, 1).right(), hour.top(), 12, hour.height());
        painter.drawText(colon, Qt::AlignCenter, QStringLiteral(":"));
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        int over = -1;
        for (int i = 0; i < dates::kSheetDays; ++i)
            if (cellRect(i).contains(event->position())) over = i;
        if (over != hovered_) {
            hovered_ = over;
            update();
        }
    }

    void leaveEvent(QEvent*) override {
        hovered_ = -1;
        update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        const QPointF at = event->position();
        if (previousRect().contains(at)) return showMonth(dates::Move::PreviousMonth);
        if (nextRect().contains(at)) return showMonth(dates::Move::NextMonth);
        const auto days = dates::monthSheet(highlight_.year(), highlight_.month());
        for (int i = 0; i < dates::kSheetDays; ++i)
            if (cellRect(i).contains(at)) return pick(days[std::size_t(i)]);
        if (!owner_.showsTime()) return;
        for (Part which : {Part::Hour, Part::Minute}) {
            for (int direction : {-1, 1})
                if (timeArrow(which, direction).adjusted(0, -2, 0, 4).contains(at))
                    return stepTime(which, direction * (which == Part::Minute ? kMinuteClickStep : 1));
            if (timeNumber(which).adjusted(0, -2, 0, 4).contains(at)) {
                part_ = which;
                update();
            }
        }
    }

    void wheelEvent(QWheelEvent* event) override {
        const int direction = event->angleDelta().y() > 0 ? 1 : -1;
        const QPointF at = event->position();
        if (owner_.showsTime() && timeRow().contains(at)) {
            stepTime(at.x() < timeNumber(Part::Minute).left() - kTimeArrowWidth ? Part::Hour : Part::Minute, direction);
        } else {
            showMonth(direction > 0 ? dates::Move::PreviousMonth : dates::Move::NextMonth);
        }
        event->accept();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (handleKey(event->key(), event->modifiers())) {
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
    }

    bool focusNextPrevChild(bool) override { return false; }  // Tab walks the sheet's own parts

private:
    bool handleKey(int key, Qt::KeyboardModifiers modifiers) {
        switch (key) {
            case Qt::Key_Escape:
                close();
                return true;
            case Qt::Key_Tab:
                cyclePart(1);
                return true;
            case Qt::Key_Backtab:
                cyclePart(-1);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (part_ == Part::Days)
                    pick(highlight_);
                else
                    close();
                return true;
            case Qt::Key_Space:
                if (part_ == Part::Days) pick(highlight_);
                return true;
            default:
                break;
        }
        if (part_ != Part::Days) {
            const int step = key == Qt::Key_Up ? 1 : key == Qt::Key_Down ? -1 : 0;
            if (step == 0) return false;
            stepTime(part_, step * (modifiers & Qt::ShiftModifier ? 10 : 1));
            return true;
        }
        switch (key) {
            case Qt::Key_Left:
                return move(dates::Move::PreviousDay);
            case Qt::Key_Right:
                return move(dates::Move::NextDay);
            case Qt::Key_Up:
                return move(dates::Move::PreviousWeek);
            case Qt::Key_Down:
                return move(dates::Move::NextWeek);
            case Qt::Key_PageUp:
                return move(dates::Move::PreviousMonth);
            case Qt::Key_PageDown:
                return move(dates::Move::NextMonth);
            case Qt::Key_Home:
                return move(dates::Move::StartOfWeek);
            case Qt::Key_End:
                return move(dates::Move::EndOfWeek);
            default:
                return false;
        }
    }

    bool move(dates::Move how) {
        highlight_ = dates::moved(highlight_, how);
        update();
        return true;
    }

    void showMonth(dates::Move how) {
        highlight_ = dates::moved(highlight_, how);
        update();
    }

    void cyclePart(int direction) {
        if (!owner_.showsTime()) return;
        const int parts = 3;
        part_ = Part((int(part_) + direction + parts) % parts);
        update();
    }

    void pick(QDate day) {
        if (!dates::dayPickable(day, owner_.bounds())) return;
        close();
        owner_.write(dates::onDay(owner_.value(), day, owner_.bounds()));
    }

    void stepTime(Part which, int amount) {
        part_ = which;
        const QDateTime value = which == Part::Hour ? dates::withHourStep(owner_.value(), amount, owner_.bounds())
                                                    : dates::withMinuteStep(owner_.value(), amount, owner_.bounds());
        owner_.write(value);
        update();
    }

    DateField& owner_;
    QDate highlight_;
    Part part_ = Part::Days;
    int hovered_ = -1;
};

// ---- one field ----------------------------------------------------------------

DateField::DateField(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &DateField::showSheet);
    repaintOnAppearanceChange(this);
}

DateField::~DateField() { hideSheet(); }

void DateField::setValue(const QDateTime& value) {
    value_ = dates::clamped(value, bounds_);
    setAccessibleDescription(dates::fieldText(value_, showsTime_));
    update();
}

void DateField::setBounds(const dates::Bounds& bounds) {
    bounds_ = bounds;
    setValue(value_);
}

void DateField::setShowsTime(bool shows) {
    showsTime_ = shows;
    updateGeometry();
    setValue(value_);
}

QWidget* DateField::sheet() const { return sheet_ && sheet_->isVisible() ? sheet_.data() : nullptr; }

void DateField::showSheet() {
    if (sheet()) return;
    sheet_ = new MonthSheet(*this);
    sheet_->place();
    sheet_->show();
    sheet_->setFocus(Qt::PopupFocusReason);
    update();
}

void DateField::hideSheet() {
    if (sheet_) sheet_->close();
}

void DateField::write(const QDateTime& value) {
    const QDateTime held = dates::clamped(value, bounds_);
    if (held == value_) return;
    setValue(held);
    emit valueWritten(value_);
}

QSize DateField::sizeHint() const {
    const QFontMetricsF metrics(fieldFont());
    const qreal text =
        metrics.horizontalAdvance(dates::fieldText(QDateTime(QDate(2026, 9, 28), QTime(23, 59)), showsTime_));
    const qreal side = Icons::sideForFontSize(kIconSize);
    return {int(std::ceil(2 * kFieldPadding + side + spacing::kSmall + text)), int(kFieldHeight)};
}

QSize DateField::minimumSizeHint() const { return sizeHint(); }

void DateField::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            showSheet();
            event->accept();
            return;
        default:
            QAbstractButton::keyPressEvent(event);
    }
}

void DateField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = controlRadius(currentAppearance());
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setOpacity(isEnabled() ? 1.0 : 0.55);
    painter.setPen(QPen(QColor(sheet() ? accent() : kitBorder()), 1));
    painter.setBrush(QColor(isDown() || sheet() ? wellFill() : cardFill()));
    painter.drawRoundedRect(box, radius, radius);

    const qreal side = Icons::sideForFontSize(kIconSize);
    const QRectF icon(box.left() + kFieldPadding, box.center().y() - side / 2, side, side);
    Icons::paint(painter, icon, QStringLiteral("calendar"), accent());
    painter.setFont(fieldFont());
    painter.setPen(QColor(titleInk()));
    const QRectF text(icon.right() + spacing::kSmall, box.top(), box.right() - kFieldPadding - icon.right(),
                      box.height());
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(painter.font()).elidedText(dates::fieldText(value_, showsTime_), Qt::ElideRight, text.width()));
}

// ---- the pair -----------------------------------------------------------------

DateRangePicker::DateRangePicker(QWidget* parent)
    : QWidget(parent), fromField_(new DateField(this)), toField_(new DateField(this)) {
    fromField_->setObjectName(QStringLiteral("qv.dateRange.from"));
    toField_->setObjectName(QStringLiteral("qv.dateRange.to"));
    fromField_->setAccessibleName(tr("From"));
    toField_->setAccessibleName(tr("To"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing::kSmall);
    const auto caption = [this](const QString& text) {
        auto* label = new StyledLabel(
            text, [] { return TextStyle{themedFont(FontDesign::Default, type::kFootnote, QFont::Normal)}; },
            [] { return idleGrey(); }, this);
        label->setTextFormat(Qt::PlainText);
        return label;
    };
    row->addWidget(caption(tr("From")));
    row->addWidget(fromField_);
    row->addSpacing(spacing::kSmall);
    row->addWidget(caption(tr("To")));
    row->addWidget(toField_);
    row->addStretch(1);

    connect(fromField_, &QAbstractButton::pressed, this, &DateRangePicker::catchUpWithNow);
    connect(toField_, &QAbstractButton::pressed, this, &DateRangePicker::catchUpWithNow);
    connect(fromField_, &DateField::valueWritten, this, [this](const QDateTime& from) {
        apply(dates::withFrom(range_, from));
        emit rangeWritten(range_.from, range_.to);
    });
    connect(toField_, &DateField::valueWritten, this, [this](const QDateTime& to) {
        apply(dates::withTo(range_, to, latest_));
        emit rangeWritten(range_.from, range_.to);
    });
}

void DateRangePicker::setRange(const QDateTime& from, const QDateTime& to) {
    apply(dates::normalised({from, to}, latest_));
}

void DateRangePicker::setLatest(const QDateTime& latest) {
    latest_ = latest;
    apply(dates::normalised(range_, latest_));
}

void DateRangePicker::setLatestFollowsNow(bool follows) {
    latestFollowsNow_ = follows;
    catchUpWithNow();
}

void DateRangePicker::catchUpWithNow() {
    if (latestFollowsNow_) setLatest(QDateTime::currentDateTime());
}

void DateRangePicker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    catchUpWithNow();
}

void DateRangePicker::setShowsTime(bool shows) {
    fromField_->setShowsTime(shows);
    toField_->setShowsTime(shows);
}

void DateRangePicker::apply(const dates::Range& range) {
    range_ = range;
    // Open bounds first, so that neither end is clamped against the other's old value.
    fromField_->setBounds({});
    toField_->setBounds({});
    fromField_->setValue(range_.from);
    toField_->setValue(range_.to);
    fromField_->setBounds(dates::fromBounds(range_));
    toField_->setBounds(dates::toBounds(range_, latest_));
}

}  // namespace qv::design
