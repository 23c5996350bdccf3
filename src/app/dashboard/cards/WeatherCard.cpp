#include "app/dashboard/cards/WeatherCard.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>

#include "app/dashboard/cards/CardParts.h"
#include "app/design/Icons.h"
#include "app/design/Tokens.h"
#include "app/kit/CardTitle.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/StatRows.h"
#include "app/model/AppModel.h"

namespace qv::app::pages {

namespace {

namespace type = design::type;

constexpr int kSymbolWidth = 38;
constexpr int kSymbolHeight = 41;
constexpr qreal kSymbolFont = 30;
constexpr int kSymbolGap = 10;
constexpr double kFigureGap = 14;
constexpr double kFigureLineGap = 10;

class WeatherSymbol : public QWidget {
public:
    WeatherSymbol(const QString& symbol, QWidget* parent) : QWidget(parent), symbol_(symbol) {
        setFixedSize(kSymbolWidth, kSymbolHeight);
        design::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal side = std::min<qreal>(design::Icons::sideForFontSize(kSymbolFont), kSymbolWidth);
        const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
        design::Icons::paint(painter, box, symbol_, design::titleInk());
    }

private:
    QString symbol_;
};

}  // namespace

WeatherCard::WeatherCard(QWidget* parent) : ContextCard(parent) {
    setObjectName(QStringLiteral("weather"));
    setView({});
}

void WeatherCard::refresh(const DashCardContext& context) {
    const auto& latest = context.model.latest();
    const auto readout = weatherReadout(latest ? &*latest : nullptr, unitChoice(context.model));
    if (!readout) return;
    setView(weatherCardView(*readout, double(QDateTime::currentMSecsSinceEpoch())));
}

void WeatherCard::setView(const WeatherCardView& view) {
    if (laidOut_ && view == view_) return;
    laidOut_ = true;
    view_ = view;
    auto* column = this->column();
    clearLayout(column);
    column->setSpacing(design::spacing::kMedium);
    std::optional<QString> note;
    if (view_.updatedNote) note = QString::fromStdString(*view_.updatedNote);
    column->addWidget(new design::QVCardTitle(QStringLiteral("Weather at the car"), note, this));

    auto* figures = new design::FlowLayout(nullptr, {kFigureGap, kFigureLineGap, design::FlowAlignment::Top});
    auto* main = new QWidget(this);
    auto* mainRow = new QHBoxLayout(main);
    mainRow->setContentsMargins(0, 0, 0, 0);
    mainRow->setSpacing(kSymbolGap);
    mainRow->addWidget(new WeatherSymbol(QString::fromStdString(view_.symbol), main));
    // The condition is the server's text: it gives way with "…" on a narrow card.
    auto* words = new QVBoxLayout;
    words->setSpacing(0);
    words->addWidget(new design::ElidedLabel(
        QString::fromStdString(view_.condition),
        [] {
            const auto look = design::currentAppearance();
            const qreal tracking = look == design::Appearance::Space ? 0
                                   : look == design::Appearance::Art ? 0.2
                                                                     : -0.95;
            return design::TextStyle{design::displayFont(type::kFigureLarge, QFont::DemiBold), tracking, false};
        },
        [] { return design::titleInk(); }, 1, main));
    if (!view_.label.empty())
        words->addWidget(new design::ElidedLabel(
            QString::fromStdString(view_.label),
            [] {
                const bool art = design::currentAppearance() == design::Appearance::Art;
                return design::TextStyle{
                    design::themedFont(art ? design::FontDesign::Monospaced : design::FontDesign::Default,
                                       type::kSectionLabel, QFont::DemiBold),
                    art ? 1.2 : 0.95, true};
            },
            [] { return design::mutedInk(); }, 1, main));
    mainRow->addLayout(words);
    main_ = main;
    figures->addWidget(main);
    for (const auto& [value, label] : view_.figures)
        figures->addWidget(new design::Stat(QString::fromStdString(value), QString::fromStdString(label), true, this));
    column->addLayout(figures);

    auto* rain = cardLabel(
        view_.rain, type::kNote, QFont::Normal, [] { return design::subtitleInk(); }, this);
    rain->setWordWrap(true);
    rain->setObjectName(QStringLiteral("rainLine"));
    column->addWidget(rain);
    column->addWidget(new design::Note(QString::fromStdString(view_.footnote), this));
    fitHeadline();
}

void WeatherCard::resizeEvent(QResizeEvent* event) {
    ContextCard::resizeEvent(event);
    fitHeadline();
}

void WeatherCard::fitHeadline() {
    if (!main_) return;
    const QMargins margins = column()->contentsMargins();
    main_->setMaximumWidth(std::max(0, width() - margins.left() - margins.right()));
}

}  // namespace qv::app::pages
