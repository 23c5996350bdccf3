// "Show in folder" on a desktop where nothing opens the folder (no file
// manager on the bus, none for folders): the member hears why and where the
// file is, instead of the reason going to the terminal alone.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "app/design/OpenLink.h"
#include "app/services/transfer/ShowInFolder.h"
#include "app/shell/LinkFailure.h"
#include "app/support/EventLoop.h"

namespace qv::app::transfer {
namespace {

class ShowInFolderTest : public ::testing::Test {
protected:
    void TearDown() override {
        setFolderOpenerForTesting({});
        design::setLinkFailureHandler({});
    }
    const std::filesystem::path file_ = "/home/member/Downloads/Quorvel-export-2026-12-15.zip";
};

TEST_F(ShowInFolderTest, NothingToOpenTheFolderSaysWhyToTheCaller) {
    std::vector<std::filesystem::path> tried;
    setFolderOpenerForTesting([&](const std::filesystem::path& folder) {
        tried.push_back(folder);
        return false;
    });
    std::optional<QString> why;
    showInFolder(file_, [&](const QString& text) { why = text; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return why.has_value(); }, 8000));
    EXPECT_EQ(*why, QStringLiteral("No file manager opened the folder. The file is in /home/member/Downloads."));
    EXPECT_EQ(tried, std::vector<std::filesystem::path>{file_.parent_path()});
}

TEST_F(ShowInFolderTest, WithoutACallerTheWindowSaysIt) {
    setFolderOpenerForTesting([](const std::filesystem::path&) { return false; });
    std::vector<QUrl> failed;
    design::setLinkFailureHandler([&](const QUrl& url) { failed.push_back(url); });
    showInFolder(file_);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !failed.empty(); }, 8000));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("/home/member/Downloads"));
    const Notice notice = shell::linkFailureNotice(failed.front());
    EXPECT_EQ(notice.text, "No file manager opened the folder.");
    EXPECT_EQ(notice.detail, "It is on the clipboard to paste: /home/member/Downloads");
}

TEST_F(ShowInFolderTest, AFolderThatOpensSaysNothing) {
    bool failed = false;
    bool opened = false;
    setFolderOpenerForTesting([&](const std::filesystem::path&) { return opened = true; });
    showInFolder(file_, [&](const QString&) { failed = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return opened; }, 8000));
    EXPECT_FALSE(failed);
}

}  // namespace
}  // namespace qv::app::transfer
