// How failures look in the window: the state line under the top bar (offline
// with the chips' dots gone grey, a failure), and toasts with their detail.
#include <curl/curl.h>

#include <QLabel>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/model/AppModel.h"
#include "app/shell/Router.h"
#include "app/shell/StatusStrip.h"
#include "app/shell/Toast.h"
#include "app/shell/TopBar.h"
#include "core/net/APIError.h"

namespace {
using namespace qv;
using namespace qv::app;
using namespace qv::app::shell;

constexpr const char* kTwoCars = R"({
  "tesla": {"connected": true},
  "vehicles": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online"},
    {"vin": "7SAYGDEE9PF000002", "name": "Comet", "state": "asleep"}
  ]})";

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(design::themedFont(design::FontDesign::Monospaced, 10, QFont::Normal));
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, design::mutedInk().resolved());
    label->setPalette(colors);
    return label;
}

// The top bar and its state line over a model that failed as given.
void addBarWithLine(QVBoxLayout* column, QWidget* box, const QString& title, std::exception_ptr failure) {
    auto* model = new AppModel(box);
    model->setSummary(decode<Summary>(kTwoCars));
    model->reportFailure(failure);
    static auto* router = new Router;
    column->addWidget(caption(title, box));
    column->addWidget(new TopBar(*model, *router, box));
    column->addWidget(new StatusStrip(*model, box));
}

QWidget* stateLines() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    addBarWithLine(
        column, box, QStringLiteral("offline: no answer"),
        std::make_exception_ptr(TransportError(CURLE_OPERATION_TIMEDOUT,
                                               "Operation too slow. Less than 1 bytes/sec transferred the last 30 "
                                               "seconds")));
    addBarWithLine(column, box, QStringLiteral("a failure in the server's words"),
                   std::make_exception_ptr(APIError::http(409, std::string("The car is asleep"))));
    addBarWithLine(column, box, QStringLiteral("a garbage answer"),
                   std::make_exception_ptr(DecodeError("invalid JSON: unexpected end of input")));
    column->addStretch(1);
    return box;
}

QWidget* toastHost(ToastItem item, QWidget* parent) {
    auto* host = new QWidget(parent);
    host->setFixedHeight(104);
    auto* overlay = new ToastOverlay(host);
    overlay->setToast(std::move(item));
    return host;
}

QWidget* noticeToasts() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        toastHost(ToastItem{.text = QString::fromUtf8("Start charging wasn\u2019t sent. The car is asleep"),
                            .detail = "HTTP 503",
                            .isError = true},
                  box));
    column->addWidget(toastHost(
        ToastItem{.text = "Your session ended. Sign in again.", .actionTitle = QString("OK"), .action = [] {}}, box));
    column->addWidget(toastHost(
        ToastItem{.text = "Couldn't save your settings.", .detail = "No space left on device", .isError = true}, box));
    return box;
}

GALLERY_PAGE("shell-state-line", stateLines, QSize(760, 0));
GALLERY_PAGE("shell-state-line-narrow", stateLines, QSize(520, 0));
GALLERY_PAGE("shell-notice-toasts", noticeToasts, QSize(560, 0));

}  // namespace
