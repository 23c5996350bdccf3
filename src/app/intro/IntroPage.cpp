#include "app/intro/IntroPage.h"

#include "app/intro/IntroView.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {

void registerIntroPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::intro;
    entry.title = QStringLiteral("Welcome");
    entry.make = [](PageContext& context, QWidget* parent) {
        return new IntroView(
            context.model,
            [finish = context.finishIntro](bool startDemo) {
                if (finish) finish(startDemo);
            },
            parent);
    };
    registry.add(std::move(entry));
}

}  // namespace qv::app::pages
