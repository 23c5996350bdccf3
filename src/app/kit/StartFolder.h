#pragma once
// Where a file dialog opens: the member's Downloads folder, else their home,
// never the folder the process happened to start in. A dialog that opens a
// file carries on where the member last saved or picked one.

#include <QString>

namespace qv::design {

// `downloads` when it is a folder that exists, else `home`.
QString startFolderOf(const QString& downloads, const QString& home);
// The member's own: their Downloads location and home folder.
QString startFolder();
// `name` inside the start folder: what a save dialog proposes.
QString startPath(const QString& name);
// The folder of the file last saved or picked through a dialog while this
// program runs, as long as it exists; else the start folder.
QString lastFolder();
void rememberFolderOf(const QString& file);

}  // namespace qv::design
