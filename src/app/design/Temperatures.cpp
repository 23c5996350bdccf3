#include "app/design/Temperatures.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/design/DetailPage.h"
#include "app/design/Figure.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"

namespace qv::design {
// Named rather than unnamed, and named where used: other files of the same
// batch have constants of the same names.
namespace temperature_trio {

constexpr auto kTitle = "Average temperatures";
constexpr int kTitleGap = 12;
constexpr int kDividerGap = 12;
constexpr int kLineGap = 5;
constexpr int kHeaderGap = 5;
constexpr qreal kSymbolFont = 10;
constexpr qreal kCaptionSize = 10;
constexpr qreal kFigureSize = 21;
constexpr qreal kTitleSize = 12;

}  // namespace temperature_trio
namespace trio = temperature_trio;

QVTempTrio::QVTempTrio(const std::vector<TempReading>& readings, QWidget* parent) : Card(true, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);  // the card's inset pads the content
    column->setSpacing(trio::kTitleGap);
    // The kit's card title: a small semibold caption line.
    column->addWidget(new StyledLabel(
        QString::fromLatin1(trio::kTitle),
        [] {
            return TextStyle{themedFont(FontDesign::Default, trio::kTitleSize, QFont::DemiBold), 0, false};
        },
        [] { return titleInk(); }));

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    bool first = true;
    for (const TempReading& reading : readings) {
        if (!first) {
            row->addSpacing(trio::kDividerGap);
            row->addWidget(new QVHairline);
            row->addSpacing(trio::kDividerGap);
        }
        first = false;
        auto* readingColumn = new QWidget;
        auto* lines = new QVBoxLayout(readingColumn);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(trio::kLineGap);
        auto* header = new QHBoxLayout;
        header->setSpacing(trio::kHeaderGap);
        header->addWidget(new SymbolView(QString::fromStdString(reading.symbol), trio::kSymbolFont,
                                         [] { return QColor(detailAccent()); }),
                          0, Qt::AlignVCenter);
        header->addWidget(new QVCaps(QString::fromStdString(reading.label), trio::kCaptionSize), 1, Qt::AlignVCenter);
        lines->addLayout(header);
        const ValueAndUnit split = splitValueAndUnit(reading.value);
        const std::optional<QString> unit =
            split.unit ? std::optional(QString::fromStdString(*split.unit)) : std::nullopt;
        lines->addWidget(new QVFigure(QString::fromStdString(split.value), unit, trio::kFigureSize));
        lines->addStretch(1);
        readingColumn->setAccessibleName(QString::fromStdString(reading.label + ", " + reading.value));
        row->addWidget(readingColumn, 1);
    }
    column->addLayout(row);
}

}  // namespace qv::design
