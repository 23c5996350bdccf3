#include "app/graphs/GraphFieldPicker.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/ClearLayout.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/TypeRoles.h"
#include "app/graphs/GraphsLook.h"
#include "app/kit/PushButton.h"
#include "app/kit/Tones.h"
#include "core/fields/GraphChoices.h"

namespace qv::app::pages {
namespace {

constexpr QSize kMinimumSize{380, 460};
constexpr int kPadding = 16;
constexpr int kRowHeight = 32;
constexpr int kGraphFieldPickerDot = 8;
constexpr int kCheck = 14;

class PickerRowButton : public QAbstractButton {
public:
    PickerRowButton(const PickerRow& row, QWidget* parent) : QAbstractButton(parent), row_(row) {
        setText(row.label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kRowHeight);
        setAccessibleName(row.label + (row.chosen ? QStringLiteral(", charted") : QString()));
    }
    QSize sizeHint() const override { return {240, kRowHeight}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(design::pressedFill().resolved());
            painter.drawRoundedRect(QRectF(rect()), 6, 6);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::seriesColor(QString::fromStdString(row_.field)).resolved());
        painter.drawEllipse(
            QRectF(6, (height() - kGraphFieldPickerDot) / 2.0, kGraphFieldPickerDot, kGraphFieldPickerDot));
        painter.setPen(design::titleInk().resolved());
        painter.setFont(design::themedFont(design::FontDesign::Default, design::type::kBody, QFont::Normal));
        painter.drawText(QRect(6 + kGraphFieldPickerDot + 8, 0, width() - 40 - kGraphFieldPickerDot, height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text());
        if (row_.chosen) {
            const QIcon check = design::Icons::icon(QStringLiteral("checkmark"), design::accent());
            check.paint(&painter, QRect(width() - kCheck - 8, (height() - kCheck) / 2, kCheck, kCheck));
        }
    }

private:
    PickerRow row_;
};

}  // namespace

GraphFieldPicker::GraphFieldPicker(std::function<void(const std::string&)> toggle, QWidget* parent)
    : design::SheetSurface(parent), toggle_(std::move(toggle)) {
    setObjectName(QStringLiteral("qv.graphs.picker"));
    setMinimumSize(kMinimumSize);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, kPadding, 0, 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(kPadding, 0, kPadding, 0);
    header->addWidget(graphLabel(
                          QStringLiteral("Fields (max %1)").arg(fields::kMaxGraphFields), design::type::kHeadline,
                          QFont::DemiBold, [] { return design::titleInk(); }, this),
                      1);
    auto* done = new design::QVBtn(
        QStringLiteral("Done"), design::QVBtnKind::primary, [this] { emit doneRequested(); }, this);
    done->setSmall(true);
    header->addWidget(done);
    outer->addLayout(header);
    auto* body = new QWidget;
    list_ = new QVBoxLayout(body);
    list_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    list_->setSpacing(0);
    outer->addWidget(new design::QuietScrollArea(body, this), 1);
}

void GraphFieldPicker::setRows(const std::vector<PickerRow>& rows) {
    rows_ = rows;
    // A row's own click adds or removes its field, and the rows follow.
    design::clearLayoutLater(list_);
    if (rows_.empty())
        list_->addWidget(graphLabel(
            QStringLiteral("The car has reported no numeric fields yet."), design::type::kFootnote, QFont::Normal,
            [] { return design::idleGrey(); }, this));
    for (const auto& row : rows_) {
        auto* button = new PickerRowButton(row, this);
        const std::string field = row.field;
        connect(button, &QAbstractButton::clicked, this, [this, field] { click(field); });
        list_->addWidget(button);
    }
    list_->addStretch(1);
}

void GraphFieldPicker::click(const std::string& field) {
    if (toggle_) toggle_(field);
}

QSize GraphFieldPicker::sizeHint() const { return kMinimumSize.expandedTo(QWidget::sizeHint()); }

}  // namespace qv::app::pages
