// Where the file dialogs open: the Downloads folder when there is one, else
// the home folder; never the process's working folder. An open dialog
// carries on in the folder of the last file saved or picked, while it exists.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/kit/StartFolder.h"

namespace qv::design {
namespace {

TEST(StartFolderTest, DownloadsWhenItExistsElseHome) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    const QString downloads = root.filePath(QStringLiteral("home/Downloads"));
    ASSERT_TRUE(QDir().mkpath(home));
    EXPECT_EQ(startFolderOf(downloads, home), home) << "no Downloads folder yet";
    EXPECT_EQ(startFolderOf(QString(), home), home) << "no Downloads location at all";
    ASSERT_TRUE(QDir().mkpath(downloads));
    EXPECT_EQ(startFolderOf(downloads, home), downloads);

    // The member's own folders, whichever the process started in.
    if (QDir::currentPath() != QDir::homePath()) {
        EXPECT_NE(startFolder(), QDir::currentPath());
    }
    EXPECT_EQ(startPath(QStringLiteral("export.zip")), QDir(startFolder()).filePath(QStringLiteral("export.zip")));
}

TEST(StartFolderTest, AnOpenDialogCarriesOnWhereAFileWasLastSaved) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString saved = root.filePath(QStringLiteral("saved"));
    ASSERT_TRUE(QDir().mkpath(saved));
    rememberFolderOf(QDir(saved).filePath(QStringLiteral("mine.zip")));
    EXPECT_EQ(lastFolder(), saved);
    // The save dialog still proposes the start folder.
    EXPECT_EQ(startPath(QStringLiteral("export.zip")), QDir(startFolder()).filePath(QStringLiteral("export.zip")));
    ASSERT_TRUE(QDir(saved).removeRecursively());
    EXPECT_EQ(lastFolder(), startFolder()) << "a folder that went";
}

}  // namespace
}  // namespace qv::design
