#include "app/automations/SentenceView.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "app/automations/AutomationsLook.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"

namespace qv::app::pages {
namespace {

constexpr int kRowSpacing = 3;
constexpr int kLabelGap = 7;
constexpr qreal kSentenceSize = design::type::kNote;
constexpr qreal kLabelSize = design::type::kCompactNote;
constexpr QChar kThinSpace(0x2009);

QString colorName(const design::Color& color) { return color.resolved().name(QColor::HexRgb); }

}  // namespace

QString segsRichText(const Segs& segs, const SentenceInks& inks) {
    QString html;
    for (const auto& seg : segs) {
        const QString text = QString::fromStdString(seg.text).toHtmlEscaped();
        if (seg.value)
            html += QStringLiteral("<span style=\"color:%1;background-color:%2;font-weight:500\">%3%4%3</span>")
                        .arg(inks.value, inks.valueFill, kThinSpace, text);
        else
            html += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(inks.connecting, text);
    }
    return html;
}

SentenceView::SentenceView(AutoSentence sentence, QWidget* parent) : QWidget(parent), sentence_(std::move(sentence)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kLabelGap);
    grid->setVerticalSpacing(kRowSpacing);
    grid->setColumnStretch(1, 1);
    rows_.push_back(
        {QStringLiteral("WHEN"), sentence_.when.empty() ? Segs{{"\u2014", false}} : shownSegs(sentence_.when)});
    dimmed_.push_back(false);
    if (!sentence_.ifs.empty()) {
        rows_.push_back({QStringLiteral("IF"), shownSegs(sentence_.ifs)});
        dimmed_.push_back(false);
    }
    rows_.push_back(
        {QStringLiteral("DO"), sentence_.thens.empty() ? Segs{{"nothing yet", false}} : shownSegs(sentence_.thens)});
    dimmed_.push_back(sentence_.thens.empty());
    for (int row = 0; row < int(rows_.size()); ++row) {
        auto* label = autoLabel(
            rows_[std::size_t(row)].first, kLabelSize, QFont::DemiBold, [] { return design::mutedInk(); }, this);
        grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
        labels_.push_back(label);
        auto* text = new QLabel(this);
        text->setTextFormat(Qt::RichText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::NoTextInteraction);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        grid->addWidget(text, row, 1);
        texts_.push_back(text);
    }
    setCursor(Qt::PointingHandCursor);
    restyle();
}

QStringList SentenceView::rowTexts() const {
    QStringList texts;
    for (const auto& [label, segs] : rows_)
        texts << label + QLatin1Char(' ') + QString::fromStdString(segsPlainText(segs));
    return texts;
}

void SentenceView::restyle() {
    // The labels take the width of the widest in this appearance's face, and
    // stand on the first line's baseline.
    const QFontMetricsF sentence(design::systemFont(kSentenceSize, QFont::Normal));
    const QFontMetricsF label(design::themedFont(design::FontDesign::Default, kLabelSize, QFont::DemiBold));
    qreal widest = 0;
    for (const auto& row : rows_) widest = std::max(widest, label.horizontalAdvance(row.first));
    for (auto* each : labels_) {
        each->setFixedWidth(int(std::ceil(widest)) + 1);
        each->setContentsMargins(0, std::max(0, qRound(sentence.ascent() - label.ascent())), 0, 0);
    }
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        texts_[i]->setFont(design::systemFont(kSentenceSize, QFont::Normal));
        const SentenceInks inks{colorName(design::titleInk()), colorName(design::wellFill()),
                                colorName(dimmed_[i] ? design::idleGrey() : design::subtitleInk())};
        texts_[i]->setText(segsRichText(rows_[i].second, inks));
    }
}

void SentenceView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) restyle();
}

void SentenceView::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace qv::app::pages
