#pragma once
// The Controls page: everything the member can make the selected car do.
// Quick tiles, Anti Mold, charging, climate, seats and media controls above
// a searchable list of every command of the server's catalogue. Every
// command takes one road: a confirmation where it asks first, the send for
// the selected car, and a toast with the outcome. A command handed over by
// a link or the search palette always asks first, naming car and command.

#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controls/AmpsDebounce.h"
#include "app/controls/ArgumentSheet.h"
#include "app/controls/ChargingControlsCard.h"
#include "app/controls/ClimateControlsCard.h"
#include "app/controls/CommandListSection.h"
#include "app/controls/ControlValues.h"
#include "app/controls/ControlsAntiMoldCard.h"
#include "app/controls/ControlsBanners.h"
#include "app/controls/ControlsMediaCard.h"
#include "app/controls/QuickTiles.h"
#include "app/controls/SeatsCard.h"
#include "app/kit/AlertSheet.h"
#include "app/model/DelayClock.h"
#include "app/page/Page.h"
#include "app/services/commands/CommandRules.h"

class QVBoxLayout;

namespace qv::design {
class QuietScrollArea;
class SearchField;
class QVChip;
class SheetLayer;
}  // namespace qv::design

namespace qv::app {
class AppModel;
class CarCommandService;
class PageRegistry;
class PageRequests;
class RebuildWhenShown;
struct PageContext;
}  // namespace qv::app

namespace qv::app::commands {
class CommandRunner;
}

namespace qv::app::pages {

class CommandCatalogueLoad;
class CommandRoad;
class ControlsHero;
class QueuedRebuild;
class ShownPieces;

void registerControlsPage(PageRegistry& registry);

class ControlsPage : public Page {
    Q_OBJECT
public:
    ControlsPage(PageContext& context, QWidget* parent = nullptr);
    ~ControlsPage() override;

    void accept(const PageRequest& request) override;
    // A full refresh of the model, then the catalogue, then the controls.
    void reload(std::function<void()> done = {});

    // The road.
    void send(const std::string& name, const std::string& label, std::map<std::string, JSONValue> args);
    void run(const CommandSpec& spec, std::map<std::string, JSONValue> args, commands::CommandOrigin origin,
             bool delay);
    void openCommand(const CommandSpec& spec);
    void tapTile(const QuickAction& tile);
    void runAntiMold(bool stop);

    // What the page shows and holds (tests, the gallery).
    const std::vector<CommandSpec>& catalogue() const;
    // A catalogue in hand (the gallery): as if the server had sent it.
    void takeCatalogue(std::vector<CommandSpec> catalogue);
    bool catalogueLoaded() const;
    // A command or Anti Mold runs for the selected car.
    bool busy() const;
    // A rebuild of the controls waits for the event loop.
    bool rebuildQueued() const;
    void setQuery(const QString& query);
    void setCategory(const std::string& category);
    // The object names of the pieces on screen, in order.
    QStringList pieces() const;
    design::AlertSheet* confirmation() const;
    ArgumentSheet* argumentSheet() const { return sheet_; }
    double amps() const { return values_.amps; }
    void commitAmps(double amps);
    // Leaves the confirmation pause out (tests).
    void setConfirmDelayMs(int ms);
    void openTileEditor();

signals:
    // The widget kinds that should reload after the tile order changed.
    void widgetsReloadRequested(const QStringList& kinds);

protected:
    void showEvent(QShowEvent* event) override;

private:
    commands::CommandAccess access() const;
    const Latest* latest() const;
    bool fahrenheit() const;
    bool searching() const;
    void loadCatalogue(std::function<void()> done = {});
    void syncFromLive();
    void carChanged();
    void scheduleRebuild();
    void rebuild();
    void runHandover();
    void openArgumentSheet(const CommandSpec& spec, commands::CommandOrigin origin);
    void showNote(const std::string& text, bool isError);

    QWidget* buildBanners();
    QWidget* heroSection();
    QWidget* buildChargingNow();
    QWidget* buildTiles();
    QWidget* buildAntiMold();
    QWidget* buildClimate();
    // A step of the cabin temperature in the unit the climate card showed.
    void stepCabin(double delta, bool fahrenheit);
    QWidget* buildSeats();
    QWidget* buildCharging();
    void stepAmps(double delta);
    QWidget* buildMedia();
    QWidget* buildCommandList();
    QWidget* buildRecent();
    // What each piece shows; its key (see ShownKey) keeps its widgets while
    // it stays ("" for banners: none).
    ControlsBanners::Inputs bannersInputs() const;
    TileInputs tileInputs() const;
    std::vector<QuickAction> shownTiles() const;
    ControlsAntiMoldCard::Inputs antiMoldInputs() const;
    ClimateControlsCard::Inputs climateInputs() const;
    SeatsCard::Inputs seatsInputs() const;
    ChargingControlsCard::Inputs chargingInputs() const;
    ControlsMediaCard::Inputs mediaInputs() const;
    CommandListSection::Inputs commandListInputs() const;

    AppModel& model_;
    PageRequests& requests_;
    const PageContext& context_;  // the doors to the settings
    std::string query_;
    std::string category_;
    ControlValues values_;
    std::string seatMode_;
    std::optional<PageRequest> handover_;
    // Sends and Anti Mold go through the model's command runner.
    commands::CommandRunner& runner_;
    std::unique_ptr<CommandRoad> road_;
    std::unique_ptr<CommandCatalogueLoad> catalogueLoad_;
    std::unique_ptr<TimerDelayClock> clock_;
    std::unique_ptr<AmpsDebounce> ampsDebounce_;

    design::QuietScrollArea* scroll_ = nullptr;
    QVBoxLayout* top_ = nullptr;     // banners, hero, charging now, tiles, Anti Mold
    QWidget* heroChrome_ = nullptr;  // kept across rebuilds, owned by the page
    ControlsHero* hero_ = nullptr;
    QVBoxLayout* bottom_ = nullptr;  // cards, command list, recent commands
    design::SearchField* search_ = nullptr;
    std::vector<design::QVChip*> chips_;
    QPointer<ArgumentSheet> sheet_;
    std::unique_ptr<ShownPieces> pieces_;
    QueuedRebuild* rebuildQueue_ = nullptr;
    RebuildWhenShown* rebuilds_ = nullptr;  // set before the first rebuild
};

}  // namespace qv::app::pages
