// Every page of the sidebar, and the pages pushed from them, lays out its
// content in the one page frame: the column inset by the page margin on every
// side, or by the named insets of the few pages whose layout asks for more.
// A page that set margins of its own would stand apart from the others.

#include <gtest/gtest.h>

#include <QLayout>
#include <QScrollArea>
#include <map>
#include <memory>
#include <set>

#include "app/design/PageFrame.h"
#include "app/design/Spacing.h"
#include "app/model/ModelFixture.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "app/shell/Dest.h"
#include "app/shell/PageList.h"

namespace qv::app::test {
namespace {

// The column that holds a page's content: the scrolled widget's (the page's
// own scroll area, or the one its state slot stands in for), or the page's
// own where nothing scrolls.
QLayout* contentColumn(QWidget* page) {
    for (auto* scroll : page->findChildren<QScrollArea*>()) {
        QWidget* holder = scroll->parentWidget();
        if (qobject_cast<design::PageStateSlot*>(holder)) holder = holder->parentWidget();
        if (holder == page && scroll->widget()) return scroll->widget()->layout();
    }
    return page->layout();
}

class PageFrameTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        commands_ = std::make_unique<CarCommandService>(*model_);
        context_ = std::make_unique<PageContext>(PageContext{*model_, requests_, *commands_});
    }

    PageRequests requests_{shell::pageRegistry()};
    std::unique_ptr<CarCommandService> commands_;
    std::unique_ptr<PageContext> context_;
};

TEST_F(PageFrameTest, EveryPageInsetsItsContentByThePageMarginOrItsNamedInsets) {
    // The map runs to the page's edges; the whole-window driving view and
    // the sign-in and welcome scenes are no pages of the sidebar.
    const std::set<QString> fullBleed = {pageid::map};
    std::vector<QString> ids;
    for (shell::Dest dest : shell::kAllDests) ids.push_back(shell::destId(dest));
    ids.push_back(pageid::notifications);

    const std::map<QString, QMargins> named = {
        {pageid::dashboard, design::spacing::kHeroPageInsets},
        {pageid::controls, design::spacing::kHeroPageInsets},
        {pageid::drives, design::spacing::kHistoryPageInsets},
        {pageid::charges, design::spacing::kHistoryPageInsets},
    };
    for (const QString& id : ids) {
        if (fullBleed.count(id)) continue;
        SCOPED_TRACE(id.toStdString());
        const PageEntry* entry = shell::pageRegistry().find(id);
        ASSERT_TRUE(entry);
        std::unique_ptr<QWidget> page(entry->make(*context_, nullptr));
        QLayout* column = contentColumn(page.get());
        ASSERT_TRUE(column);
        const auto insets = named.find(id);
        EXPECT_EQ(column->contentsMargins(), insets == named.end() ? design::spacing::kPageInsets : insets->second);
    }
}

}  // namespace
}  // namespace qv::app::test
