#pragma once
// The Space backdrop as the last start's first frame showed it, kept in the
// cache for the next start. Its two glows are gradients over the whole page
// that Qt's painting threads take some 15 M instructions to fill while the
// window's thread waits for them; a start at the same size and drift step
// shows the kept picture instead, and one that differs draws it and keeps its
// own after its first frame. Only the first frame ever reads it.
//
// File: "backdrop.kept.<program>" in the cache, cleared with it. It holds
// what the picture was drawn from, besides its name (size, ratio, drift
// step): the program file (its code and colours) and Qt's version (the
// painter that filled it); a file that differs in any of them, or is damaged,
// is not used. Then the picture's format, size and ratio, and its pixels from
// a 16-byte boundary on, mapped rather than read.

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv::startup::keptbackdrop {

// Notes the program whose picture this start reads and keeps. Called once,
// on the window's thread, before the window is made (after `markStartingUp`).
void keepForNextStart(std::string_view program);

// Whether a picture of `pixels` can be kept: a larger one is better painted
// in place than drawn into a picture first.
bool fits(const QSize& pixels);

// The picture named `name` (a name that says everything the program draws it
// from): the kept one while the start lasts, else `draw`'s, which the first
// frame's end keeps for the next start.
QImage picture(const QString& name, const std::function<QImage()>& draw);

// What the picture is drawn from besides its name: this program file and the
// Qt it runs on; empty when the file cannot be read, and then nothing is kept.
QString drawnFrom();

// The file's bytes, and back: nothing when they are not the picture `name`
// drawn from `from`, as written here.
std::string encode(const QString& from, const QString& name, const QImage& image);
std::optional<QImage> decode(std::string bytes, const QString& from, const QString& name);

}  // namespace qv::startup::keptbackdrop
