#include "app/transfer/TransferScreens.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimeZone>
#include <QVBoxLayout>
#include <cmath>

#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/StatGrid.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"
#include "app/design/TransferColors.h"
#include "app/kit/CardTitle.h"
#include "app/kit/DateRangePicker.h"
#include "app/kit/Segmented.h"
#include "app/services/transfer/ReviewTexts.h"
#include "app/services/transfer/TransferPreferences.h"
#include "app/services/transfer/TransferTexts.h"
#include "app/transfer/TransferBadges.h"
#include "app/transfer/TransferMotion.h"
#include "app/transfer/TransferParts.h"
#include "core/text/DetailFormat.h"
#include "core/text/Format.h"
#include "core/text/TransferText.h"

namespace qv::app::pages::transfer {
namespace {

namespace tsize = qv::design::transfer::size;

namespace tone = qv::design::transfer;
namespace xfer = qv::app::transfer;
using Flow = xfer::TransferFlow;
using Step = Flow::Step;

QString q(const std::string& text) { return QString::fromStdString(text); }

QColor primary() { return tone::primaryText(); }
QColor secondary() { return tone::secondaryText(); }
QColor muted() { return tone::mutedText(); }

// A header: a tile with a symbol, a caption and a title.
QWidget* tileHeader(const QString& symbol, const QString& caps, const QString& title, const QString& subtitle,
                    QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new SymbolTile(symbol, caps.isEmpty() ? 17 : tsize::kTileGlyph, 44, SymbolTile::Shape::tile, row),
                      0, Qt::AlignVCenter);
    auto* texts = new QWidget(row);
    auto* textColumn = column(texts, 2);
    if (!caps.isEmpty()) {
        auto* capsLabel = transferCaps(caps, 10, texts);
        capsLabel->setAlignment(Qt::AlignLeft);
        textColumn->addWidget(capsLabel);
    }
    textColumn->addWidget(transferText(title, caps.isEmpty() ? tsize::kHeadline : tsize::kTitle,
                                       caps.isEmpty() ? QFont::DemiBold : QFont::Bold, primary, texts));
    if (!subtitle.isEmpty()) {
        auto* sub = design::plainTextLabel(
            subtitle, tsize::kSmall, QFont::Medium, [] { return tone::mutedText(); }, texts,
            design::FontDesign::Monospaced);
        textColumn->addWidget(sub);
    }
    layout->addWidget(texts, 1);
    return row;
}

}  // namespace

std::function<void()> onRun(Flow& flow, std::function<void(Flow&)> step) {
    return [run = QPointer<Flow>(&flow), step = std::move(step)] {
        if (run) step(*run);
    };
}

// ---- the export period --------------------------------------------------------

