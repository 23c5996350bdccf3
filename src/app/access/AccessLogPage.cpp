#include "app/access/AccessLogPage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/access/AccessLogTexts.h"
#include "app/access/TapRow.h"
#include "app/design/CardStyle.h"
#include "app/design/ClearLayout.h"
#include "app/design/FlagGlyphs.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Badges.h"
#include "app/kit/Disclosure.h"
#include "app/kit/FormParts.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/kit/SearchField.h"
#include "core/text/CountryText.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

using access::text;
namespace type = design::type;

QString qs(const std::string& value) { return QString::fromStdString(value); }

design::Color primaryInk() { return design::titleInk(); }
design::Color secondaryInk() { return design::subtitleInk(); }
design::Color mutedText() { return design::idleGrey(); }
design::Color faintText() { return design::mutedInk(); }

design::QVTone logStatusTone(access::StatusTone tone) {
    switch (tone) {
        case access::StatusTone::critical:
            return design::QVTone::Critical;
        case access::StatusTone::warning:
            return design::QVTone::Warning;
        case access::StatusTone::neutral:
            break;
    }
    return design::QVTone::Neutral;
}

QWidget* statCell(const QString& value, const QString& label) {
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(text(value, type::kFootnote, QFont::Bold, primaryInk), 0, Qt::AlignHCenter);
    column->addWidget(text(label, type::kBadge + 1, QFont::Normal, mutedText), 0, Qt::AlignHCenter);
    return cell;
}

}  // namespace

AccessLogPage::AccessLogPage(PageContext& context, QWidget* parent)
    : AdminPageFrame(context, QStringLiteral("qv.page.accessLog"), kName, parent) {
    // The page shows its own progress and failures inside its cards.
    stateSlot()->showContent();
    buildFilters();
    buildSummary();
    buildRows();
    connect(&log_, &AccessLogModel::changed, this, [this] { showState(); });
    connect(&log_, &AccessLogModel::filtersChanged, this, [this] {
        const auto& ip = log_.filters().ip;
        ipText_->setSourceText(QStringLiteral("Only ") + qs(ip));
        ipRow_->setVisible(!ip.empty());
    });
    showState();
}

void AccessLogPage::load(std::function<void()> done) {
    if (!mayLoad(done)) return;
    stateSlot()->showContent();
    if (done) {
        log_.load(false, std::move(done));
    } else if (!started_) {
        started_ = true;
        log_.start();
    }
}

void AccessLogPage::edit(const std::function<void(AccessLogFilters&)>& change) {
    AccessLogFilters filters = log_.filters();
    change(filters);
    log_.setFilters(filters);
}

void AccessLogPage::filterByAddress(const QString& ip) {
    edit([&](AccessLogFilters& filters) { filters.ip = ip.toStdString(); });
}

// ---- building --------------------------------------------------------------------------

void AccessLogPage::buildFilters() {
    cards()->addWidget(new design::SectionLabel(QStringLiteral("Access log")));
    QVBoxLayout* inside = nullptr;
    cards()->addWidget(access::card(inside));
    search_ = new design::SearchField(QStringLiteral("IP, page, country, browser, e-mail\u2026"));
    search_->setObjectName(QStringLiteral("qv.accessLog.search"));
    connect(search_, &design::SearchField::textWritten, this,
            [this](const QString& value) { edit([&](AccessLogFilters& f) { f.query = value.toStdString(); }); });
    inside->addWidget(search_);

    std::vector<std::pair<QString, QVariant>> ranges;
    for (const auto& option : access::rangeOptions()) ranges.emplace_back(qs(option.title), option.days);
    range_ = design::valuePicker(ranges, log_.filters().days, [this](const QVariant& days) {
        edit([&](AccessLogFilters& f) { f.days = days.toInt(); });
    });
    inside->addWidget(design::formRow(QStringLiteral("Range"), range_));

    country_ = design::valuePicker({{QStringLiteral("Any country"), QString()}}, QString(), [this](const QVariant& c) {
        edit([&](AccessLogFilters& f) { f.country = c.toString().toStdString(); });
    });
    inside->addWidget(design::formRow(QStringLiteral("Country"), country_));

    std::vector<std::pair<QString, QVariant>> statuses;
    for (const auto& option : access::statusOptions()) statuses.emplace_back(qs(option.title), qs(option.value));
    status_ = design::valuePicker(statuses, QString(), [this](const QVariant& status) {
        edit([&](AccessLogFilters& f) { f.status = status.toString().toStdString(); });
    });
    inside->addWidget(design::formRow(QStringLiteral("Status"), status_));

    std::vector<std::pair<QString, QVariant>> devices{{QStringLiteral("Any device"), QString()}};
    for (const auto& option : access::deviceOptions()) devices.emplace_back(qs(option.title), qs(option.value));
    device_ = design::valuePicker(devices, QString(), [this](const QVariant& platform) {
        edit([&](AccessLogFilters& f) { f.platform = platform.toString().toStdString(); });
    });
    inside->addWidget(design::formRow(QStringLiteral("Device"), device_));

    ipText_ = text({}, type::kFootnote, QFont::Normal, primaryInk, false, design::FontDesign::Monospaced);
    auto* clear = new design::GhostButton(QStringLiteral("Clear"));
    clear->setObjectName(QStringLiteral("qv.accessLog.clearIp"));
    connect(clear, &QAbstractButton::clicked, this, [this] { filterByAddress({}); });
    ipRow_ = design::spreadRow(ipText_, clear);
    ipRow_->hide();
    inside->addWidget(ipRow_);
}

