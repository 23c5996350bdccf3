#pragma once
// Pictures the window drew before its last first frame (its icons, the soft
// shadows of its cards), kept in the cache, so that the next start draws them
// without rendering them again: an icon's SVG read and rendered, or a shadow
// blurred, costs a few tenths of a millisecond each on the window's thread,
// and the sidebar, the toolbar and the first page draw a few dozen. They
// belong to the program file that drew them: another build, or an upgrade,
// draws its own afresh. The list is mapped, not read: the pictures a start
// takes show the file's own pages.

#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/KeptImages.h"

namespace qv::startup::keptpictures {

// Reads the pictures `program` kept and notes what this start draws until its
// first frame, when the list is kept again (only when it changed) and the
// pictures read are dropped. Called once, on the window's thread, before the
// window is made.
void keepForNextStart(std::string_view program);

// The picture under `key`: the kept one while the start lasts (on the
// window's thread), else `draw`'s, noted for the next start (and given again
// if asked again before it). A key names everything the picture is drawn from.
QImage picture(const QString& key, const std::function<QImage()>& draw);
// Whether `picture` notes what it gives for the next start here and now.
bool keeping();

// The program file of this process as it is on disk (its size, time and
// place); empty when it cannot be read, and then nothing is kept.
QString programFingerprint();

// The file's bytes, and back: nothing when they are not a list of the
// pictures of the program file `fingerprint`, as written here. The pictures
// read show `bytes` themselves, held by `holder` as long as one of them is.
struct Picture {
    QString key;
    QImage image;
};
using keptimages::Holder;
std::string encode(const QString& fingerprint, const std::vector<Picture>& pictures);
std::optional<std::vector<Picture>> decode(std::string_view bytes, Holder holder, const QString& fingerprint);
// The same, for bytes of its own.
std::optional<std::vector<Picture>> decode(std::string bytes, const QString& fingerprint);

}  // namespace qv::startup::keptpictures
