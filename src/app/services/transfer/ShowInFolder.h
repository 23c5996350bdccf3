#pragma once
// "Show in folder": the desktop's file manager opens at a file with the file
// selected (org.freedesktop.FileManager1 over the session bus); where no file
// manager answers there, the folder opens as the desktop opens folders.

#include <filesystem>
#include <functional>

namespace qv::app::transfer {

// Returns at once; the bus call does not wait for the file manager.
void showInFolder(const std::filesystem::path& file);

// Tests: replaces how a folder is opened when the bus has no file manager.
void setFolderOpenerForTesting(std::function<void(const std::filesystem::path& folder)> opener);

}  // namespace qv::app::transfer
