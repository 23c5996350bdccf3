// A module opened when its feature is first used: found in the build's
// module folder, and a missing one says why instead of failing silently.

#include <gtest/gtest.h>

#include "app/model/LateLibrary.h"

namespace qv::app {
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

}  // namespace late_library_test
}  // namespace qv::app
