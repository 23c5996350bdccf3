#pragma once
// The screens of the transfer sheet, one per step: the period chooser, the
// review, and the imported and exported screens (the progress screen is a
// class of its own that stays in place). Each is built from the flow as it
// stands; the sheet builds the screen again when the flow changes.

#include <QWidget>
#include <functional>

#include "app/services/transfer/ImportCarTexts.h"
#include "app/services/transfer/TransferFlow.h"
#include "app/services/transfer/TransferStagePlan.h"

namespace qv::app::pages::transfer {

// What the screens ask of the sheet around them.
struct TransferActions {
    std::function<void()> close;              // cancel the run, then close the sheet
    std::function<void()> chooseAnotherFile;  // close, then open the file picker again
    std::function<void()> save;               // the save dialog, then the flow's save
    std::function<void()> showInFolder;
    qv::app::transfer::CarNames carNames;
    int carCount = 0;
    qv::app::transfer::DistanceText distance;
};

// What a screen's control does to its run: nothing once the run has gone
// (its owner dropped it while the screen still stood).
std::function<void()> onRun(qv::app::transfer::TransferFlow& flow,
                            std::function<void(qv::app::transfer::TransferFlow&)> step);

QWidget* makeExportChooser(qv::app::transfer::TransferFlow& flow, const TransferActions& actions,
                           QWidget* parent = nullptr);
QWidget* makeReviewScreen(qv::app::transfer::TransferFlow& flow, const TransferActions& actions,
                          QWidget* parent = nullptr);
QWidget* makeImportedScreen(qv::app::transfer::TransferFlow& flow, const TransferActions& actions,
                            QWidget* parent = nullptr);
QWidget* makeExportedScreen(qv::app::transfer::TransferFlow& flow, const TransferActions& actions,
                            QWidget* parent = nullptr);

}  // namespace qv::app::pages::transfer
