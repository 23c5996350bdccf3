// A module opened when its feature is first used: found in the build's
// module folder, and a missing one says why instead of failing silently.

#include <elf.h>
#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <vector>

#include "app/model/PositionBackend.h"
#include "app/model/SoundBackend.h"
#include "core/http/HttpEngine.h"
#include "core/module/LateModule.h"
#include "core/store/SecretStore.h"

namespace qv {
namespace late_modules_test {

TEST(LateModules, OpensTheBuiltWebSignInModuleAndSaysWhyAMissingOneIsNot) {
    std::string why;
    EXPECT_NE(lateSymbol("quorvel-websignin", "quorvel_web_sign_in_view", &why), nullptr) << why;

    EXPECT_EQ(lateSymbol("quorvel-websignin", "no_such_entry", &why), nullptr);
    EXPECT_NE(why.find("no_such_entry"), std::string::npos) << why;

    EXPECT_EQ(lateSymbol("quorvel-nothing", "entry", &why), nullptr);
    EXPECT_EQ(why, "The module quorvel-nothing is not installed.");
}

TEST(LateModules, EveryModuleOfTheBuildOpensItsEntry) {
    struct Case {
        const char* module;
        const char* entry;
    };
    const Case cases[] = {
        {"quorvel-websignin", "quorvel_web_sign_in_view"},
        {app::kSoundModule, app::kSoundEntry},
        {app::kPositionModule, app::kPositionEntry},
        {kTransferModule, kTransferEntry},
        {kKeyringModule, kKeyringEntry},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_NE(lateSymbol(c.module, c.entry, &why), nullptr) << c.module << ": " << why;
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
TEST(LateModules, TheApplicationLinksNoneOfTheLibrariesItsModulesOpen) {
    const std::vector<std::string> needed = neededLibraries(QStringLiteral(QUORVEL_APP));
    ASSERT_FALSE(needed.empty()) << "no libraries read from " << QUORVEL_APP;
    ASSERT_NE(std::find_if(needed.begin(), needed.end(),
                           [](const std::string& name) { return name.starts_with("libQt6Widgets"); }),
              needed.end());
    for (const char* late :
         {"libQt6Multimedia", "libQt6Positioning", "libQt6WebEngine", "libQt6Network", "libcurl", "libsecret"})
        for (const std::string& name : needed) EXPECT_FALSE(name.starts_with(late)) << name;
}

}  // namespace late_modules_test
}  // namespace qv
