#include "app/model/PositionBackend.h"

#include "core/module/LateModule.h"

namespace qv::app {

namespace {
using MakePositionFeed = PositionFeed* (*)();
}  // namespace

PositionOpening openPositionFeed() {
    PositionOpening opening;
    std::string error;
    const auto make = reinterpret_cast<MakePositionFeed>(lateSymbol(kPositionModule, kPositionEntry, &error));
    if (!make) {
        opening.missing = QStringLiteral("Your position can\u2019t be found here: its part of Quorvel is missing. %1")
                              .arg(QString::fromStdString(error));
        return opening;
    }
    opening.feed.reset(make());
    return opening;
}

}  // namespace qv::app
