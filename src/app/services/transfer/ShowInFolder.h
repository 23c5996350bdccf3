#pragma once
// "Show in folder": the desktop's file manager opens at a file with the file
// selected (org.freedesktop.FileManager1 over the session bus); where no file
// manager answers there, the folder opens as the desktop opens folders; where
// nothing opens it either, the member is told why and where the file is.

#include <QString>
#include <filesystem>
#include <functional>

namespace qv::app::transfer {

// Returns at once; the bus call does not wait for the file manager. When
// nothing opened the folder, `failed` hears why (a sentence naming the
// file's folder), on the main thread; without it the window's link failure
// handler does, as for an address no program opened.
void showInFolder(const std::filesystem::path& file, std::function<void(const QString& why)> failed = {});

// The sentence `failed` hears.
QString folderNotOpenedText(const std::filesystem::path& folder);

// Tests: replaces how a folder is opened when the bus has no file manager;
// it returns whether the folder opened.
void setFolderOpenerForTesting(std::function<bool(const std::filesystem::path& folder)> opener);

}  // namespace qv::app::transfer