void AccessLogPage::buildSummary() {
    summarySection_ = new QWidget;
    auto* section = new QVBoxLayout(summarySection_);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(6);
    section->addWidget(new design::SectionLabel(QStringLiteral("Top IPs \u00b7 click one to filter")));
    section->addWidget(access::card(summary_));
    summarySection_->hide();
    cards()->addWidget(summarySection_);
}

void AccessLogPage::buildRows() {
    rowsTitle_ = new design::SectionLabel(QStringLiteral("0 shown"));
    cards()->addWidget(rowsTitle_);
    QVBoxLayout* inside = nullptr;
    cards()->addWidget(access::card(inside));
    statusLine_ = text({}, type::kFootnote, QFont::Normal, mutedText, true);
    statusLine_->setObjectName(QStringLiteral("qv.accessLog.status"));
    inside->addWidget(statusLine_);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(10);
    inside->addLayout(rows_);
    more_ = new design::QVBtn(QStringLiteral("Load 100 more"), design::QVBtnKind::plain, [this] { log_.load(true); });
    more_->setObjectName(QStringLiteral("qv.accessLog.more"));
    inside->addWidget(more_, 0, Qt::AlignLeft);
    cards()->addWidget(text(QStringLiteral("One row per minute per IP, account and page \u2014 a phone polling every "
                                           "second is one row with a \u00d7count. IP and country come from "
                                           "Cloudflare; city only if its visitor-location headers are on."),
                            type::kCaption, QFont::Normal, mutedText, true));
}

// ---- showing ---------------------------------------------------------------------------

void AccessLogPage::showState() {
    const auto line = access::logStatusLine(log_.loading(), !log_.rows().empty(), log_.error().has_value());
    switch (line) {
        case access::LogStatusLine::progress:
            statusLine_->setColorSource(mutedText);
            statusLine_->setSourceText(QStringLiteral("Loading\u2026"));
            break;
        case access::LogStatusLine::error:
            statusLine_->setColorSource([] { return design::paletteRed(); });
            statusLine_->setSourceText(qs(*log_.error()));
            break;
        case access::LogStatusLine::nothingMatches:
            statusLine_->setColorSource(mutedText);
            statusLine_->setSourceText(QStringLiteral("Nothing matches."));
            break;
        case access::LogStatusLine::none:
            break;
    }
    statusLine_->setVisible(line != access::LogStatusLine::none);
    rowsTitle_->setSourceText(QString::number(log_.rows().size()) + QStringLiteral(" shown"));
    more_->setVisible(log_.hasMore());
    more_->setBusy(log_.loadingMore());
    showSummary();
    showRows();
}

void AccessLogPage::showCountries() {
    std::vector<design::PopUpItem> items{design::PopUpItem{QStringLiteral("Any country"), QVariant(QString())}};
    if (log_.summary() && log_.summary()->countries)
        for (const auto& country : *log_.summary()->countries)
            items.push_back(design::PopUpItem{design::withoutUndrawableFlags(qs(access::countryOptionTitle(country.k))),
                                              QVariant(qs(country.k.value_or("")))});
    country_->setItems(std::move(items));
    country_->setCurrentIndex(country_->findData(qs(log_.filters().country)));
}

void AccessLogPage::showSummary() {
    showCountries();
    const auto& summary = log_.summary();
    summarySection_->setVisible(summary.has_value());
    design::clearLayout(summary_);
    if (!summary) return;
    auto* totals = new QHBoxLayout;
    totals->setSpacing(0);
    const auto countries = summary->countries ? summary->countries->size() : 0;
    totals->addWidget(statCell(qs(formatGroupedInteger(summary->hits)), QStringLiteral("requests")), 1);
    totals->addWidget(statCell(qs(formatGroupedInteger(summary->ips)), QStringLiteral("unique IPs")), 1);
    totals->addWidget(statCell(QString::number(countries), QStringLiteral("countries")), 1);
    totals->addWidget(statCell(qs(formatGroupedInteger(summary->rows)), QStringLiteral("rows")), 1);
    summary_->addLayout(totals);
    if (summary->topIPs) {
        const std::size_t shown = std::min<std::size_t>(summary->topIPs->size(), 8);
        for (std::size_t i = 0; i < shown; ++i) {
            const auto& top = (*summary->topIPs)[i];
            auto* row = new access::TapRow;
            row->setObjectName(QStringLiteral("qv.accessLog.topIp"));
            row->setAccessibleName(qs(top.k));
            row->line()->addWidget(text(design::withoutUndrawableFlags(qs(countryFlag(top.country) + " " + top.k)),
                                        type::kFootnote, QFont::Normal, primaryInk, false,
                                        design::FontDesign::Monospaced));
            row->line()->addStretch(1);
            row->line()->addWidget(text(qs(formatGroupedInteger(top.n)), type::kCaption, QFont::Normal, mutedText));
            const QString ip = qs(top.k);
            connect(row, &QAbstractButton::clicked, this, [this, ip] { filterByAddress(ip); });
            summary_->addWidget(row);
        }
    }
    if (log_.page() && log_.page()->note)
        summary_->addWidget(text(qs(*log_.page()->note), type::kCaption, QFont::Normal, mutedText, true));
}

