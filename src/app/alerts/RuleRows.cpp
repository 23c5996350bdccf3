#include "app/alerts/RuleRows.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "app/alerts/AlertsLook.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/kit/TextWell.h"

namespace qv::app::pages {
namespace {

constexpr qreal kMark = 19;
constexpr qreal kMarkStroke = 2;
constexpr int kPlanGap = 12;
constexpr int kPlanInset = 2;
constexpr int kPlanTextGap = 3;
constexpr int kFieldWidth = 64;
constexpr int kFieldHeight = 30;
constexpr int kProblemGap = 2;

QFont planTitleFont() { return design::themedFont(design::FontDesign::Default, design::type::kBody, QFont::DemiBold); }
QFont planSummaryFont() {
    return design::themedFont(design::FontDesign::Default, design::type::kCaption, QFont::Normal);
}

}  // namespace

PlanRow::PlanRow(const NotifyPlan& plan, QWidget* parent) : QAbstractButton(parent), plan_(plan) {
    setObjectName(QStringLiteral("plan-") + QString::fromStdString(plan.key));
    setCursor(Qt::PointingHandCursor);
    setText(QString::fromStdString(plan.label.value_or(plan.key)));
    setAccessibleName(text());
    const int height = QFontMetrics(planTitleFont()).height() + kPlanTextGap +
                       QFontMetrics(planSummaryFont()).height() + 2 * kPlanInset + 4;
    setMinimumHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PlanRow::setSelectedPlan(bool selected) {
    selected_ = selected;
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    update();
}

//   (o)  Label
//        summary
void PlanRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF mark(0, kPlanInset + 1, kMark, kMark);
    if (selected_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::accent().resolved());
        painter.drawEllipse(mark);
        QPen tick(design::onAccentInk().resolved(), kMarkStroke);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        painter.setPen(tick);
        const QPointF c = mark.center();
        painter.drawPolyline(QPolygonF{{c.x() - 4.5, c.y()}, {c.x() - 1.5, c.y() + 3}, {c.x() + 4.5, c.y() - 3.5}});
    } else {
        painter.setPen(QPen(design::mutedInk().resolved(), kMarkStroke));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(mark.adjusted(1, 1, -1, -1));
    }
    const qreal left = kMark + kPlanGap;
    const QFontMetricsF title(planTitleFont());
    painter.setFont(planTitleFont());
    painter.setPen(design::titleInk().resolved());
    painter.drawText(QRectF(left, kPlanInset, width() - left, title.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
    painter.setFont(planSummaryFont());
    painter.setPen(design::idleGrey().resolved());
    painter.drawText(QRectF(left, kPlanInset + title.height() + kPlanTextGap, width() - left, height()),
                     Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(plan_.summary.value_or("")));
    if (isDown()) painter.fillRect(rect(), design::pressedFill().resolved());
}

RuleRow::RuleRow(const RuleDef& def, RuleValues& values, const MemberUnits& units, QWidget* parent)
    : QWidget(parent), def_(def), values_(values), units_(units) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kProblemGap);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    toggle_ = new design::QuorvelToggle(QString::fromStdString(def.label.value_or(def.key)), true, this);
    row->addWidget(toggle_, 1);
    if (!isThresholdRule(def)) {
        connect(toggle_, &QAbstractButton::clicked, this, [this](bool on) {
            values_[def_.key] = JSONValue::boolean(on);
            emit edited();
        });
        sync();
        return;
    }
    connect(toggle_, &QAbstractButton::clicked, this, [this](bool on) {
        setThresholdOn(def_, on, values_, units_);
        sync();
        emit edited();
    });
    field_ = new QLineEdit(this);
    field_->setPlaceholderText(QStringLiteral("0"));
    field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field_->setAccessibleName(toggle_->text());
    auto* well = new design::TextWell(field_, nullptr, kFieldHeight, this);
    well->setFixedWidth(kFieldWidth + 2 * design::TextWell::kPadding);
    row->addWidget(well);
    connect(field_, &QLineEdit::textEdited, this, &RuleRow::typed);
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        if (refusedOver_)
            emit refused(problem());
        else
            emit edited();
    });
    connect(field_, &QLineEdit::editingFinished, this, &RuleRow::sync);
    row->addWidget(alertLabel(
        QString::fromStdString(unitLabel(def, units)), design::type::kCaption, QFont::Normal,
        [] { return design::idleGrey(); }, this));
    problem_ = alertLabel(
        {}, design::type::kCaption, QFont::Normal, [] { return design::badInk(); }, this);
    problem_->setObjectName(QStringLiteral("qv.rules.problem"));
    problem_->setWordWrap(true);
    problem_->setAlignment(Qt::AlignRight);
    problem_->hide();
    column->addWidget(problem_);
    sync();
}

void RuleRow::typed(const QString& text) {
    const ThresholdEntry entry = readThreshold(def_, text.toStdString(), units_);
    if (entry.refused()) {
        // The stored figure stays until the text reads as one in range.
        const auto kept = values_.find(def_.key);
        refusedOver_ = kept == values_.end() ? JSONValue() : kept->second;
        showProblem(entry.problem);
        return;
    }
    refusedOver_.reset();
    showProblem({});
    values_[def_.key] = JSONValue::number(storedValue(def_, entry.typed, units_));
    toggle_->setChecked(isRuleOn(def_, values_));
    emit edited();
}

void RuleRow::showProblem(const std::string& problem) {
    problem_->setSourceText(QString::fromStdString(problem));
    problem_->setVisible(!problem.empty());
}

QString RuleRow::problem() const { return problem_ ? problem_->sourceText() : QString(); }

void RuleRow::sync() {
    toggle_->setChecked(isRuleOn(def_, values_));
    if (!field_) return;
    // A refused text stays on screen with its message until it is mended or
    // the value changes elsewhere (its switch, "All", a plan).
    if (refusedOver_) {
        const auto now = values_.find(def_.key);
        const JSONValue current = now == values_.end() ? JSONValue() : now->second;
        if (current == *refusedOver_) return;
        refusedOver_.reset();
        showProblem({});
    }
    if (!field_->hasFocus()) field_->setText(QString::fromStdString(thresholdText(def_, values_, units_)));
}

}  // namespace qv::app::pages
