#include "app/shell/Sidebar.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/NavRow.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Segmented.h"
#include "app/page/PageRegistry.h"
#include "app/shell/PageList.h"
#include "app/shell/SidebarFoot.h"

namespace qv::app::shell {

namespace {
using design::Appearance;
using design::FontDesign;

// The column's ideal width, widened where the appearance picker needs it.
constexpr int kIdealWidth = 220;
constexpr int kMinimumWidth = 190;
constexpr QMargins kHeaderPadding{14, 12, 14, 12};
constexpr int kHeaderSpacing = 10;
constexpr int kLogoSide = 16;
constexpr int kLogoPadding = 7;
constexpr qreal kLogoRadius = 7;
constexpr int kFootPadding = 12;
constexpr int kFootSpacing = 8;
// Below this height the list tightens, so that a small window (800 × 600)
// shows every page without scrolling.
constexpr int kCompactBelow = 720;
constexpr int kCompactFootPadding = 8;
// The art/space list.
constexpr int kNavSpacing = 1;
constexpr int kNavPadding = 6;
constexpr int kNavRowMinimum = 28;
constexpr int kSettingsGap = 8;
constexpr QMargins kNavHeaderPadding{10, 12, 10, 3};
constexpr QMargins kCompactNavHeaderPadding{10, 5, 10, 2};
constexpr int kCompactNavRowMinimum = 24;
// The standard list.
constexpr int kListPaddingX = 10;
constexpr int kListRowHeight = 28;
constexpr int kCompactListRowHeight = 24;
constexpr qreal kListRowRadius = 6;
constexpr qreal kListTitleSize = design::type::kBody;
constexpr qreal kListSymbolSize = 14;
constexpr qreal kListHeaderSize = design::type::kCaption;
constexpr QMargins kListHeaderPadding{8, 14, 8, 4};
constexpr QMargins kCompactListHeaderPadding{8, 6, 8, 2};

design::Color surfaceColor() { return design::pageSurface(); }
design::Color inkColor() { return design::titleInk(); }
design::Color footRule() { return design::divider(); }
bool navRowLook() {
    const Appearance appearance = design::currentAppearance();
    return appearance == Appearance::Art || appearance == Appearance::Space;
}

// The logo mark on its accent tile.
class LogoTile : public QWidget {
public:
    explicit LogoTile(QWidget* parent = nullptr) : QWidget(parent) {
        setFixedSize(kLogoSide + 2 * kLogoPadding, kLogoSide + 2 * kLogoPadding);
        design::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(design::accent()));
        painter.drawRoundedRect(QRectF(rect()), kLogoRadius, kLogoRadius);
        const QColor mark =
            design::currentAppearance() == Appearance::Space ? QColor(surfaceColor()) : design::pureWhite();
        design::LogoMark::paint(painter, QRectF(kLogoPadding, kLogoPadding, kLogoSide, kLogoSide), mark);
    }
};

// A row of the standard list: the symbol in the accent, the title, and a
// quiet rounded selection.
class ListRow : public QAbstractButton {
public:
    ListRow(Dest page, QWidget* parent = nullptr) : QAbstractButton(parent), page_(page) {
        setText(destTitle(page));
        setAccessibleName(text());
        setCheckable(true);
        setAutoExclusive(false);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        design::repaintOnAppearanceChange(this);
    }
    QSize sizeHint() const override { return {160, compact_ ? kCompactListRowHeight : kListRowHeight}; }
    void setCompact(bool compact) {
        compact_ = compact;
        updateGeometry();
    }
    // A click only asks; the router's page decides what shows as chosen.
    void nextCheckState() override {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(design::accent(design::currentScheme() == design::Scheme::Dark ? 0.24 : 0.14)));
            painter.drawRoundedRect(QRectF(rect()), kListRowRadius, kListRowRadius);
        } else if (isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(design::pressedFill()));
            painter.drawRoundedRect(QRectF(rect()), kListRowRadius, kListRowRadius);
        }
        const qreal side = design::Icons::sideForFontSize(kListSymbolSize);
        const QRectF symbol(8, (height() - side) / 2, side, side);
        design::Icons::paint(painter, symbol, destSymbol(page_), design::accent());
        painter.setFont(design::systemFont(kListTitleSize, isChecked() ? QFont::DemiBold : QFont::Normal));
        painter.setPen(QColor(design::titleInk()));
        const qreal left = symbol.right() + 8;
        painter.drawText(QRectF(left, 0, width() - left - 4, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    Dest page_;
    bool compact_ = false;
};

QWidget* listHeader(const QString& title) {
    auto* header = new design::StyledLabel(
        title,
        [] {
            return design::TextStyle{design::systemFont(kListHeaderSize, QFont::Bold), 0, false};
        },
        [] { return design::mutedInk(); });
    header->setContentsMargins(kListHeaderPadding);
    return header;
}

QWidget* navHeader(const QString& title) {
    const design::ChromeText style{
        .size = 9.5, .weight = QFont::DemiBold, .artWeight = QFont::Bold, .tracking = 0, .em = 0.11, .mono = false};
    auto* header = new design::StyledLabel(
        title, [style] { return style.resolve(); }, [] { return design::mutedInk(); });
    header->setContentsMargins(kNavHeaderPadding);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return header;
}

}  // namespace