QWidget* makeExportChooser(Flow& flow, const TransferActions& actions, QWidget* parent) {
    auto* screen = new QWidget(parent);
    auto* outer = column(screen, 14);
    auto* card = new design::Card(true, screen);
    card->setObjectName("export-period-card");
    auto* layout = column(card, 16);
    layout->addWidget(tileHeader("shippingbox.fill", "Export", "Which history?", {}, card));

    const QDate today = QDate::currentDate();
    const auto period = xfer::storedExportPeriod();
    std::vector<design::Segment::Option> options;
    for (const auto choice : xfer::kExportPeriods)
        options.push_back({q(std::string(xfer::rawValue(choice))), q(std::string(xfer::periodTitle(choice)))});
    auto* segment = new design::Segment(options, true, card);
    segment->setObjectName("export-period");
    segment->setSelection(q(std::string(xfer::rawValue(period))));
    layout->addWidget(segment);

    const QDate from = xfer::storedExportFrom(today);
    const QDate to = xfer::storedExportTo(today);
    const auto range = xfer::exportRangeOf(period, from, to, QDateTime::currentDateTime(), QTimeZone::systemTimeZone());
    const bool backwards = period == xfer::ExportPeriod::custom && range.to.value_or(1e300) < range.from.value_or(0);
    const bool whole = !range.from && !range.to;

    if (period == xfer::ExportPeriod::custom) {
        auto* dates = new QWidget;
        auto* grid = new QVBoxLayout(dates);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        const auto dateRow = [&](const QString& label, const QDate& day, bool limited, auto store) {
            auto* row = new QWidget(dates);
            auto* rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(0, 0, 0, 0);
            rowLayout->setSpacing(12);
            rowLayout->addWidget(transferText(label, tsize::kRow, QFont::Medium, primary, row), 1);
            auto* edit = new design::DateField(row);
            edit->setObjectName(limited ? "export-to" : "export-from");
            edit->setShowsTime(false);
            // The last day can't lie after today; the first day has no limit.
            if (limited) edit->setBounds({QDateTime(), QDateTime(today, QTime(23, 59, 59))});
            edit->setValue(QDateTime(day, QTime(12, 0)));
            QObject::connect(edit, &design::DateField::valueWritten, row,
                             [store, run = QPointer<Flow>(&flow)](const QDateTime& picked) {
                                 store(picked.date());
                                 if (run) emit run->changed();
                             });
            rowLayout->addWidget(edit);
            grid->addWidget(row);
        };
        dateRow("From", from, false, [](const QDate& day) { xfer::storeExportFrom(day); });
        // A hairline between the two days.
        grid->addSpacing(8);
        grid->addWidget(hairlineRule(dates));
        grid->addSpacing(8);
        dateRow("To", to, true, [](const QDate& day) { xfer::storeExportTo(day); });
        auto* box = insetBox(dates, card);
        box->setObjectName("export-days");
        layout->addWidget(box);
    }

    const QString summary = backwards ? QStringLiteral("The period ends before it starts.")
                            : whole   ? QStringLiteral("All history \u2014 everything Quorvel keeps")
                                      : q(xfer::rangeSummary(range));
    auto* summaryRow = new QWidget(card);
    auto* summaryLayout = new QHBoxLayout(summaryRow);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    summaryLayout->setSpacing(9);
    auto* mark = new design::SymbolView(
        backwards ? "exclamationmark.triangle.fill" : "calendar", 12,
        [backwards] { return backwards ? QColor(tone::paletteRed()) : QColor(tone::accent()); }, summaryRow);
    mark->setBoxWidth(16);
    summaryLayout->addWidget(mark, 0, Qt::AlignTop);
    summaryLayout->addWidget(transferText(summary, tsize::kCallout, QFont::DemiBold,
                                          backwards ? [] { return QColor(tone::alertText()); } : primary, summaryRow),
                             1);
    layout->addWidget(summaryRow);
    layout->addWidget(transferText(whole ? "Every drive, charge, alert and reading, with your settings, places and "
                                           "automations."
                                         : "Drives and charges that started in the period, and its alerts and "
                                           "readings. Your settings, places and automations are always included in "
                                           "full.",
                                   12.5, QFont::Normal, muted, card));
    outer->addWidget(card);

    auto* start = new TransferButton(whole ? "Export all history" : "Export this period", "square.and.arrow.up", true,
                                     onRun(flow, [range](Flow& run) { run.startExport(range); }), screen);
    start->setEnabled(!backwards);
    auto* buttons = new QWidget(screen);
    auto* buttonColumn = column(buttons, 10, {0, 4, 0, 0});
    start->setParent(buttons);
    buttonColumn->addWidget(start);
    buttonColumn->addWidget(new TransferButton("Cancel", "", false, actions.close, buttons));
    outer->addWidget(buttons);

    // A new period is stored at once; the chooser is built again from it.
    QObject::connect(segment, &design::Segment::selectionWritten, screen,
                     [run = QPointer<Flow>(&flow)](const QVariant& value) {
                         if (auto chosen = xfer::exportPeriodFrom(value.toString().toStdString()))
                             xfer::storeExportPeriod(*chosen);
                         if (run) emit run->changed();
                     });
    return screen;
}

// ---- review ----------------------------------------------------------------------

