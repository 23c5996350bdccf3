#pragma once
// Where a file dialog opens: the member's Downloads folder, else their home,
// never the folder the process happened to start in.

#include <QString>

namespace qv::design {

// `downloads` when it is a folder that exists, else `home`.
QString startFolderOf(const QString& downloads, const QString& home);
// The member's own: their Downloads location and home folder.
QString startFolder();
// `name` inside the start folder: what a save dialog proposes.
QString startPath(const QString& name);

}  // namespace qv::design
