#pragma once
// Where alert pictures are kept while their notification shows: a folder of
// this program's own in the private cache (0700), never a shared temporary
// folder; a picture goes when its notification closes, and whatever a crash
// left behind goes at the next start.

#include <QImage>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "app/services/notify/ArtworkCard.h"

namespace qv::app::notify {

// <cache>/alert-art/<program name>, made (0700) on first use.
std::filesystem::path artworkFolder();
void sweepArtworkFolder();

// The picture as a PNG file of its own; empty when it could not be written.
QString writeArtwork(const QImage& image);

// "light", "dark", "art" or "space", from the shared appearance; "auto"
// follows the window's last scheme, else the desktop's. Any thread.
std::string artworkTheme();
// Keeps the desktop's colour scheme for `artworkTheme` from now on. Main
// thread; once per process is enough.
void followDesktopScheme();

// Draws the card with the car's cached photo (never fetched: posting does
// not wait for the network) and writes it; empty when the card is not
// eligible or nothing could be written. Blocks: worker threads.
QString artworkFileFor(const ArtworkCard& card, const std::optional<std::string>& vin);

}  // namespace qv::app::notify
