#pragma once
// The Space backdrop as the last start's first frame showed it, kept for the
// next start. Its two glows are gradients over the whole page, which Qt's
// painting threads take some 15 M instructions to fill while the window's
// thread waits for them; a start at the same size and drift step shows the
// kept picture instead. One picture, too large for the list of small ones
// (KeptPictures), is kept in a file of its own, mapped rather than read.
//
// File: "backdrop.kept.<program>" in the cache: the program file's
// fingerprint and the picture's name, its pixel format (opaque, or
// premultiplied alpha), size and pixel ratio, then its pixels from a 16-byte
// boundary on. A file of another program
// file, of another name, or damaged, is not used: the backdrop is drawn, and
// kept again after the first frame.

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv::startup::keptbackdrop {

// Notes the program whose picture this start reads and keeps. Called once,
// on the window's thread, before the window is made.
void keepForNextStart(std::string_view program);

// Whether a picture of `pixels` under `name` can be kept: a larger one is
// better painted in place than drawn into a picture first.
bool fits(const QString& name, const QSize& pixels);

// The picture named `name` (a name that says everything it is drawn from):
// the kept one while the start lasts, on the window's thread, else `draw`'s,
// which the first frame's end keeps for the next start.
QImage picture(const QString& name, const std::function<QImage()>& draw);

// The file's bytes, and back: nothing when they are not the picture `name`
// of the program file `fingerprint`, as written here.
std::string encode(const QString& fingerprint, const QString& name, const QImage& image);
std::optional<QImage> decode(std::string bytes, const QString& fingerprint, const QString& name);

}  // namespace qv::startup::keptbackdrop
