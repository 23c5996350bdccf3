#include "app/alerts/EventRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/alerts/AlertsLook.h"
#include "app/alerts/EventTexts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/FlowLayout.h"

namespace qv::app::pages {
namespace {

constexpr int kVerticalPadding = 9;
constexpr int kColumnSpacing = 10;
constexpr int kLineSpacing = 5;
constexpr int kDot = 7;
constexpr int kDotTop = 6;
constexpr int kChevronTop = 4;
constexpr int kDetailLines = 3;

// The severity dot, drawn at the top of its column.
class SeverityDot : public QWidget {
public:
    SeverityDot(SeverityTone tone, QWidget* parent) : QWidget(parent), tone_(tone) {
        setFixedSize(kDot, kDot + kDotTop);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(severityDotColor(tone_).resolved());
        painter.drawEllipse(QRectF(0, kDotTop, kDot, kDot));
    }

private:
    SeverityTone tone_;
};

}  // namespace

EventRow::EventRow(const FeedEvent& event, const std::vector<Vehicle>& cars, QWidget* parent)
    : QAbstractButton(parent), event_(event) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // A button's fixed height would be its height at its own narrow width,
    // which the timeline's least height then adds up row by row: the row
    // takes the height its width asks for instead.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, kVerticalPadding, 0, kVerticalPadding);
    row->setSpacing(kColumnSpacing);
    const auto tone = severityTone(event.severity);
    row->addWidget(new SeverityDot(tone, this), 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(kLineSpacing);
    auto* head = new design::FlowLayout(nullptr, design::FlowSpec{7, 5, design::FlowAlignment::Top});
    const auto title = QString::fromStdString(eventTitle(event));
    // An alert's name is the system's own word, set like code; other events read as a title.
    const bool alert = event.kind == "alert";
    auto* titleLabel = alertLabel(
        title, alert ? design::type::kCodeName : design::type::kRowTitle, alert ? QFont::Medium : QFont::DemiBold,
        [] { return design::titleInk(); }, this, alert ? design::FontDesign::Monospaced : design::FontDesign::Default);
    head->addWidget(titleLabel);
    texts_ << title;
    const auto chip = [&](const std::string& text, std::function<design::Color()> color) {
        head->addWidget(new EventChip(QString::fromStdString(text), std::move(color), this));
        texts_ << QString::fromStdString(text);
    };
    if (event.kind && !event.kind->empty()) chip(eventKindText(*event.kind), [] { return design::idleGrey(); });
    if (const auto car = eventCarLabel(event, cars)) chip(*car, [] { return design::idleGrey(); });
    if (event.severity && !event.severity->empty())
        chip(eventSeverityText(*event.severity), [tone] { return severityTextColor(tone); });
    column->addLayout(head);
    if (const auto when = timelineWhen(event)) {
        column->addWidget(alertLabel(
            QString::fromStdString(*when), design::type::kSmallCaption, QFont::Normal,
            [] { return design::mutedInk(); }, this));
        texts_ << QString::fromStdString(*when);
    }
    if (event.detail && !event.detail->empty()) {
        auto* detail = alertLabel(
            QString::fromStdString(*event.detail), design::type::kCaption, QFont::Normal,
            [] { return design::idleGrey(); }, this);
        detail->setWordWrap(true);
        detail->setMaximumHeight(QFontMetrics(detail->font()).lineSpacing() * kDetailLines);
        column->addWidget(detail);
        texts_ << QString::fromStdString(*event.detail);
    }
    row->addLayout(column, 1);
    auto* chevron = new design::SymbolView(
        QStringLiteral("chevron.right"), design::type::kSmallCaption,
        [] { return QColor(design::mutedInk().resolved()); }, this);
    chevron->setContentsMargins(0, kChevronTop, 0, 0);
    row->addWidget(chevron, 0, Qt::AlignTop);
    setAccessibleName(texts_.join(QStringLiteral(", ")));
}

QStringList EventRow::shownTexts() const { return texts_; }

void EventRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (isDown() || hovering_) painter.fillRect(rect(), design::pressedFill().resolved());
    painter.fillRect(QRect(0, 0, width(), 1), design::divider().resolved());
}

void EventRow::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void EventRow::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace qv::app::pages
