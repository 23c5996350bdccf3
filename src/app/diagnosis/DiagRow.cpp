#include "app/diagnosis/DiagRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/design/Appearance.h"
#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/diagnosis/DiagText.h"
#include "app/kit/Badges.h"

namespace qv::app::pages {
namespace {

constexpr int kDiagnosisViewsRowPadY = 7;
constexpr int kRowSpacing = 10;

QString valueText(const DiagRowSpec& spec) { return QString::fromStdString(spec.value.value_or("\u2014")); }

}  // namespace

// label ········ value  [verdict]      or, when that line does not fit:
//                 note                   label ········ value
//                                                       note
//                                                  [verdict]
DiagRow::DiagRow(const DiagRowSpec& spec, bool first, QWidget* parent) : QWidget(parent), spec_(spec), first_(first) {
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, kDiagnosisViewsRowPadY, 0, kDiagnosisViewsRowPadY);
    row_->setSpacing(kRowSpacing);
    label_ = diagCapsLabel(
        QString::fromStdString(spec.label), design::type::kBody, QFont::Normal, [] { return design::idleGrey(); }, this,
        design::type::kCaption);
    label_->setWordWrap(true);
    row_->addWidget(label_, 1, Qt::AlignTop);
    values_ = new QVBoxLayout;
    values_->setSpacing(1);
    value_ = diagLabel(
        valueText(spec), design::type::kBody, QFont::DemiBold, [] { return design::titleInk(); }, this);
    value_->setAlignment(Qt::AlignRight);
    value_->setObjectName(QStringLiteral("qv.diagnosis.rowValue"));
    values_->addWidget(value_, 0, Qt::AlignRight);
    row_->addLayout(values_);
    setNote(spec.note);
    setVerdict(spec.verdict);
    setAccessibleName(QString::fromStdString(spec.label));
    design::repaintOnAppearanceChange(this);
}

void DiagRow::setSpec(const DiagRowSpec& spec) {
    if (spec == spec_) return;
    const QString label = QString::fromStdString(spec.label);
    setDiagText(label_, label);
    if (accessibleName() != label) setAccessibleName(label);
    setDiagText(value_, valueText(spec));
    setNote(spec.note);
    setVerdict(spec.verdict);
    spec_ = spec;
    placeBadge();
    fitNote();
}

void DiagRow::setFirst(bool first) {
    if (first == first_) return;
    first_ = first;
    update();
}

void DiagRow::setNote(const std::optional<std::string>& note) {
    if (!note) {
        delete note_;
        note_ = nullptr;
        return;
    }
    if (note_) return setDiagText(note_, QString::fromStdString(*note));
    note_ = diagLabel(
        QString::fromStdString(*note), design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); }, this);
    note_->setAlignment(Qt::AlignRight);
    note_->setWordWrap(true);
    values_->insertWidget(1, note_, 0, Qt::AlignRight);
}

void DiagRow::setVerdict(const std::optional<Verdict>& verdict) {
    if (!verdict) {
        if (badge_) centreOnBadge(false);
        delete badge_;
        badge_ = nullptr;
        return;
    }
    const QString text = QString::fromStdString(verdict->text);
    if (badge_) {
        if (badge_->text() != text) badge_->setText(text);
        if (badge_->tone() != verdict->tone) badge_->setTone(verdict->tone);
        return;
    }
    badge_ = new design::QVBadge(text, verdict->tone, false, this);
    badge_->setObjectName(QStringLiteral("qv.diagnosis.rowVerdict"));
    row_->addWidget(badge_, 0, Qt::AlignTop);
    badgeInline_ = true;
    centreOnBadge(true);
}

QSize DiagRow::minimumSizeHint() const {
    int right = value_->sizeHint().width();
    if (note_) right = std::max(right, note_->minimumSizeHint().width());
    if (badge_) right = std::max(right, badge_->sizeHint().width());
    return {label_->minimumSizeHint().width() + kRowSpacing + right, QWidget::minimumSizeHint().height()};
}

void DiagRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBadge();
    fitNote();
}

void DiagRow::placeBadge() {
    if (!badge_) return;
    int values = value_->sizeHint().width();
    if (note_) values = std::max(values, note_->minimumSizeHint().width());
    const bool oneLine =
        label_->minimumSizeHint().width() + values + badge_->sizeHint().width() + 2 * kRowSpacing <= width();
    if (oneLine == badgeInline_) return;
    badgeInline_ = oneLine;
    centreOnBadge(oneLine);
    row_->removeWidget(badge_);
    values_->removeWidget(badge_);
    if (oneLine)
        row_->addWidget(badge_, 0, Qt::AlignTop);
    else
        values_->addWidget(badge_, 0, Qt::AlignRight);
}

void DiagRow::paintEvent(QPaintEvent*) {
    if (first_) return;
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, width(), 1), QColor(design::divider()));
}

// Beside a verdict the first line of label and value sits level with the badge's text.
void DiagRow::centreOnBadge(bool beside) {
    const int lift =
        beside && badge_ ? std::max(0, (badge_->sizeHint().height() - value_->fontMetrics().height()) / 2) : 0;
    label_->setContentsMargins(0, lift, 0, 0);
    value_->setContentsMargins(0, lift, 0, 0);
}

// The label wraps first: the note keeps its one line while the label
// still has its least width beside it.
void DiagRow::fitNote() {
    if (!note_) return;
    const int oneLine = QFontMetrics(note_->font()).horizontalAdvance(note_->text()) + 1;
    int room = width() - label_->minimumSizeHint().width() - kRowSpacing;
    if (badge_ && badgeInline_) room -= badge_->sizeHint().width() + kRowSpacing;
    const int wanted = std::max(0, std::min(oneLine, room));
    if (note_->minimumWidth() != wanted) note_->setMinimumWidth(wanted);
}

}  // namespace qv::app::pages
