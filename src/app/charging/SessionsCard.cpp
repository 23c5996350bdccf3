#include "app/charging/SessionsCard.h"

#include <QDateTime>
#include <QVBoxLayout>

#include "app/charging/ChargeSummary.h"
#include "app/charging/ChargeTexts.h"
#include "app/charging/ChargingLook.h"
#include "app/design/Palette.h"
#include "app/design/SiteBadge.h"
#include "app/design/TypeRoles.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Placeholders.h"
#include "app/kit/PushButton.h"
#include "core/model/Derived.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr int kTitleGap = 6;
constexpr int kStatusPadding = 12;
constexpr int kStatusSpacing = 10;

}  // namespace

SessionsCard::SessionsCard(std::function<QString(double)> distance, QWidget* parent)
    : Card(true, parent), distance_(std::move(distance)) {
    setObjectName(QStringLiteral("qv.charges.sessions"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    title_ = new design::QVCardTitle(QStringLiteral("Sessions"), QStringLiteral("0"), this);
    column->addWidget(title_);
    column->addSpacing(kTitleGap);

    skeleton_ = new design::SkeletonCard(3, this);
    column->addWidget(skeleton_);

    failed_ = new QWidget(this);
    auto* failedColumn = new QVBoxLayout(failed_);
    failedColumn->setContentsMargins(0, kStatusPadding, 0, kStatusPadding);
    failedColumn->setSpacing(kStatusSpacing);
    failedColumn->addWidget(chargeLabel(
        QStringLiteral("Could not load charging history."), design::type::kFootnote, QFont::Normal,
        [] { return design::idleGrey(); }, failed_));
    tried_ = chargeLabel(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, failed_);
    failedColumn->addWidget(tried_);
    retry_ = new design::QVBtn(
        QStringLiteral("Retry"), design::QVBtnKind::plain, [this] { retry(); }, failed_);
    retry_->setSmall(true);
    retry_->setObjectName(QStringLiteral("qv.charges.retry"));
    // Clicked, it hides once the history loads; holding focus, its hiding
    // would scroll the page to the next control.
    retry_->setFocusPolicy(Qt::TabFocus);
    failedColumn->addWidget(retry_, 0, Qt::AlignLeft);
    column->addWidget(failed_);

    empty_ = new QWidget(this);
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(0, kStatusPadding, 0, kStatusPadding);
    emptyColumn->setSpacing(4);
    emptyTitle_ = chargeLabel(
        {}, design::type::kFootnote, QFont::DemiBold, [] { return design::titleInk(); }, empty_);
    emptyHint_ = chargeLabel(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, empty_);
    emptyHint_->setWordWrap(true);
    emptyColumn->addWidget(emptyTitle_);
    emptyColumn->addWidget(emptyHint_);
    emptyColumn->addSpacing(kStatusSpacing - 4);
    emptyButton_ = new design::QVBtn(
        {}, design::QVBtnKind::plain, [this] { emit presetRequested(emptyTarget_); }, empty_);
    emptyButton_->setSmall(true);
    emptyButton_->setObjectName(QStringLiteral("qv.charges.emptyButton"));
    emptyColumn->addWidget(emptyButton_, 0, Qt::AlignLeft);
    column->addWidget(empty_);

    rows_ = new QVBoxLayout;
    rows_->setSpacing(0);
    column->addLayout(rows_);
    more_ = new design::QVBtn(
        {}, design::QVBtnKind::ghost, [this] { showMore(); }, this);
    more_->setObjectName(QStringLiteral("qv.charges.showMore"));
    column->addWidget(more_, 0, Qt::AlignHCenter);
    show({}, Status::loading, "1d", {});
}

void SessionsCard::show(const std::vector<ChargeSessionFull>& sessions, Status status, const std::string& preset,
                        const std::string& query) {
    // Live readings redraw the page often; the rows stay unless they changed.
    if (sessions == sessions_ && status == status_ && preset == preset_ && query == query_ && rowCount() > 0) return;
    if (status == Status::failed && status_ != Status::failed) stampTried();
    preset_ = preset;
    query_ = query;
    sessions_ = sessions;
    status_ = status;
    title_->setNote(QString::number(sessions.size()));
    skeleton_->setVisible(status == Status::loading);
    failed_->setVisible(status == Status::failed);
    empty_->setVisible(status == Status::empty);
    const auto text = chargesEmptyText(preset, query);
    emptyTitle_->setSourceText(QString::fromStdString(text.title));
    emptyTitle_->setVisible(!text.title.empty());
    emptyHint_->setSourceText(QString::fromStdString(text.hint));
    emptyButton_->setText(QString::fromStdString(text.button));
    emptyButton_->setVisible(!text.button.empty());
    emptyTarget_ = QString::fromStdString(text.target);
    rebuildRows();
}

void SessionsCard::rebuildRows() {
    while (auto* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto more = showMoreOf(int(sessions_.size()), cap_);
    for (int i = 0; i < more.shown; ++i) {
        const auto& s = sessions_[std::size_t(i)];
        design::LogRow::Fields fields;
        fields.date = s.started_at;
        fields.title = QString::fromStdString(sessionTitle(s));
        std::string sub = sessionDetail(s);
        // The row's badge word leads the second line of a supercharger, in
        // semibold and the kind's colour.
        if (s.site_type == "supercharger") {
            static constexpr std::string_view kBadge = "Supercharger";
            sub = std::string(kBadge) + (sub.empty() ? std::string() : " \u00b7 " + sub);
            fields.subEmphasis =
                design::LogRow::Fields::SubEmphasis{0, int(kBadge.size()), design::siteKindColor(*s.site_type)};
        }
        if (!sub.empty()) fields.sub = QString::fromStdString(sub);
        fields.big = s.kwh ? QString::fromStdString(formatNumber(*s.kwh, 1) + " kWh")
                           : QString::fromStdString(std::string(kMissing));
        if (const auto money = sessionMoney(s); money && money->amount > 0)
            fields.small2 = QString::fromStdString(formatCurrency(money->amount, money->currency));
        else if (s.miles_added && *s.miles_added > 0)
            fields.small2 = distance_(*s.miles_added) + QStringLiteral(" added");
        fields.first = i == 0;
        fields.dot = design::siteKindColor(s.site_type ? std::optional<std::string_view>(*s.site_type) : std::nullopt);
        auto* row = new SessionRow(std::move(fields), this);
        connect(row, &SessionRow::clicked, this, [this, s] { emit sessionPicked(s); });
        rows_->addWidget(row);
    }
    more_->setVisible(more.hidden > 0);
    more_->setText(QStringLiteral("Show %1 more").arg(std::min(more.hidden, kRowStep)));
}

void SessionsCard::retry() {
    if (retrying_) return;
    setRetrying(true);
    emit retryRequested();
}

void SessionsCard::retrySettled() {
    if (!retrying_) return;
    setRetrying(false);
    if (status_ == Status::failed) stampTried();
}

// A failure says when it came, so a retry the server refuses again shows a new time.
void SessionsCard::stampTried() {
    tried_->setSourceText(QStringLiteral("Last tried at ") +
                          QString::fromStdString(formatClockTime(double(QDateTime::currentMSecsSinceEpoch()))));
}

void SessionsCard::setRetrying(bool retrying) {
    retrying_ = retrying;
    retry_->setBusy(retrying);
    retry_->setText(retrying ? QStringLiteral("Retrying\u2026") : QStringLiteral("Retry"));
}

QString SessionsCard::triedText() const { return status_ == Status::failed ? tried_->sourceText() : QString(); }

void SessionsCard::showMore() {
    cap_ += kRowStep;
    rebuildRows();
}

int SessionsCard::rowCount() const { return rows_->count(); }

SessionRow* SessionsCard::row(int index) const {
    auto* item = rows_->itemAt(index);
    return item ? qobject_cast<SessionRow*>(item->widget()) : nullptr;
}

bool SessionsCard::showMoreShown() const { return !more_->isHidden(); }
QString SessionsCard::showMoreText() const { return more_->text(); }

QString SessionsCard::statusText() const {
    switch (status_) {
        case Status::failed:
            return QStringLiteral("Could not load charging history.");
        case Status::empty:
            return emptyTitle_->isHidden() ? emptyHint_->sourceText() : emptyTitle_->sourceText();
        default:
            return {};
    }
}

}  // namespace qv::app::pages
