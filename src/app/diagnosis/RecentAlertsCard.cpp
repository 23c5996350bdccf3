#include "app/diagnosis/RecentAlertsCard.h"

#include <QVBoxLayout>

#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/diagnosis/AlertRowView.h"
#include "app/diagnosis/DiagRowList.h"
#include "app/diagnosis/DiagRowsCard.h"
#include "app/diagnosis/DiagText.h"
#include "app/kit/CardTitle.h"
#include "app/kit/Chips.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/KitButtons.h"
#include "app/kit/SearchField.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr int kRecentSpacing = 10;
constexpr int kChipGap = 5;
constexpr int kStatusPadY = 12;
constexpr int kSnippet = 90;
const QString kRecentTitle = QStringLiteral("Recent alerts");

}  // namespace

RecentAlertsCard::RecentAlertsCard(Hooks hooks, QWidget* parent)
    : design::Card(true, parent), hooks_(std::move(hooks)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kRecentSpacing);
    title_ = new design::QVCardTitle(kRecentTitle, QString(), this);
    column->addWidget(title_);
    search_ = new design::SearchField(QStringLiteral("Search alerts\u2026"), this);
    column->addWidget(search_);
    connect(search_, &design::SearchField::textWritten, this, [this](const QString& query) {
        if (hooks_.queryWritten) hooks_.queryWritten(query);
    });
    chips_ = new QWidget(this);
    new design::FlowLayout(chips_, design::FlowSpec{kChipGap, kChipGap});
    column->addWidget(chips_);
    list_ = new QVBoxLayout;
    list_->setSpacing(0);
    column->addLayout(list_);
    setAccessibleName(kRecentTitle);
}

void RecentAlertsCard::setList(const RecentAlerts& alerts, const std::vector<Vehicle>& cars, bool analyze) {
    setCardTitle(title_, kRecentTitle, QString::fromStdString(alerts.note()));
    const auto shown = alerts.filtered();
    Look look{alerts.category, analyze, std::nullopt, {}, {}, {}, {}};
    if (shown.empty()) look.empty = alerts.emptyLine();
    for (std::size_t i = 0; i < shown.size() && i < RecentAlerts::kShownRows; ++i) {
        const bool open = alerts.expanded.count(shown[i].id) > 0;
        look.alerts.push_back(shown[i]);
        look.agos.push_back(formatAgo(shown[i].ts));
        look.open.push_back(open);
        look.details.push_back(open ? alertDetailRows(shown[i], cars)
                                    : std::vector<std::pair<std::string, std::string>>{});
    }
    if (look == look_) return;
    look_ = look;
    build(look);
}

void RecentAlertsCard::build(const Look& look) {
    // The chips show the chosen category.
    auto* chipLayout = chips_->layout();
    while (auto* item = chipLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& category : alertCategories()) {
        const std::string id = category.id;
        chipLayout->addWidget(new design::QVChip(
            QString::fromLatin1(category.label), look.category == id, std::nullopt,
            [this, id] {
                // The chip that was pressed is made again: once its event has ended.
                QMetaObject::invokeMethod(
                    this, [this, id] { hooks_.categoryChosen(id); }, Qt::QueuedConnection);
            },
            chips_));
    }
    while (auto* item = list_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (look.alerts.empty()) {
        const auto& line = look.empty;
        if (!line) return;
        if (!line->label.empty()) {
            auto* list = new DiagRowList(this);
            list->setRows({{line->label, line->text, std::nullopt, std::nullopt}});
            list_->addWidget(list);
            return;
        }
        auto* status = diagLabel(
            QString::fromStdString(line->text), design::type::kFootnote, QFont::Normal,
            [] { return design::subtitleInk(); }, this);
        status->setContentsMargins(0, kStatusPadY, 0, kStatusPadY);
        list_->addWidget(status);
        if (line->retry) {
            auto* retry = new design::GhostButton(QStringLiteral("Retry alerts"), {}, std::nullopt, this);
            connect(retry, &QAbstractButton::clicked, this, [this] { hooks_.retry(); });
            list_->addWidget(retry, 0, Qt::AlignLeft);
        }
        return;
    }
    for (std::size_t i = 0; i < look.alerts.size(); ++i) {
        const auto& alert = look.alerts[i];
        AlertRowView::Content row;
        row.alert = alert;
        row.snippet = QString::fromStdString(alert.detail.value_or("")).left(kSnippet).toStdString();
        row.ago = look.agos[i];
        row.open = look.open[i];
        row.first = i == 0;
        if (row.open) row.details = look.details[i];
        if (look.analyze) row.analyze = [this, alert] { hooks_.analyze(alert); };
        const std::int64_t id = alert.id;
        list_->addWidget(new AlertRowView(
            std::move(row),
            [this, id] {
                // The row that was pressed is made again: once its event has ended.
                QMetaObject::invokeMethod(
                    this, [this, id] { hooks_.toggled(id); }, Qt::QueuedConnection);
            },
            this));
    }
}

}  // namespace qv::app::pages
