#pragma once
// The words of the review screen: where the archive comes from, what the
// import button adds, the cars left out and the already-here lines.

#include <optional>
#include <string>

#include "core/model/Transfer.h"
#include "core/text/FormatContext.h"

namespace qv::app::transfer {

// The archive is a Quorvel export; anything else (no preview included) reads as Tessie.
bool quorvelArchive(const std::optional<ImportPreview>& preview);
// The already-here variant: a preview in which no car brings anything new.
bool showsAlreadyHere(const std::optional<ImportPreview>& preview);
// "From Tessie", "From a Quorvel export", "From a Quorvel export of Mar 4, 2025".
std::string sourceLabel(const std::optional<ImportPreview>& preview, const FormatContext& context = {});
// "Import 12 drives & 3 charges", else "Import 40 readings", else "Import 2 alerts".
std::string importButtonTitle(const std::optional<ImportPreview>& preview, const FormatContext& context = {});
// "Left out — not a car you can import into here: A, B."; absent without entries.
std::optional<std::string> notYoursText(const std::optional<ImportPreview>& preview);
// "Nova: 3 drives · 12 charges", or "…: nothing in the export".
std::string alreadyHereLine(const ImportPreviewCar& car, const FormatContext& context = {});
// The line under the header that says why nothing is counted twice.
std::string reviewExplanation(const std::optional<ImportPreview>& preview);

}  // namespace qv::app::transfer
