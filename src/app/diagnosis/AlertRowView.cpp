#include "app/diagnosis/AlertRowView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/diagnosis/DiagRowList.h"
#include "app/diagnosis/DiagText.h"
#include "app/kit/Badges.h"
#include "app/kit/Tones.h"
#include "app/shared/AIAnalyzeButton.h"
#include "core/fields/RawJson.h"

namespace qv::app::pages {
namespace {

constexpr int kRowPadY = 7;
constexpr int kPanelPad = 8;
constexpr int kPanelBottom = 12;
constexpr int kDataPad = 10;

// The raw event data: monospaced, selectable, on its own rounded fill.
class DataBox : public QWidget {
public:
    DataBox(const QString& json, QWidget* parent) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(kDataPad, kPanelPad, kDataPad, kPanelPad);
        auto* label = new design::StyledLabel(
            json,
            [] {
                return design::TextStyle{
                    design::themedFont(design::FontDesign::Monospaced, design::type::kCaption, QFont::Normal)};
            },
            [] { return design::subtitleInk(); }, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
        design::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(design::cardFill()));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
};

}  // namespace

AlertRowView::AlertRowView(Content content, std::function<void()> toggle, QWidget* parent)
    : QWidget(parent), content_(std::move(content)), toggle_(std::move(toggle)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const auto& alert = content_.alert;
    setAccessibleName(QString::fromStdString(alert.name.value_or("")));
    setAccessibleDescription(content_.open ? QStringLiteral("open") : QStringLiteral("closed"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    head_ = new QWidget(this);
    head_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* headColumn = new QVBoxLayout(head_);
    headColumn->setContentsMargins(0, kRowPadY, 0, kRowPadY);
    headColumn->setSpacing(5);
    auto* headline = new QHBoxLayout;
    headline->setSpacing(10);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = diagLabel(
        QString::fromStdString(alert.name.value_or("")), design::type::kBody, QFont::DemiBold,
        [] { return design::titleInk(); }, head_);
    title->setWordWrap(true);
    titles->addWidget(title);
    if (!content_.snippet.empty()) {
        auto* snippet = diagLabel(
            QString::fromStdString(content_.snippet), design::type::kCallout, QFont::Normal,
            [] { return design::idleGrey(); }, head_);
        snippet->setWordWrap(true);
        titles->addWidget(snippet);
    }
    headline->addLayout(titles, 1);
    if (alert.severity)
        headline->addWidget(new design::QVBadge(QString::fromStdString(*alert.severity),
                                                design::toneForSeverity(*alert.severity), false, head_),
                            0, Qt::AlignTop);
    headColumn->addLayout(headline);
    headColumn->addWidget(diagLabel(
        QString::fromStdString(content_.ago), design::type::kCaption, QFont::Normal, [] { return design::mutedInk(); },
        head_));
    if (content_.analyze) {
        // Beside the head, so that pressing it never toggles the row.
        auto* headRow = new QHBoxLayout;
        headRow->setSpacing(10);
        headRow->addWidget(head_, 1);
        headRow->addWidget(new AIAnalyzeButton(true, content_.analyze, this), 0, Qt::AlignBottom);
        column->addLayout(headRow);
    } else {
        column->addWidget(head_);
    }

    if (!content_.open) return;
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("qv.diagnosis.alertPanel"));
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(kPanelPad, kPanelPad, kPanelPad, kPanelBottom);
    panelColumn->setSpacing(6);
    auto* list = new DiagRowList(panel);
    DiagRows rows;
    for (const auto& [label, value] : content_.details) rows.push_back({label, value, std::nullopt, std::nullopt});
    list->setRows(rows);
    panelColumn->addWidget(list);
    if (alert.data)
        panelColumn->addWidget(new DataBox(QString::fromStdString(fields::prettyJsonText(alert.data, true)), panel));
    column->addWidget(panel);
    column->addSpacing(6);
    design::repaintOnAppearanceChange(this);
}

void AlertRowView::press() {
    if (toggle_) toggle_();
}

void AlertRowView::mouseReleaseEvent(QMouseEvent* event) {
    // Only the row's own lines toggle it: the open panel's texts stay selectable.
    if (event->button() == Qt::LeftButton && head_->geometry().contains(event->position().toPoint())) press();
}

void AlertRowView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return press();
    QWidget::keyPressEvent(event);
}

void AlertRowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!content_.first) painter.fillRect(QRectF(0, 0, width(), 1), QColor(design::divider()));
    if (!content_.open) return;
    // The panel: square on top, rounded below, on the well's fill.
    const QRectF panel(0, head_->geometry().bottom() + 1, width(), height() - head_->geometry().bottom() - 1 - 6);
    QPainterPath shape;
    shape.addRoundedRect(panel, 7, 7);
    shape.addRect(panel.adjusted(0, 0, 0, -panel.height() / 2));
    painter.setPen(Qt::NoPen);
    QColor fill = design::wellFill();
    fill.setAlphaF(0.7f);
    painter.setBrush(fill);
    painter.drawPath(shape.simplified());
}

}  // namespace qv::app::pages