std::vector<SidebarSection> sidebarSections(const PageRegistry& pages) {
    std::vector<SidebarSection> sections;
    std::optional<PageSection> open;
    for (const PageEntry& entry : pages.entries()) {
        const auto dest = destFromId(entry.id);
        if (entry.section == PageSection::none || !dest) continue;
        if (open != entry.section) sections.push_back({sectionTitle(entry.section), {}});
        open = entry.section;
        sections.back().pages.push_back(*dest);
    }
    return sections;
}

const std::vector<SidebarSection>& sidebarSections() {
    static const std::vector<SidebarSection> sections = sidebarSections(pageRegistry());
    return sections;
}

Sidebar::Sidebar(qv::app::AppModel& model, Router& router, QWidget* parent)
    : QWidget(parent), model_(model), router_(router) {
    setObjectName(QStringLiteral("qv.sidebar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    // Only the look in use is built; the other waits for the appearance to ask for it.
    lists_ = new QStackedWidget;
    column->addWidget(lists_, 1);

    footBox_ = new QWidget;
    auto* footLayout = new QVBoxLayout(footBox_);
    footLayout->setContentsMargins(kFootPadding, kFootPadding, kFootPadding, kFootPadding);
    footLayout->setSpacing(kFootSpacing);
    foot_ = new SidebarFoot(model_, router_);
    footLayout->addWidget(foot_);
    column->addWidget(footBox_);

    connect(&router_, &Router::destChanged, this, &Sidebar::showSelection);
    connect(&model_, &qv::app::AppModel::alertBadgeChanged, this, &Sidebar::showBadge);
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            &Sidebar::showLook);
    connect(&design::SystemPrefs::instance(), &design::SystemPrefs::darkSchemeChanged, this, [this] { update(); });
    showLook();  // builds the first look, with its selection and badge
}

QWidget* Sidebar::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(kHeaderPadding);
    row->setSpacing(kHeaderSpacing);
    row->addWidget(new LogoTile, 0, Qt::AlignVCenter);
    auto* name = new design::StyledLabel(
        QStringLiteral("Quorvel"), [] { return design::brandNameStyle(design::currentAppearance()); },
        [] { return inkColor(); });
    // The product name keeps its full width on one line, never cut.
    name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    name->setWordWrap(false);
    row->addWidget(name, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return header;
}

QWidget* Sidebar::buildStandardList() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kListPaddingX, 4, kListPaddingX, 4);
    column->setSpacing(0);
    for (const SidebarSection& section : sidebarSections()) {
        if (!section.title.isEmpty()) {
            auto* header = listHeader(section.title);
            column->addWidget(header);
            standardHeaders_ << section.title;
            standardHeaderViews_.push_back(header);
        }
        for (Dest page : section.pages) {
            auto* row = new ListRow(page);
            // The standard list binds its selection straight to the page.
            connect(row, &QAbstractButton::clicked, this, [this, page] { router_.setDest(page); });
            standardRows_[page] = row;
            column->addWidget(row);
        }
    }
    column->addStretch(1);
    return new design::QuietScrollArea(content);
}

