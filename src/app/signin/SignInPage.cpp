#include "app/signin/SignInPage.h"

#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/signin/LoginView.h"

namespace qv::app::pages {

void registerSignInPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::signIn;
    entry.title = QStringLiteral("Sign in");
    // A sign-in makes the model's `authed()` true; the root follows it.
    entry.make = [](PageContext& context, QWidget* parent) { return new LoginView(context.model, parent); };
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