namespace {

QWidget* carCard(const ImportPreviewCar& car, const TransferActions& actions, QWidget* parent) {
    auto* card = new design::Card(true, parent);
    auto* layout = column(card, 14);
    layout->addWidget(tileHeader("car.side.fill", {}, q(xfer::carTitle(car)), q(car.vin), card));
    if (const auto period = xfer::carPeriod(car)) {
        auto* row = new QWidget(card);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(8);
        auto* mark = new design::SymbolView(
            "calendar", 12, [] { return QColor(tone::accent()); }, row);
        rowLayout->addWidget(mark, 0, Qt::AlignTop);
        auto* texts = new QWidget(row);
        auto* textColumn = column(texts, 2);
        textColumn->addWidget(transferText(q(*period), tsize::kCallout, QFont::DemiBold, primary, texts));
        if (const auto samples = xfer::samplesLine(car))
            textColumn->addWidget(transferText(q(*samples), tsize::kNote, QFont::Normal, muted, texts));
        rowLayout->addWidget(texts, 1);
        layout->addWidget(row);
    }
    if (const auto duplicates = xfer::duplicatesSummary(car.duplicates)) {
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(9);
        auto* mark = new design::SymbolView(
            "checkmark.circle.fill", 12, [] { return QColor(tone::success()); }, row);
        mark->setBoxWidth(16);
        rowLayout->addWidget(mark, 0, Qt::AlignTop);
        auto* text = transferText({}, tsize::kBody, QFont::Normal, secondary, row);
        text->setTextFormat(Qt::RichText);
        text->setSourceText("<b>Already here and left out:</b> " + q(*duplicates).toHtmlEscaped());
        rowLayout->addWidget(text, 1);
        layout->addWidget(insetBox(row, card));
    }
    if (xfer::nothingNewForCar(car))
        layout->addWidget(transferNote("equal.circle", "Nothing new for this car.", card));
    else
        layout->addWidget(statGrid(xfer::carStats(car, actions.distance), card));
    const auto notes = xfer::carNotes(car);
    if (!notes.empty()) {
        auto* list = new QWidget(card);
        auto* listColumn = column(list, 8);
        for (const auto& note : notes) listColumn->addWidget(transferNote(q(note.symbol), q(note.text), list));
        layout->addWidget(list);
    }
    return card;
}

QWidget* sourceChip(const std::optional<ImportPreview>& preview, QWidget* parent) {
    return accentChip(xfer::quorvelArchive(preview) ? "shippingbox.fill" : "square.and.arrow.down.fill",
                      q(xfer::sourceLabel(preview)), tsize::kNote, {10, 5, 10, 5}, parent);
}

QWidget* alreadyHereScreen(const std::optional<ImportPreview>& preview, const TransferActions& actions,
                           QWidget* parent) {
    auto* screen = new QWidget(parent);
    auto* layout = column(screen, 14);
    auto* card = new design::Card(true, screen);
    auto* cardColumn = column(card, 16, {0, 8, 0, 8});
    auto* badge = new SymbolTile("checkmark.circle.fill", 46, 96, SymbolTile::Shape::circle, card);
    badge->setObjectName("already-here-badge");
    badge->setBounces(true);
    cardColumn->addWidget(badge, 0, Qt::AlignHCenter);
    auto* texts = new QWidget(card);
    auto* textColumn = column(texts, 8);
    textColumn->addWidget(sourceChip(preview, texts), 0, Qt::AlignHCenter);
    textColumn->addWidget(
        centred(transferText("Everything is already here", tsize::kScreenTitle, QFont::Bold, primary, texts)));
    textColumn->addWidget(centred(transferText(
        "Every drive, charge, alert and reading in this export is already in Quorvel \u2014 nothing to import.",
        tsize::kBody, QFont::Normal, secondary, texts)));
    cardColumn->addWidget(texts);
    if (preview && !preview->cars.empty()) {
        auto* list = new QWidget;
        auto* listColumn = column(list, 10);
        for (const auto& car : preview->cars)
            listColumn->addWidget(transferNote("car.fill", q(xfer::alreadyHereLine(car)), list));
        cardColumn->addWidget(insetBox(list, card));
    }
    layout->addWidget(card);
    layout->addSpacing(4);
    layout->addWidget(new TransferButton("Done", "", true, actions.close, screen));
    return screen;
}

}  // namespace

QWidget* makeReviewScreen(Flow& flow, const TransferActions& actions, QWidget* parent) {
    const auto& preview = flow.job() ? flow.job()->preview : std::nullopt;
    if (xfer::showsAlreadyHere(preview)) return alreadyHereScreen(preview, actions, parent);

    auto* screen = new QWidget(parent);
    auto* layout = column(screen, 14);
    auto* head = new design::Card(true, screen);
    auto* headColumn = column(head, 10);
    auto* top = new QWidget(head);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(12);
    // Room for the seal at the top of its bounce.
    auto* seal = new SymbolTile(
        "checkmark.seal.fill", 26,
        int(std::ceil(design::Icons::sideForFontSize(26) * motion::sealBounce(motion::kSealBounceSeconds / 2))),
        SymbolTile::Shape::bare, top);
    seal->setObjectName("review-seal");
    seal->setBounces(true);
    topRow->addWidget(seal, 0, Qt::AlignVCenter);
    auto* titles = new QWidget(top);
    auto* titleColumn = column(titles, 2);
    auto* caps = transferCaps("Step 1 of 2 \u00B7 Checked", 10, titles);
    caps->setAlignment(Qt::AlignLeft);
    titleColumn->addWidget(caps);
    titleColumn->addWidget(transferText("Here is what will be added", tsize::kTitle, QFont::Bold, primary, titles));
    topRow->addWidget(titles, 1);
    headColumn->addWidget(top);
    headColumn->addWidget(sourceChip(preview, head), 0, Qt::AlignLeft);
    headColumn->addWidget(
        transferText(q(xfer::reviewExplanation(preview)), tsize::kBody, QFont::Normal, secondary, head));
    layout->addWidget(head);

    if (preview)
        for (const auto& car : preview->cars) layout->addWidget(carCard(car, actions, screen));
    if (const auto notYours = xfer::notYoursText(preview)) {
        auto* note = transferNote("car.2.fill", q(*notYours), screen);
        note->setContentsMargins(4, 0, 4, 0);
        layout->addWidget(note);
    }
    layout->addSpacing(4);
    // Without a preview there is nothing to commit: the button waits for one.
    auto* import = new TransferButton(q(xfer::importButtonTitle(preview)), "arrow.down.to.line", true,
                                      onRun(flow, [](Flow& run) { run.commit(); }), screen);
    import->setEnabled(preview.has_value() && flow.step() == Step::review);
    layout->addWidget(import);
    layout->addWidget(new TransferButton("Cancel", "", false, actions.close, screen));
    return screen;
}

}  // namespace qv::app::pages::transfer
