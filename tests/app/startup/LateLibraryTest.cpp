// A module opened when its feature is first used: found in the build's
// module folder, and a missing one says why instead of failing silently.

#include <elf.h>
#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <vector>

#include "app/model/PositionBackend.h"
#include "app/model/SoundBackend.h"
#include "app/startup/LateLibrary.h"

namespace qv::startup {
namespace late_library_test {

TEST(LateLibrary, OpensTheBuiltWebSignInModuleAndSaysWhyAMissingOneIsNot) {
    QString why;
    EXPECT_NE(lateSymbol(QStringLiteral("quorvel-websignin"), "quorvel_web_sign_in_view", &why), nullptr)
        << why.toStdString();

    EXPECT_EQ(lateSymbol(QStringLiteral("quorvel-websignin"), "no_such_entry", &why), nullptr);
    EXPECT_FALSE(why.isEmpty());

    EXPECT_EQ(lateSymbol(QStringLiteral("quorvel-nothing"), "entry", &why), nullptr);
    EXPECT_EQ(why, QStringLiteral("The module quorvel-nothing is not installed."));
}

TEST(LateLibrary, EveryModuleOfTheBuildOpensItsEntry) {
    struct Case {
        const char* module;
        const char* entry;
    };
    const Case cases[] = {
        {"quorvel-websignin", "quorvel_web_sign_in_view"},
        {app::kSoundModule, app::kSoundEntry},
        {app::kPositionModule, app::kPositionEntry},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_NE(lateSymbol(QString::fromLatin1(c.module), c.entry, &why), nullptr)
            << c.module << ": " << why.toStdString();
    }
}

// The libraries a program names to be loaded with it (its DT_NEEDED entries).
std::vector<std::string> neededLibraries(const QString& program) {
    QFile file(program);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray image = file.readAll();
    const auto* bytes = reinterpret_cast<const unsigned char*>(image.constData());
    if (image.size() < qsizetype(sizeof(Elf64_Ehdr))) return {};
    Elf64_Ehdr header;
    std::memcpy(&header, bytes, sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return {};
    auto section = [&](std::size_t index) {
        Elf64_Shdr s;
        std::memcpy(&s, bytes + header.e_shoff + index * header.e_shentsize, sizeof s);
        return s;
    };
    std::vector<std::string> needed;
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr dynamic = section(i);
        if (dynamic.sh_type != SHT_DYNAMIC) continue;
        const Elf64_Shdr strings = section(dynamic.sh_link);
        for (std::size_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size; at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            std::memcpy(&entry, bytes + dynamic.sh_offset + at, sizeof entry);
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag == DT_NEEDED)
                needed.emplace_back(reinterpret_cast<const char*>(bytes + strings.sh_offset + entry.d_un.d_val));
        }
    }
    return needed;
}

// What only a later feature needs is opened with it: linked into the
// application, it would be loaded before the first frame of every start.
TEST(LateLibrary, TheApplicationLinksNoneOfTheLibrariesItsModulesOpen) {
    const std::vector<std::string> needed = neededLibraries(QStringLiteral(QUORVEL_APP));
    ASSERT_FALSE(needed.empty()) << "no libraries read from " << QUORVEL_APP;
    ASSERT_NE(std::find_if(needed.begin(), needed.end(),
                           [](const std::string& name) { return name.starts_with("libQt6Widgets"); }),
              needed.end());
    for (const char* late : {"libQt6Multimedia", "libQt6Positioning", "libQt6WebEngine", "libQt6Network"})
        for (const std::string& name : needed) EXPECT_FALSE(name.starts_with(late)) << name;
}

}  // namespace late_library_test
}  // namespace qv::startup