QWidget* Sidebar::buildNavRowList() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kNavPadding, kNavPadding, kNavPadding, kNavPadding);
    column->setSpacing(kNavSpacing);
    const auto& sections = sidebarSections();
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const SidebarSection& section = sections[i];
        if (!section.title.isEmpty()) {
            auto* header = navHeader(section.title);
            column->addWidget(header);
            navHeaders_ << section.title;
            navHeaderViews_.push_back(header);
        }
        // Settings stands apart at the end.
        if (i + 1 == sections.size()) column->addSpacing(kSettingsGap);
        for (Dest page : section.pages) {
            // The row tints the symbol itself.
            auto* row = new design::NavRow(destTitle(page), design::Icons::icon(destSymbol(page), design::pureBlack()));
            // The row's own height (at least 28): a short window scrolls the list, never squeezes it.
            row->setMinimumRowHeight(kNavRowMinimum);
            connect(row, &QAbstractButton::clicked, this, [this, page] {
                if (router_.dest() != page) router_.go(page);
            });
            navRowButtons_[page] = row;
            column->addWidget(row);
        }
    }
    column->addStretch(1);
    return new design::QuietScrollArea(content);
}

bool Sidebar::usesNavRows() const { return lists_->currentWidget() == navRows_; }

QAbstractButton* Sidebar::row(Dest page) const {
    const auto& rows = usesNavRows() ? navRowButtons_ : standardRows_;
    const auto found = rows.find(page);
    return found == rows.end() ? nullptr : found->second;
}

QStringList Sidebar::sectionTitles() const { return usesNavRows() ? navHeaders_ : standardHeaders_; }

void Sidebar::showLook() {
    const bool navRows = navRowLook();
    QWidget*& list = navRows ? navRows_ : standard_;
    if (!list) {
        list = navRows ? buildNavRowList() : buildStandardList();
        lists_->addWidget(list);
        // A list built late takes the state the other one has followed.
        applyCompact();
        showSelection();
        showBadge();
    }
    lists_->setCurrentWidget(list);
    update();
}

void Sidebar::showSelection() {
    const Dest current = router_.dest();
    for (auto& [page, row] : standardRows_) {
        row->setChecked(page == current);
        row->setAccessibleDescription(page == current ? QStringLiteral("Selected") : QString());
    }
    for (auto& [page, row] : navRowButtons_) {
        static_cast<design::NavRow*>(row)->setSelected(page == current);
        row->setAccessibleDescription(page == current ? QStringLiteral("Selected") : QString());
    }
}

void Sidebar::showBadge() {
    for (auto& [page, row] : navRowButtons_)
        static_cast<design::NavRow*>(row)->setBadge(page == Dest::alerts ? model_.alertBadge() : 0);
}

QSize Sidebar::sizeHint() const {
    // Room for the appearance picker on one row in every appearance and at
    // either foot padding, so that choosing another face never wraps it.
    const int footWidth = foot_->themeSwitch()->oneRowWidthInEveryAppearance() + 2 * kFootPadding;
    return {std::max(kIdealWidth, footWidth), QWidget::sizeHint().height()};
}

QSize Sidebar::minimumSizeHint() const { return {kMinimumWidth, QWidget::minimumSizeHint().height()}; }

void Sidebar::setCompact(bool compact) {
    if (compact_ == compact) return;
    compact_ = compact;
    applyCompact();
}

void Sidebar::applyCompact() {
    const bool compact = compact_;
    for (auto& [page, row] : standardRows_) static_cast<ListRow*>(row)->setCompact(compact);
    for (auto& [page, row] : navRowButtons_) {
        auto* navRow = static_cast<design::NavRow*>(row);
        navRow->setCompact(compact);
        navRow->setMinimumRowHeight(compact ? kCompactNavRowMinimum : kNavRowMinimum);
    }
    for (QWidget* header : standardHeaderViews_)
        header->setContentsMargins(compact ? kCompactListHeaderPadding : kListHeaderPadding);
    for (QWidget* header : navHeaderViews_)
        header->setContentsMargins(compact ? kCompactNavHeaderPadding : kNavHeaderPadding);
    const int foot = compact ? kCompactFootPadding : kFootPadding;
    footBox_->layout()->setContentsMargins(foot, foot, foot, foot);
}

void Sidebar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setCompact(height() < kCompactBelow);
    // The appearance switch wraps onto more rows when the column is narrow;
    // its height is fixed here so that every layout above it makes room.
    auto* themes = foot_->themeSwitch();
    if (const int height = themes->heightForWidth(width() - 2 * kFootPadding); height > 0)
        themes->setFixedHeight(height);
}

void Sidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(surfaceColor()));
    // The 1-point rule over the foot.
    painter.fillRect(QRectF(0, footBox_->geometry().top(), width(), 1), QColor(footRule()));
}

}  // namespace qv::app::shell
