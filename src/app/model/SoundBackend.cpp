#include "app/model/SoundBackend.h"

#include "core/module/LateModule.h"

namespace qv::app {

namespace {

using MakeSoundBackend = SoundBackend* (*)();

struct SoundOpening {
    SoundBackend* backend = nullptr;
    QString why;
};

SoundOpening openSound() {
    SoundOpening opening;
    std::string error;
    const auto make = reinterpret_cast<MakeSoundBackend>(lateSymbol(kSoundModule, kSoundEntry, &error));
    if (make) opening.backend = make();
    if (!opening.backend)
        opening.why = QStringLiteral("Sound can\u2019t play here: its part of Quorvel is missing. %1")
                          .arg(QString::fromStdString(error));
    return opening;
}

}  // namespace

SoundBackend* soundBackend(QString* why) {
    // Tried once: a module that did not open will not open later in this process.
    static const SoundOpening opening = openSound();
    if (why) *why = opening.why;
    return opening.backend;
}

}  // namespace qv::app
