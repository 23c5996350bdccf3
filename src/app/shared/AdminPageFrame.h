#pragma once
// The frame of the pages only administrators see (server operations, access
// and sharing): a column of cards in a quiet scroll area behind the state
// slot, a red line over the cards when a reload failed over data already
// shown, and "Admins only" for members. A member the car list later names an
// administrator gets the page without leaving it. The page's title heads it
// in every state, as an ordinary page's does.
//
//   ┌───────────── page ─────────────┐
//   │  [icon] title                   │
//   │  error line (red, when a load   │
//   │  failed over data already shown)│
//   │  ╭───────── card ──────────╮   │
//   │  │ rows…                    │   │
//   │  ╰──────────────────────────╯   │
//   └─────────────────────────────────┘

#include <QString>
#include <functional>

#include "app/page/Page.h"
#include "app/page/SettingsSubpage.h"

class QVBoxLayout;

namespace qv::design {
class PageIntro;
class PageStateSlot;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {

class AppModel;
struct PageContext;

// An administrator page's title and symbol: its heading, and its entry in
// the window's pages (the window's title, search, the back link).
struct AdminPageName {
    const char* title;  // UTF-8
    const char* symbol;
};

class AdminPageFrame : public Page {
    Q_OBJECT
public:
    AdminPageFrame(PageContext& context, const QString& objectName, const AdminPageName& name, QWidget* parent);

    // Fetches the page's data and calls `done` when it ended either way.
    virtual void load(std::function<void()> done = {}) = 0;

    design::PageStateSlot* stateSlot() const { return slot_; }
    design::PageIntro* heading() const { return heading_; }
    // The red line over the cards; empty when the last load went well.
    QString errorLine() const;

protected:
    // True when the member is an administrator; otherwise shows "Admins only",
    // asks nothing and calls `done`.
    bool mayLoad(const std::function<void()>& done);
    // A failed load: over shown data the error line, else the failed state,
    // whose Retry (when `retry`) loads again and shows it is trying.
    void showLoadFailure(const QString& lineText, const QString& failedTitle, const QString& reason, bool hasData,
                         bool retry = true);
    void clearLoadFailure();
    // Loads again the next time the server answers: what the page said of a
    // server that gave no answer (or of a change it may still make) is then
    // out of date. Once, however often it is asked before that.
    void loadWhenServerAnswers();
    QVBoxLayout* cards() const { return cards_; }
    QWidget* content() const { return content_; }

    PageContext& context_;
    AppModel& model_;

private:
    design::PageIntro* heading_;
    QWidget* content_;
    QVBoxLayout* cards_;
    design::StyledLabel* errorLine_;
    design::PageStateSlot* slot_;
    bool adminsOnly_ = false;
    bool loadAwaitsAnswer_ = false;
};

// Registers `P` (an AdminPageFrame with its `kName`) as a page pushed over
// the settings.
template <class P>
void addAdminPage(PageRegistry& registry, const char* id) {
    addSettingsSubpage<P>(registry, id, QString::fromUtf8(P::kName.title), QString::fromUtf8(P::kName.symbol));
}

}  // namespace qv::app
