#pragma once
// The window's search palette (Ctrl+K): one text field over titled groups of
// rows (pages, settings and features, cars, car commands and what the server
// finds), driven by the keyboard. Choosing a row acts on it and closes the
// palette through the router.
//
//   ┌──────────────────────────────────────────────┐
//   │ 🔍  Settings, pages, values, commands…  ⊗ Done│  header
//   ├──────────────────────────────────────────────┤
//   │ JUMP TO                                       │  list (scrolls)
//   │  ▣ Dashboard                            page  │
//   │ ⧗ Searching…                                  │  the server search's note
//   ├──────────────────────────────────────────────┤
//   │ ↑↓ navigate   ↵ open   esc close              │  foot
//   └──────────────────────────────────────────────┘
//
// The window shows the palette while `Router::showSearch` is true; each
// showing starts afresh (no text, first row, no server answer, the command
// list loaded again). It prefers 520 × 520 and takes less when the window
// has less; the rows scroll inside it. While the server searches, the list
// says so; a failed search says why in the same place. A command waits for
// the member's yes in the design's alert over the whole window.

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/kit/AlertSheet.h"
#include "app/model/AppModel.h"
#include "app/model/Tasks.h"
#include "app/shell/PaletteActions.h"
#include "app/shell/Router.h"
#include "app/shell/SearchHits.h"

class QLineEdit;
class QScrollArea;
class QToolButton;
class QAbstractButton;
class QVariantAnimation;

namespace qv::app::shell {

class PaletteList;

class SearchPalette : public QWidget, private PaletteHost {
    Q_OBJECT
public:
    // The pause after the last keystroke before the server is asked.
    static constexpr int kSearchPauseMs = 180;
    // How long the server's answer for one query and car is reused.
    static constexpr double kSearchCacheSeconds = 10;

    SearchPalette(qv::app::AppModel& model, Router& router, QWidget* parent = nullptr);
    ~SearchPalette() override;

    void focusQuery();

    // ---- state (tests, the gallery) ---------------------------------------
    QString query() const { return state_.query; }
    void setQuery(const QString& text);  // as if typed
    const std::optional<SearchResponse>& remote() const { return state_.remote; }
    const std::vector<CommandSpec>& commands() const { return state_.commands; }
    const std::vector<HitGroup>& groups() const { return groups_; }
    const std::vector<Hit>& hits() const { return flat_; }
    int selection() const { return selection_; }
    const std::optional<CommandSpec>& confirming() const { return confirming_; }
    const SearchState& state() const { return state_; }
    QLineEdit* queryField() const { return field_; }
    QToolButton* clearButton() const { return clear_; }
    QAbstractButton* doneButton() const { return done_; }
    PaletteList* list() const { return list_; }
    // The open question before a command is sent; null while none is asked.
    design::AlertSheet* confirmation() const { return confirm_; }

    // What the server's two loads hand over (tests call them directly).
    void takeCommands(std::vector<CommandSpec> commands);
    void takeRemoteAnswer(SearchResponse answer);

    // The gallery: shows a fixed state without asking the server, kept when
    // the palette is shown.
    void showSample(const QString& query, std::vector<CommandSpec> commands, std::optional<SearchResponse> remote,
                    bool searching = false, std::optional<ErrorText> failure = std::nullopt);
    // Tests: the catalogue to search instead of the shipped one.
    void setCatalogForTesting(const std::vector<SearchFeature>* catalog);

    // Shows the question before a command is sent; it is sent only from there.
    void askToConfirm(const CommandSpec& command) override;

    QSize sizeHint() const override;

signals:
    // The palette asked to be closed (also when no router showed it).
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // PaletteHost
    AppModel& model() override { return model_; }
    Router& router() override { return router_; }
    CarCommandService& commands() override { return commands_; }
    void closePalette() override;
    const std::vector<CommandSpec>& commandCatalogue() const override { return state_.commands; }

    void queryEdited(const QString& text);
    void rebuild();
    void select(int index, bool scroll = true);
    void moveSelection(int step);
    void runSelected();
    void runRow(int index);
    void scrollToSelection();
    void reset();
    void loadCommands();
    void scheduleRemoteSearch();
    void searchRemote();
    void confirmSend();
    void cancelConfirmation();
    void dropConfirmation();
    void remoteSearchEnded(int generation, std::optional<ErrorText> failure);

    AppModel& model_;
    CarCommandService commands_{model_};
    Router& router_;
    SearchState state_;
    std::vector<HitGroup> groups_;
    std::vector<Hit> flat_;
    int selection_ = 0;
    QString selectedId_;  // the selection follows its row when the list changes
    std::optional<CommandSpec> confirming_;

    QLineEdit* field_ = nullptr;
    QToolButton* clear_ = nullptr;
    QAbstractButton* done_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PaletteList* list_ = nullptr;
    QPointer<design::AlertSheet> confirm_;
    QVariantAnimation* scrollMotion_ = nullptr;

    QTimer searchPause_;
    int searchGeneration_ = 0;  // answers of an older query or showing are dropped
    bool sample_ = false;       // a fixed picture: showing it starts nothing
    TaskRunner commandsTask_{this};
    KeyedTask<QString> searchTask_{this};
};

}  // namespace qv::app::shell
