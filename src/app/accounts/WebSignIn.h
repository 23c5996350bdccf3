#pragma once
// Opens the web sign-in sheet over `over`'s window for a path on the member's
// server; `done` runs when it closes, whether the member pressed "Done" or
// the server reported the account connected. Tests and the gallery may
// stand in for the sheet.

#include <QString>
#include <functional>

class QWidget;

namespace qv::app::pages {

void openWebSignIn(QWidget* over, const QString& path, std::function<void()> done);

using WebSignInOpener = std::function<void(QWidget* over, const QString& path, std::function<void()> done)>;
// None: the real sheet.
void setWebSignInOpenerForTesting(WebSignInOpener opener);

}  // namespace qv::app::pages
