#pragma once
// Opens the web sign-in sheet over `over`'s window for a path on the member's
// server; `done` runs when it closes, whether the member pressed "Done" or
// the server reported the account connected, or the sign-in went to the
// browser. Tests and the gallery may
// stand in for the sheet.

#include <QString>
#include <cstdint>
#include <functional>

#include "core/model/TeslaAccounts.h"

class QWidget;

namespace qv::app::pages {

// How the sheet ended: closed, or with its sign-in handed to the browser,
// where the member may still finish it.
enum class SignInEnd { closed, inBrowser };

void openWebSignIn(QWidget* over, const QString& path, std::function<void(SignInEnd)> done);

// After the sheet of a "Connect Tesla" closed: removes the account that the
// connect made when the sign-in left it as it was made (not connected, no
// cars) — the member gave up, and an empty "not connected" row would stay
// behind for each try. Never for a sign-in handed to the browser. An account the sign-in connected, or that is gone,
// is left alone. Blocking: workers only; throws as the server's calls do.
void removeAbandonedAccount(std::int64_t createdId);
// Whether the account `id` of the list is as a "Connect Tesla" made it: not
// connected and without cars. False when it is not in the list.
bool isAbandonedAccount(const TeslaAccountsFull& accounts, std::int64_t id);

using WebSignInOpener = std::function<void(QWidget* over, const QString& path, std::function<void(SignInEnd)> done)>;
// None: the real sheet.
void setWebSignInOpenerForTesting(WebSignInOpener opener);

}  // namespace qv::app::pages
