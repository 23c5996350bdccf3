// The settings page's frame: the overview with its category tiles, a search
// with hits and one without, the administrators' tiles, the section frames
// (headings, notes, footers, the administration placeholder), and the page
// when the settings could not be loaded — at the window sizes members use.

#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/SearchField.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/settings/SettingsGroups.h"
#include "app/settings/SettingsOverview.h"
#include "app/settings/SettingsPage.h"
#include "app/settings/SettingsSectionBox.h"
#include "app/shell/PageList.h"
#include "app/shell/Router.h"
#include "core/store/Store.h"

namespace {

using namespace qv::app;
using namespace qv::app::pages;

enum class Overview { tiles, chosen, search, widgets, noHits, admin };

// The page's column as it looks loaded: the overview, then the sections of
// the chosen category with their frames (their cards are the cards' own
// pictures).
class SettingsFrameSample : public QWidget {
public:
    explicit SettingsFrameSample(Overview show) {
        const bool admin = show == Overview::admin;
        auto* content = new QWidget;
        auto* column = qv::design::pageColumn(content);
        column->setSpacing(SettingsPage::kSectionGap);
        auto* overview = new SettingsOverview(&shell::pageRegistry(), content);
        SettingsView view;
        view.isAdmin = admin;
        view.anyKeyUnpaired = true;
        view.category = show == Overview::chosen ? "cars" : admin ? "admin" : "all";
        overview->showCategories(admin, view.category);
        if (show == Overview::search || show == Overview::widgets || show == Overview::noHits) {
            view.query = show == Overview::search ? "alert" : show == Overview::widgets ? "widgets" : "tyre rotation";
            overview->searchField()->setText(view.query);
            overview->showSearch(true, settingsSearchHits(searchCatalog(), view.query, false), view.query);
        }
        column->addWidget(overview);
        for (const SettingsSectionFrame& frame : settingsSectionFrames()) {
            if (frame.group == SettingsGroup::overview || !settingsSectionShown(frame, view)) continue;
            QWidget* card = nullptr;
            if (frame.administration) {
                auto* note = qv::design::plainTextLabel(QString::fromLatin1(kAdministrationPlaceholder),
                                                        qv::design::type::kFootnote, QFont::Normal,
                                                        [] { return qv::design::idleGrey(); });
                note->setWordWrap(true);
                card = note;
            }
            auto* box = new SettingsSectionBox(frame, card, content);
            if (frame.key == QLatin1String("display")) box->setFooter(displayFooter(false));
            column->addWidget(box);
        }
        column->addStretch(1);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new qv::design::QuietScrollArea(content, this));
    }
};

// The whole page with a server that refuses: the first load fails and the
// page offers Retry.
class SettingsFailingSample : public QWidget {
public:
    SettingsFailingSample() {
        qv::Store::setServerOverride("http://127.0.0.1:9");
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SettingsPage(context_, this));
    }
    ~SettingsFailingSample() override { qv::Store::setServerOverride(std::nullopt); }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
};

}  // namespace

GALLERY_PAGE(
    "settings-overview-800", [] { return new SettingsFrameSample(Overview::tiles); }, QSize(800, 600));
GALLERY_PAGE(
    "settings-overview-1000", [] { return new SettingsFrameSample(Overview::tiles); }, QSize(1000, 700));
GALLERY_PAGE(
    "settings-overview-1600", [] { return new SettingsFrameSample(Overview::tiles); }, QSize(1600, 1000));
GALLERY_PAGE(
    "settings-category-cars-1000", [] { return new SettingsFrameSample(Overview::chosen); }, QSize(1000, 700));
GALLERY_PAGE(
    "settings-category-admin-800", [] { return new SettingsFrameSample(Overview::admin); }, QSize(800, 600));
GALLERY_PAGE(
    "settings-category-admin-1000", [] { return new SettingsFrameSample(Overview::admin); }, QSize(1000, 700));
GALLERY_PAGE(
    "settings-category-admin-1600", [] { return new SettingsFrameSample(Overview::admin); }, QSize(1600, 1000));
GALLERY_PAGE(
    "settings-search-800", [] { return new SettingsFrameSample(Overview::search); }, QSize(800, 600));
GALLERY_PAGE(
    "settings-search-1600", [] { return new SettingsFrameSample(Overview::search); }, QSize(1600, 1000));
GALLERY_PAGE(
    "settings-search-widgets-800", [] { return new SettingsFrameSample(Overview::widgets); }, QSize(800, 600));
GALLERY_PAGE(
    "settings-search-widgets-1600", [] { return new SettingsFrameSample(Overview::widgets); }, QSize(1600, 1000));
GALLERY_PAGE(
    "settings-search-none-1000", [] { return new SettingsFrameSample(Overview::noHits); }, QSize(1000, 700));
GALLERY_PAGE(
    "settings-failing-1000", [] { return new SettingsFailingSample; }, QSize(1000, 700));
