#include "app/alerts/EventDetailSheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "app/alerts/AlertsLook.h"
#include "app/alerts/EventTexts.h"
#include "app/design/CardStyle.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/CardTitle.h"
#include "app/kit/PushButton.h"

namespace qv::app::pages {
namespace {

constexpr int kPadding = 16;
constexpr int kRowSpacing = design::spacing::kMedium;
constexpr qreal kDataRadius = 10;
constexpr int kDataPadding = 10;
constexpr qreal kDataSize = design::type::kCaption;
constexpr int kDataSlack = 4;   // the text layout's own leading
constexpr int kWheelStep = 40;  // of a wheel's notch (120), per line of scrolling

// The JSON box: the chip fill at half strength behind selectable text.
class DataBox : public QPlainTextEdit {
public:
    explicit DataBox(const QString& text, QWidget* parent) : QPlainTextEdit(parent) {
        setPlainText(text);
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setLineWrapMode(QPlainTextEdit::NoWrap);  // long lines scroll sideways
        setFrameShape(QFrame::NoFrame);
        setViewportMargins(kDataPadding, kDataPadding, kDataPadding, kDataPadding);
        viewport()->setAutoFillBackground(false);
        setStyleSheet(QStringLiteral("background: transparent;"));
        lines_ = text.split(QLatin1Char('\n'));
        design::restyleOnAppearanceChange(this, [this] {
            setFont(design::themedFont(design::FontDesign::Monospaced, kDataSize, QFont::Normal));
            QPalette colours = palette();
            colours.setColor(QPalette::Text, design::subtitleInk().resolved());
            setPalette(colours);
            fitHeight();
        });
        // Every line shows; only long lines scroll, sideways, with their bar
        // under the box while some line is wider than it.
        document()->setDocumentMargin(0);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    // Whether some line is wider than the box shows.
    bool overflows() const {
        const QFontMetrics metrics(font());
        int widest = 0;
        for (const QString& line : lines_) widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest > width() - 2 * kDataPadding;
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        fitHeight();
    }
    // A wheel that only turns up and down scrolls the long lines sideways
    // while the pointer is over them and Shift is held, as elsewhere.
    void wheelEvent(QWheelEvent* event) override {
        QScrollBar* bar = horizontalScrollBar();
        if ((event->modifiers() & Qt::ShiftModifier) && event->angleDelta().x() == 0 && bar->maximum() > 0) {
            bar->setValue(bar->value() - event->angleDelta().y() / kWheelStep * bar->singleStep());
            event->accept();
            return;
        }
        QPlainTextEdit::wheelEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(viewport());
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(design::wellFill().resolved());
            painter.setOpacity(0.5);
            painter.drawRoundedRect(QRectF(viewport()->rect()), kDataRadius, kDataRadius);
        }
        QPlainTextEdit::paintEvent(event);
    }

private:
    void fitHeight() {
        const int bar = overflows() ? horizontalScrollBar()->sizeHint().height() : 0;
        setFixedHeight(QFontMetrics(font()).lineSpacing() * int(lines_.size()) + 2 * kDataPadding + kDataSlack + bar);
    }

    QStringList lines_;
};

}  // namespace

EventDetailSheet::EventDetailSheet(const FeedEvent& event, const std::vector<Vehicle>& cars, QWidget* parent)
    : design::SheetSurface(parent), event_(event), title_(QString::fromStdString(eventTitle(event))) {
    setObjectName(QStringLiteral("qv.alerts.detail"));
    setMinimumSize(kMinimumSize);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, kPadding, 0, 0);
    outer->setSpacing(design::spacing::kSmall);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(kPadding, 0, kPadding, 0);
    auto* title = alertLabel(
        title_, design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); }, this);
    title->setWordWrap(true);
    header->addWidget(title, 1);
    auto* done = new design::QVBtn(
        QStringLiteral("Done"), design::QVBtnKind::primary, [this] { emit doneRequested(); }, this);
    done->setSmall(true);
    header->addWidget(done, 0, Qt::AlignTop);
    outer->addLayout(header);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kRowSpacing);
    for (const auto& [label, value] : detailRows(event, cars)) {
        auto* row = new QHBoxLayout;
        row->addWidget(alertLabel(
            QString::fromStdString(label), design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); },
            content));
        row->addStretch(1);
        row->addWidget(alertLabel(
            QString::fromStdString(value), design::type::kCaption, QFont::DemiBold, [] { return design::titleInk(); },
            content));
        column->addLayout(row);
        rowLabels_ << QString::fromStdString(label);
    }
    if (event.detail && !event.detail->empty()) {
        auto* detail = alertLabel(
            QString::fromStdString(*event.detail), design::type::kFootnote, QFont::Normal,
            [] { return design::subtitleInk(); }, content);
        detail->setWordWrap(true);
        detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(detail);
    }
    // The server's raw data is there for whoever wants it, closed at first.
    if (event.data) {
        auto* raw = new QWidget(content);
        auto* rawColumn = new QVBoxLayout(raw);
        rawColumn->setContentsMargins(0, 0, 0, 0);
        rawColumn->setSpacing(kRowSpacing);
        rawColumn->addWidget(new design::QVCardTitle(QStringLiteral("Raw event data"), std::nullopt, raw));
        dataBox_ = new DataBox(QString::fromStdString(prettyJson(event.data)), raw);
        rawColumn->addWidget(dataBox_);
        details_ = alertDisclosure(QStringLiteral("Details"), design::type::kFootnote, raw, content);
        details_->setObjectName(QStringLiteral("qv.alerts.detail.details"));
        column->addWidget(details_, 0, Qt::AlignLeft);
        column->addWidget(raw);
    }
    column->addStretch(1);
    outer->addWidget(new design::QuietScrollArea(content, this), 1);
}

QSize EventDetailSheet::sizeHint() const { return kMinimumSize.expandedTo(QWidget::sizeHint()); }

EventDetailSheet* EventDetailSheet::open(QWidget* page, const FeedEvent& event, const std::vector<Vehicle>& cars) {
    auto* sheet = new EventDetailSheet(event, cars);
    design::presentSheet(page, sheet, &EventDetailSheet::doneRequested);
    return sheet;
}

}  // namespace qv::app::pages