void AccessLogPage::showRows() {
    const auto& rows = log_.rows();
    // A first page replaces the rows whatever it starts with; a next page
    // only adds to them.
    const bool replaced = log_.firstPages() != renderedFirstPage_ || static_cast<int>(rows.size()) < renderedRows_;
    if (replaced || rows.empty()) {
        design::clearLayout(rows_);
        renderedRows_ = 0;
    }
    for (auto i = static_cast<std::size_t>(renderedRows_); i < rows.size(); ++i) {
        const auto& row = rows[i];
        auto* view = new QWidget;
        view->setObjectName(QStringLiteral("qv.accessLog.row"));
        view->setAccessibleName(qs(row.method + " " + row.path));
        auto* lines = new QVBoxLayout(view);
        lines->setContentsMargins(0, 2, 0, 2);
        lines->setSpacing(3);

        auto* first = new QHBoxLayout;
        first->setSpacing(8);
        first->addWidget(text(qs(formatDateTime(row.ts)), type::kCaption, QFont::Normal, faintText));
        const auto count = access::countText(row);
        if (!count.empty()) first->addWidget(text(qs(count), type::kBadge + 1, QFont::Normal, mutedText));
        first->addStretch(1);
        first->addSpacing(4);
        first->addWidget(
            new design::QVBadge(QString::number(row.status), logStatusTone(access::statusTone(row.status))));
        first->addWidget(text(qs(access::averageText(row)), type::kBadge + 1, QFont::Normal, faintText));
        lines->addLayout(first);

        auto* second = new QHBoxLayout;
        second->setSpacing(6);
        second->addWidget(text(qs(row.method), type::kBadge + 1, QFont::DemiBold, mutedText));
        auto* path = new design::ElidedLabel(
            qs(row.path),
            [] {
                return design::TextStyle{
                    design::themedFont(design::FontDesign::Monospaced, type::kFootnote, QFont::Normal)};
            },
            primaryInk);
        path->setToolTip(design::plainToolTip(qs(row.path)));
        second->addWidget(path, 1);
        lines->addLayout(second);

        auto* third = new QHBoxLayout;
        third->setSpacing(6);
        auto* address = new access::TapRow;
        address->setObjectName(QStringLiteral("qv.accessLog.rowIp"));
        address->line()->addWidget(text(design::withoutUndrawableFlags(qs(countryFlag(row.country) + " " + row.ip)),
                                        type::kCaption, QFont::Normal, secondaryInk, false,
                                        design::FontDesign::Monospaced));
        const QString ip = qs(row.ip);
        connect(address, &QAbstractButton::clicked, this, [this, ip] { filterByAddress(ip); });
        third->addWidget(address);
        if (row.city && !row.city->empty())
            third->addWidget(text(QStringLiteral("\u00b7 ") + qs(*row.city), type::kCaption, QFont::Normal, mutedText));
        third->addStretch(1);
        third->addWidget(text(qs(access::whoLabel(row)), type::kCaption, QFont::Normal, secondaryInk));
        lines->addLayout(third);

        lines->addWidget(text(qs(access::platformLabel(row)), type::kBadge + 1, QFont::Normal, faintText));
        rows_->addWidget(view);
    }
    renderedRows_ = static_cast<int>(rows.size());
    renderedFirstPage_ = log_.firstPages();
}

// ---- for tests -------------------------------------------------------------------------

QString AccessLogPage::statusLineText() const {
    return statusLine_->isHidden() ? QString() : statusLine_->sourceText();
}

QString AccessLogPage::rowsHeader() const { return rowsTitle_->sourceText(); }

QStringList AccessLogPage::topAddresses() const {
    QStringList addresses;
    for (auto* row : summarySection_->findChildren<access::TapRow*>(QStringLiteral("qv.accessLog.topIp")))
        addresses << row->accessibleName();
    return addresses;
}

int AccessLogPage::shownRows() const { return renderedRows_; }

QStringList AccessLogPage::shownRequests() const {
    QStringList shown;
    for (int i = 0; i < rows_->count(); ++i)
        if (QWidget* row = rows_->itemAt(i)->widget()) shown << row->accessibleName();
    return shown;
}

bool AccessLogPage::moreShown() const { return !more_->isHidden(); }

}  // namespace qv::app::pages
