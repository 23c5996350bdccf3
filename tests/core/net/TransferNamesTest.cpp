// The names a transfer writes and sends: a server's name never leaves the
// private folder, and the archive's name cannot add a query item.

#include <gtest/gtest.h>

#include "core/net/TransferCalls.h"
#include "core/net/TransferNames.h"

namespace qv {
namespace transfer_names_test {

constexpr double k15Dec2026 = 1'797'336'000'000;  // 2026-12-15 12:00 UTC

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(TransferNamesTest, TheDownloadedArchiveIsNamedSafely) {
    struct Case {
        const char* what;
        std::optional<std::string> job;
        std::optional<std::string> disposition;
        std::string name;
    };
    const Case cases[] = {
        {"job's name", "history.zip", "other.zip", "history.zip"},
        {"case-sensitive ending", "history.ZIP", "other.zip", "other.zip"},
        {"job's name with a slash", "a/history.zip", std::nullopt, "Quorvel-export-2026-12-15.zip"},
        {"job's name with a backslash", "a\\history.zip", std::nullopt, "Quorvel-export-2026-12-15.zip"},
        {"job's name with dots", "..zip", std::nullopt, "Quorvel-export-2026-12-15.zip"},
        {"job's name with a control character", "his\ntory.zip", std::nullopt, "Quorvel-export-2026-12-15.zip"},
        {"only the ending", ".zip", std::nullopt, "Quorvel-export-2026-12-15.zip"},
        {"suggested path reduced", std::nullopt, "../../etc/cron.d/evil.zip", "evil.zip"},
        {"suggested windows path reduced", std::nullopt, "..\\..\\evil.zip", "evil.zip"},
        {"suggested control characters dropped", std::nullopt, std::string("ev\x01il\x7f.zip"), "evil.zip"},
        {"suggested NUL dropped", std::nullopt, std::string("ev\0il.zip", 9), "evil.zip"},
        {"suggested dots refused", std::nullopt, "a/..", "Quorvel-export-2026-12-15.zip"},
        {"suggested not a zip", std::nullopt, "evil.sh", "Quorvel-export-2026-12-15.zip"},
        {"nothing", std::nullopt, std::nullopt, "Quorvel-export-2026-12-15.zip"},
        // A name the file system cannot store once cost the whole download.
        {"job's name of 255 bytes", std::string(251, 'a') + ".zip", std::nullopt, std::string(251, 'a') + ".zip"},
        {"job's name of 256 bytes", std::string(252, 'a') + ".zip", std::nullopt, "Quorvel-export-2026-12-15.zip"},
        {"long job name, short suggestion", std::string(300, 'a') + ".zip", "short.zip", "short.zip"},
        {"suggested name long in UTF-8 bytes", std::nullopt, repeated("\u00e9", 126) + ".zip",
         "Quorvel-export-2026-12-15.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(exportFileName(c.job, c.disposition, k15Dec2026), c.name);
    }
}

TEST(TransferNamesTest, TheDispositionFieldNamesItsFile) {
    EXPECT_EQ(dispositionFileName(R"(attachment; filename="a b.zip")"), "a b.zip");
    EXPECT_EQ(dispositionFileName("attachment; filename=plain.zip; size=3"), "plain.zip");
    EXPECT_EQ(dispositionFileName(R"(attachment; filename="q\"uote.zip")"), "q\"uote.zip");
    EXPECT_FALSE(dispositionFileName("attachment"));
}

TEST(TransferNamesTest, TheUploadNameStaysInsideItsQueryItem) {
    EXPECT_EQ(uploadPath("a&b=c+d?e#f g.zip", "tessie"),
              "/api/app/import?source=tessie&name=a%26b%3Dc%2Bd%3Fe%23f%20g.zip");
    EXPECT_EQ(uploadPath("", "auto"), "/api/app/import?source=auto&name=export.zip");
    EXPECT_EQ(uploadPath("Fahrtenbuch ä.zip", "quorvel"),
              "/api/app/import?source=quorvel&name=Fahrtenbuch%20%C3%A4.zip");
}

TEST(TransferNamesTest, TheExportBodyWritesWholeBoundsThenTheZone) {
    EXPECT_EQ(dumpJson(exportRequestBody({}, "Europe/Berlin")), R"({"tz":"Europe/Berlin"})");
    EXPECT_EQ(dumpJson(exportRequestBody({std::nullopt, 99.7}, "UTC")), R"({"to":99,"tz":"UTC"})");
    EXPECT_EQ(dumpJson(exportRequestBody({1.0, 2.0}, "UTC")), R"({"from":1,"to":2,"tz":"UTC"})");
}

}  // namespace transfer_names_test
}  // namespace qv
