#include "app/settings/NotifyCardParts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/ToggleStyle.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PopUpMenu.h"

namespace qv::app::pages::settings {
namespace {

constexpr qreal kIconHeadingSymbolSize = 18;  // the symbol's font size
constexpr int kIconHeadingTileWidth = 32;
constexpr int kIconHeadingTileHeight = 36;
constexpr qreal kIconHeadingTileRadius = 10;
constexpr int kIconHeadingTextSpacing = 4;

// The symbol on its tinted tile.
class IconHeadingTile : public QWidget {
public:
    IconHeadingTile(const QString& symbol, QWidget* parent) : QWidget(parent), symbol_(symbol) {
        setFixedSize(kIconHeadingTileWidth, kIconHeadingTileHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::accentTile().resolved());
        painter.drawRoundedRect(QRectF(rect()), kIconHeadingTileRadius, kIconHeadingTileRadius);
        const qreal side = design::Icons::sideForFontSize(kIconHeadingSymbolSize);
        const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
        design::Icons::paint(painter, box, symbol_, design::accent().resolved());
    }

private:
    QString symbol_;
};

}  // namespace

design::StyledLabel* cardText(const QString& text, qreal size, QFont::Weight weight, std::function<design::Color()> ink,
                              QWidget* parent) {
    auto* label = design::plainTextLabel(
        text, size, weight, [ink = std::move(ink)] { return ink(); }, parent);
    label->setWordWrap(true);
    return label;
}

design::StyledLabel* cardCaption(const QString& text, QWidget* parent) {
    return cardText(
        text, design::type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, parent);
}

IconHeading::IconHeading(const QString& symbol, const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(design::spacing::kMedium);
    row->addWidget(new IconHeadingTile(symbol, this), 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(kIconHeadingTextSpacing);
    title_ = cardText(
        title, design::type::kBody, QFont::Medium, [] { return design::titleInk(); }, this);
    column->addWidget(title_);
    column->addWidget(cardText(
        subtitle, design::type::kCaption, QFont::Normal, [] { return design::subtitleInk(); }, this));
    row->addLayout(column, 1);
    setAccessibleName(title);
}

QString IconHeading::title() const { return title_->sourceText(); }

void showChoice(design::PopUpButton* picker, const std::string& value) {
    const QSignalBlocker blocker(picker);
    picker->setCurrentIndex(picker->findData(QString::fromStdString(value)));
}

std::string choiceAt(const design::PopUpButton* picker, int index) {
    return picker->itemData(index).toString().toStdString();
}

bool carListChanged(const std::vector<Vehicle>& vehicles, std::vector<std::string>& known) {
    std::vector<std::string> vins;
    for (const auto& car : vehicles) vins.push_back(car.vin);
    if (vins == known) return false;
    known = std::move(vins);
    return true;
}

void clearRows(QVBoxLayout* rows) {
    while (auto* item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QWidget* switchRow(QWidget* label, design::QuorvelToggle* toggle, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(design::spacing::kMedium);
    label->setParent(row);
    toggle->setParent(row);
    layout->addWidget(label, 1, Qt::AlignVCenter);
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

CardLink::CardLink(const QString& text, qreal size, QWidget* parent) : QAbstractButton(parent), size_(size) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QFont CardLink::linkFont() const { return design::themedFont(design::FontDesign::Default, size_, QFont::Medium); }

QSize CardLink::sizeHint() const {
    const QFontMetrics metrics(linkFont());
    return {metrics.horizontalAdvance(text()) + 2, metrics.height() + design::spacing::kTight * 2};
}

void CardLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(linkFont());
    painter.setPen(design::accent(isEnabled() ? 1.0 : 0.4).resolved());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace qv::app::pages::settings
