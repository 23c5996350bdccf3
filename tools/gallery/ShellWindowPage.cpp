// The window's root: the signed-in window with its stand-in pieces (a page,
// the demo and impersonation banners, the search palette over it), the
// intro, the sign-in gate and a page placeholder.
#include <QPainter>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/services/CarCommandService.h"
#include "app/shell/MainWindow.h"
#include "app/shell/PageList.h"
#include "app/shell/RootContent.h"
#include "app/shell/RootParts.h"
#include "app/shell/Router.h"

namespace {
using namespace qv::app;
using namespace qv::app::shell;

constexpr QSize kWindow{1000, 700};

constexpr const char* kSummary = R"({
  "vehicles": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "model": "Model 3", "state": "online"},
    {"vin": "7SAYGDEE9PF000002", "name": "Comet", "model": "Model Y", "state": "asleep"}
  ]
})";

// A model and a router for the sample, owned by it.
class ShellSample : public RootSurface {
public:
    enum class Show { window, demo, impersonated, search, intro, signIn };

    explicit ShellSample(Show show) {
        std::string summary = kSummary;
        if (show == Show::impersonated) summary.replace(1, 0, R"("impersonated_by": "admin@quorvel.test",)");
        if (show == Show::demo) summary.replace(1, 0, R"("settings": {"user": {"demo": true}},)");
        model_.setSummary(qv::decode<qv::Summary>(summary));
        model_.setAlertBadge(3);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        switch (show) {
            case Show::intro:
                content_ = pageRegistry().find(pageid::intro)->make(context_, this);
                break;
            case Show::signIn:
                content_ = pageRegistry().find(pageid::signIn)->make(context_, this);
                break;
            default:
                content_ = new MainWindow(context_, router_, visited_, sidebarShown_, this);
                break;
        }
        layout->addWidget(content_);
        if (show == Show::search) {
            dim_ = new Dim(this);
            palette_ = makeSearchPalette(model_, router_, dim_);
        }
    }
    ~ShellSample() override { delete content_; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        RootSurface::resizeEvent(event);
        if (!dim_) return;
        dim_->setGeometry(rect());
        dim_->raise();
        const QSize size = palette_->sizeHint().expandedTo(palette_->minimumSize());
        palette_->setGeometry((width() - size.width()) / 2, 90, size.width(), std::min(size.height(), height() - 110));
    }

private:
    class Dim : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 82)); }
    };

    AppModel model_;
    Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
    std::set<Dest> visited_;
    bool sidebarShown_ = true;
    QWidget* content_ = nullptr;
    QWidget* dim_ = nullptr;
    QWidget* palette_ = nullptr;
};

GALLERY_PAGE(
    "shell-window", [] { return new ShellSample(ShellSample::Show::window); }, kWindow);
GALLERY_PAGE(
    "shell-window-demo", [] { return new ShellSample(ShellSample::Show::demo); }, kWindow);
GALLERY_PAGE(
    "shell-window-impersonated", [] { return new ShellSample(ShellSample::Show::impersonated); }, kWindow);
GALLERY_PAGE(
    "shell-window-search", [] { return new ShellSample(ShellSample::Show::search); }, kWindow);
GALLERY_PAGE(
    "shell-intro", [] { return new ShellSample(ShellSample::Show::intro); }, kWindow);
GALLERY_PAGE(
    "shell-signin", [] { return new ShellSample(ShellSample::Show::signIn); }, kWindow);
// A placeholder as its area registers it. It reads nothing of its context;
// the one context is kept for the whole run.
QWidget* chargesPlaceholder() {
    static auto* model = new AppModel;
    static auto* router = new Router;
    static auto* commands = new CarCommandService(*model);
    static PageContext context{*model, router->requests(), *commands};
    return pageRegistry().find(pageid::charges)->make(context, nullptr);
}

GALLERY_PAGE(
    "shell-page-placeholder", [] { return chargesPlaceholder(); }, QSize(760, 0));

}  // namespace
