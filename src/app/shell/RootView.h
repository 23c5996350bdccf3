#pragma once
// What the window shows: the intro until it was finished once (or again when
// the settings page replays it), the sign-in page while nobody is signed in,
// and otherwise the main window. Around all three: the "Account deleted" and
// "The demo couldn’t start" alerts (the design's sheets), the model's notices
// as toasts, the window's title, the flash scope of the selected car, the
// light or dark choice of the notification artwork, the driving probe and,
// while the main window is shown, a refresh every 300 s followed by the
// background alert check.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "app/model/Tasks.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/services/SessionService.h"
#include "app/shell/Dest.h"

class QTimer;
class QVBoxLayout;

namespace qv::app {
class AppModel;
class DrivingProbe;
class PageRegistry;
struct ErrorText;
}  // namespace qv::app

namespace qv::design {
class AlertSheet;
class Sheet;
}  // namespace qv::design

namespace qv::app::shell {

class MainWindow;
class NoticeToasts;
class Router;

class RootView : public QWidget {
    Q_OBJECT
public:
    enum class Gate { intro, signIn, main };
    static constexpr int kPeriodicRefreshMs = 300 * 1000;

    RootView(AppModel& model, Router& router, QWidget* parent = nullptr);
    // With a page list of the test's own instead of the application's.
    RootView(AppModel& model, Router& router, const PageRegistry& pages, QWidget* parent = nullptr);
    ~RootView() override;

    Gate gate() const { return gate_; }
    // The window's title names what it shows: "Charges — Quorvel".
    static QString windowTitleFor(Gate gate, Dest page);
    static QString windowTitleFor(Gate gate, const QString& pageTitle);
    QWidget* content() const { return content_; }
    MainWindow* mainWindow() const;
    // The search palette's layer while it is shown, else null.
    QWidget* searchLayer() const;
    QWidget* visiblePage() const;
    // Ctrl+R for the page on screen; false when it has no refresh of its own.
    bool refreshVisiblePage();
    const std::set<Dest>& visited() const { return visited_; }
    bool sidebarShown() const { return sidebarShown_; }
    void toggleSidebar();
    const std::optional<QString>& demoError() const { return demoError_; }
    QTimer* periodicRefreshTimer() const { return periodic_; }
    // The model's notices, shown as toasts over whatever the window shows.
    NoticeToasts* notices() const { return notices_; }

    // A page shown over the whole window (the driving view) while it is open; null otherwise.
    QWidget* fullWindowPage() const { return fullWindow_; }
    // Opens a full-window page of the registry; false for any other id.
    bool openFullWindow(const QString& pageId);

    void finishIntro(bool startDemo);
    void startDemo();
    void writeNotificationAppearance();

    // The background alert check that follows each periodic refresh (none
    // until notifications arrive).
    void setMissedAlertCheck(std::function<void()> check) { missedAlertCheck_ = std::move(check); }
    // The server the demo starts on when no usable address is stored.
    void setHostedServer(std::optional<std::string> url) { hostedServer_ = std::move(url); }

signals:
    void gateChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Gate decide() const;
    QWidget* makeGatePage(const QString& id);
    void rebuild();
    void followTitle();
    void followSearch();
    void followFlashScope();
    void followAccountDeleted();
    void followCarRemoval();
    void showDemoError(const ErrorText& error);
    void periodicRefresh();

    AppModel& model_;
    Router& router_;
    const PageRegistry& pages_;
    CarCommandService commands_;
    PageContext context_;
    bool showIntro_;
    std::optional<QString> demoError_;
    std::set<Dest> visited_;
    bool sidebarShown_ = true;
    Gate gate_ = Gate::intro;
    bool built_ = false;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    QWidget* searchLayer_ = nullptr;
    QWidget* palette_ = nullptr;
    QPointer<QWidget> fullWindow_;
    QTimer* periodic_;
    NoticeToasts* notices_;
    QPointer<design::AlertSheet> deletedAlert_;
    QPointer<design::Sheet> removalSheet_;
    int removalShown_ = 0;  // which result the open sheet shows
    QPointer<design::AlertSheet> demoAlert_;
    std::unique_ptr<DrivingProbe> probe_;
    std::function<void()> missedAlertCheck_;
    std::optional<std::string> hostedServer_;
    SessionService session_{this};
};

}  // namespace qv::app::shell
