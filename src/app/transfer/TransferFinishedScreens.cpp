// The last screens of a run: what an import wrote, and the export with its
// save buttons.

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/StatGrid.h"
#include "app/design/TextStyles.h"
#include "app/design/TransferColors.h"
#include "app/kit/CardTitle.h"
#include "app/transfer/RevealInView.h"
#include "app/transfer/TransferBadges.h"
#include "app/transfer/TransferFileName.h"
#include "app/transfer/TransferParts.h"
#include "app/transfer/TransferScreens.h"
#include "core/text/DetailFormat.h"
#include "core/text/TransferText.h"

namespace qv::app::pages::transfer {
namespace finished {

namespace tsize = qv::design::transfer::size;
namespace tone = qv::design::transfer;
namespace xfer = qv::app::transfer;
using Flow = xfer::TransferFlow;

QString q(const std::string& text) { return QString::fromStdString(text); }
QColor primary() { return tone::primaryText(); }
QColor secondary() { return tone::secondaryText(); }
QColor muted() { return tone::mutedText(); }
QColor alert() { return tone::alertText(); }

// The finished ring above a column of texts, in an inset card.
QWidget* finishedCard(const QString& glyph, QWidget* texts, QWidget* parent) {
    auto* card = new design::Card(true, parent);
    auto* cardColumn = column(card, 18, {0, 6, 0, 6});
    auto* ring = new TransferRing(164, 13, card);
    ring->show(1, glyph, true, false);
    cardColumn->addWidget(ring, 0, Qt::AlignHCenter);
    texts->setParent(card);
    cardColumn->addWidget(texts);
    return card;
}

QWidget* insideRow(const TransferResultCar& car, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new design::SymbolView(
                          "car.fill", 12, [] { return QColor(tone::accent()); }, row),
                      0, Qt::AlignTop);
    auto* texts = new QWidget(row);
    auto* textColumn = column(texts, 2);
    textColumn->addWidget(transferText(q(car.name.value_or(car.vin)), tsize::kRow, QFont::DemiBold, primary, texts));
    textColumn->addWidget(transferText(q(xfer::exportedCarCounts(car)), tsize::kNote, QFont::Normal, muted, texts));
    layout->addWidget(texts, 1);
    return row;
}

}  // namespace finished

QWidget* makeImportedScreen(qv::app::transfer::TransferFlow& flow, const TransferActions& actions, QWidget* parent) {
    using namespace finished;
    auto* screen = new QWidget(parent);
    auto* layout = column(screen, 14);
    auto* texts = new QWidget;
    auto* textColumn = column(texts, 6);
    textColumn->addWidget(transferCaps("Import finished", 10.5, texts));
    textColumn->addWidget(centred(transferText(
        flow.resolvedSource() == xfer::ImportSource::quorvel ? "The export is restored" : "Your Tessie history is in",
        tsize::kScreenTitle, QFont::Bold, primary, texts)));
    textColumn->addWidget(centred(
        transferText("It shows on Drives, Charges and Graphs now. Place names fill in over the next few minutes.",
                     tsize::kBody, QFont::Normal, secondary, texts)));
    layout->addWidget(finishedCard("tray.and.arrow.down.fill", texts, screen));
    layout->addWidget(
        statGrid(xfer::importedStats(flow.job() ? flow.job()->result : std::nullopt, actions.distance), screen));
    layout->addSpacing(4);
    auto* done = new TransferButton("Done", "", true, actions.close, screen);
    layout->addWidget(done);
    revealWhenShown(done);
    return screen;
}

QWidget* makeExportedScreen(qv::app::transfer::TransferFlow& flow, const TransferActions& actions, QWidget* parent) {
    using namespace finished;
    auto* screen = new QWidget(parent);
    auto* layout = column(screen, 14);
    auto* texts = new QWidget;
    auto* textColumn = column(texts, 6);
    textColumn->addWidget(transferCaps("Export ready", 10.5, texts));
    auto* name = new TransferFileName(
        flow.exportFile() ? q(flow.exportFile()->filename().string()) : QStringLiteral("Your export"), tsize::kHeadline,
        texts);
    name->setObjectName("export-file-name");
    textColumn->addWidget(name);
    textColumn->addWidget(accentChip("calendar", q(xfer::exportRangeText(flow)), tsize::kBody, {10, 4, 10, 4}, texts),
                          0, Qt::AlignHCenter);
    if (flow.job() && flow.job()->size)
        textColumn->addWidget(centred(transferText(
            q(formatMegabytes(clampedWhole(flow.job()->size))) + " \u00B7 a README inside says what each file holds",
            tsize::kBody, QFont::Normal, secondary, texts)));
    auto* card = finishedCard("shippingbox.fill", texts, screen);
    auto* cardColumn = static_cast<QVBoxLayout*>(card->layout());
    if (flow.savedTo())
        cardColumn->addWidget(transferNote("checkmark.circle.fill",
                                           "Saved to " + q(flow.savedTo()->parent_path().filename().string()), card));
    // A failed save keeps the screen as it was and says why, in the alert colour.
    if (flow.failure()) {
        auto* failed = transferText(q(*flow.failure()), tsize::kBody, QFont::Medium, alert, card);
        failed->setObjectName("save-failure");
        cardColumn->addWidget(centred(failed));
    }
    cardColumn->addWidget(insetNote("arrow.uturn.backward.circle.fill",
                                    "Import this zip back into Quorvel \u2014 here or on another server \u2014 to "
                                    "restore or move your history. Anything already there is skipped.",
                                    card));
    layout->addWidget(card);

    const auto& result = flow.job() ? flow.job()->result : std::nullopt;
    if (result && result->cars && !result->cars->empty()) {
        auto* inside = new design::Card(true, screen);
        auto* insideColumn = column(inside, 12);
        insideColumn->addWidget(new design::QVCardTitle("What's inside", std::nullopt, inside));
        for (const auto& car : *result->cars) insideColumn->addWidget(insideRow(car, inside));
        const ExportRange range = result->range.value_or(flow.range());
        insideColumn->addWidget(transferText(!range.from && !range.to
                                                 ? "Plus your settings, places and automations, and each car's details."
                                                 : "Counts are for the period. Your settings, places and automations "
                                                   "are included in full.",
                                             tsize::kNote, QFont::Normal, muted, inside));
        layout->addWidget(inside);
    }
    const bool saved = flow.savedTo().has_value();
    auto* buttons = new QWidget(screen);
    auto* buttonColumn = column(buttons, 10, {0, 4, 0, 0});
    // While the copy runs the button says so and takes no second press.
    auto* save = new TransferButton(flow.saving() ? "Saving\u2026"
                                    : saved       ? "Save again\u2026"
                                                  : "Save\u2026",
                                    "square.and.arrow.down", !saved, actions.save, buttons);
    save->setEnabled(!flow.saving());
    buttonColumn->addWidget(save);
    if (saved)
        buttonColumn->addWidget(new TransferButton("Show in folder", "folder", true, actions.showInFolder, buttons));
    layout->addWidget(buttons);
    // The screen is taller than a short window's sheet: what to do next stays in sight.
    revealWhenShown(buttons);
    return screen;
}

}  // namespace qv::app::pages::transfer
