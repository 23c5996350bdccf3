#include "app/settings/SettingsResultsCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/settings/SettingsPanel.h"

namespace qv::app::pages {

namespace {

constexpr int kHitRowPadding = 12;
constexpr int kHitRowVerticalPadding = 6;  // a title that wraps keeps off the dividers
constexpr int kHitRowGap = 12;
constexpr int kHitRowMinimumHeight = 52;
constexpr int kHitTextGap = 2;
constexpr int kHitSymbolBox = 22;
constexpr int kHitDividerInset = 46;
constexpr int kNoHitMinimumHeight = 56;

// One hit: the place's symbol, the title over the place, a chevron; a
// divider above every row but the first.
class SettingsHitRow : public QAbstractButton {
public:
    SettingsHitRow(const SearchFeature& hit, const SearchHitPlace& place, bool divided, QWidget* parent)
        : QAbstractButton(parent), divided_(divided) {
        setObjectName(QStringLiteral("settings-hit-") + QString::fromStdString(hit.id));
        setAccessibleName(QString::fromStdString(hit.title) + QStringLiteral(", ") + place.label);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(kHitRowMinimumHeight);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(kHitRowPadding, kHitRowVerticalPadding, kHitRowPadding, kHitRowVerticalPadding);
        row->setSpacing(kHitRowGap);
        auto* symbol = clickThrough(new design::SymbolView(
            place.symbol, design::type::kHeadline, [] { return QColor(design::accent()); }, this));
        symbol->setBoxWidth(kHitSymbolBox);
        row->addWidget(symbol);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(kHitTextGap);
        texts->addStretch(1);  // the title and its place stand in the row's middle
        auto* title = clickThrough(design::plainTextLabel(
            QString::fromStdString(hit.title), design::type::kHeadline, QFont::Medium,
            [] { return design::titleInk(); }, this));
        title->setWordWrap(true);
        texts->addWidget(title);
        texts->addWidget(clickThrough(design::plainTextLabel(
            place.label, design::type::kCaption, QFont::Normal, [] { return design::subtitleInk(); }, this)));
        texts->addStretch(1);
        row->addLayout(texts, 1);
        row->addWidget(clickThrough(new design::SymbolView(
            QStringLiteral("chevron.right"), design::type::kCallout, [] { return QColor(design::mutedInk()); }, this)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (isDown()) painter.fillRect(rect(), QColor(design::pressedFill()));
        if (divided_)
            painter.fillRect(QRect(kHitDividerInset, 0, width() - kHitDividerInset, 1), QColor(design::divider()));
    }

private:
    bool divided_;
};

}  // namespace

SettingsResultsCard::SettingsResultsCard(const PageRegistry* pages, Open open, QWidget* parent)
    : QWidget(parent), pages_(pages), open_(std::move(open)) {
    setObjectName(QStringLiteral("qv.settings.results"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

void SettingsResultsCard::show(const std::vector<SearchFeature>& hits, const QString& query) {
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    emptyText_.clear();
    if (hits.empty()) {
        emptyText_ = noSettingMatchesText(query);
        auto* line = design::plainTextLabel(
            emptyText_, design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, this);
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        line->setMinimumHeight(kNoHitMinimumHeight);
        column_->addWidget(line);
        return;
    }
    bool first = true;
    for (const SearchFeature& hit : hits) {
        auto* row = new SettingsHitRow(hit, searchHitPlace(hit, pages_), !first, this);
        connect(row, &QAbstractButton::clicked, this, [this, hit] {
            if (open_) open_(hit);
        });
        column_->addWidget(row);
        first = false;
    }
}

std::vector<QAbstractButton*> SettingsResultsCard::rows() const {
    std::vector<QAbstractButton*> out;
    for (int i = 0; i < column_->count(); ++i)
        if (auto* row = qobject_cast<QAbstractButton*>(column_->itemAt(i)->widget())) out.push_back(row);
    return out;
}

QString SettingsResultsCard::emptyText() const { return emptyText_; }

void SettingsResultsCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSettingsPanel(painter, QRectF(rect()));
}

}  // namespace qv::app::pages
