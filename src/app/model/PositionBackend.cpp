#include "app/model/PositionBackend.h"

#include "app/startup/LateLibrary.h"

namespace qv::app {

namespace {
using MakePositionFeed = PositionFeed* (*)();
}  // namespace

PositionOpening openPositionFeed() {
    PositionOpening opening;
    QString error;
    const auto make = reinterpret_cast<MakePositionFeed>(
        startup::lateSymbol(QString::fromLatin1(kPositionModule), kPositionEntry, &error));
    if (!make) {
        opening.missing =
            QStringLiteral("Your position can\u2019t be found here: its part of Quorvel is missing. %1").arg(error);
        return opening;
    }
    opening.feed.reset(make());
    return opening;
}

}  // namespace qv::app
