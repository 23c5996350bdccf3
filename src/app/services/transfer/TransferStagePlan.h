#pragma once
// Which stages a run lists, their words and which one is under way, from the
// flow alone: its kind, whether an import was committed, the job's phase,
// the bytes moved and the preview's counts. Also the sheet's headings.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/services/transfer/TransferFlow.h"
#include "core/text/FormatContext.h"

namespace qv::app::transfer {

struct TransferStage {
    std::string id;
    std::string title;
    std::optional<std::string> caption;  // shown while the stage is active or failed
    bool operator==(const TransferStage&) const = default;
};

struct StagePlan {
    std::vector<TransferStage> stages;
    int current = 0;  // the list's length: every stage done
    bool operator==(const StagePlan&) const = default;
};

// The name of the account's car with that VIN, absent when it has none.
using CarNames = std::function<std::optional<std::string>(const std::string& vin)>;

// `carCount`: how many cars the account has (car captions need two or more).
StagePlan stagePlan(const TransferFlow& flow, const CarNames& names, int carCount, const FormatContext& context = {});
// The current stage of the import before its commit.
int analysisStage(const TransferFlow& flow);

struct Heading {
    std::string kicker;
    std::string title;
    bool operator==(const Heading&) const = default;
};
Heading progressHeading(const TransferFlow& flow);
// "Export all data", "Import data", "Import from Tessie", "Import a Quorvel export".
std::string sheetTitle(const TransferFlow& flow);
// The export's period line: the result's range, else the job's, else the flow's.
std::string exportRangeText(const TransferFlow& flow, const FormatContext& context = {});

// The review found nothing new for any car.
bool nothingNew(const TransferFlow& flow);
struct ToolbarItems {
    bool cancel = false;
    bool done = false;
    bool operator==(const ToolbarItems&) const = default;
};
ToolbarItems toolbarItems(const TransferFlow& flow);

// What the failure panel offers.
// `commitAgain`: "Try again" with the same file, and "Choose another file".
enum class FailureOffer { tryAgain, otherSource, commitAgain, chooseAnotherFile };
FailureOffer failureOffer(const TransferFlow& flow);
// The source "Try as …" retries with: Quorvel after Tessie, else Tessie.
ImportSource otherSource(ImportSource chosen);

}  // namespace qv::app::transfer
