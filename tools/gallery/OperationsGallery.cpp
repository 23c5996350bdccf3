// The server operations pages — live telemetry, the tunnel, the system log
// and usage — loaded from the local server's sample answers, empty and
// failing, each at a narrow, a middle and a wide width, and once with a
// refresh that failed over the data.

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/admin/StoragePage.h"
#include "app/admin/SystemLogPage.h"
#include "app/admin/TelemetryPage.h"
#include "app/admin/TunnelPage.h"
#include "app/admin/UsagePage.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/shell/Router.h"
#include "core/model/OnDemandReader.h"

namespace {
using namespace qv::app;

// `stale`: a refresh failed over what the page already showed.
enum class Show { loaded, empty, failing, stale };

constexpr const char* kSummary = R"({
  "settings": {"is_admin": true, "units_distance": "km"},
  "vehicles": [{"vin": "5YJ3E7EB2NF000001", "name": "Nova"}, {"vin": "7SAYGDEE9PF000002", "name": "Comet"}],
  "poller": {"last_result": {"skipped": [{"vin": "5YJ3E7EB2NF000001", "state": "streaming"}]}}
})";
const QString kReason = QStringLiteral("The server could not be reached. Check the address and your connection.");

std::string sampleFile(const char* name) {
    QFile file(QFileInfo(QStringLiteral(__FILE__))
                   .dir()
                   .absoluteFilePath(QStringLiteral("../../tests/fixtures/server/") + QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) return "{}";
    return file.readAll().toStdString();
}

double nowMs() { return double(QDateTime::currentMSecsSinceEpoch()); }

// The sample telemetry with the first car streaming a moment ago.
qv::TelemetryStatus sampleTelemetry() {
    auto status = qv::decode<qv::TelemetryStatus>(sampleFile("telemetry-status.json"));
    if (status.vins && !status.vins->empty() && status.vins->front().stream)
        status.vins->front().stream->lastMessageAt = nowMs() - 20'000;
    return status;
}

// The server's own events, their times minutes before now.
std::vector<qv::AppEvent> sampleSystemEvents() {
    const auto sample = qv::parseJson(sampleFile("system-events.json"));
    std::vector<qv::AppEvent> events;
    for (auto event : sample["events"]) {
        event["ts"] = std::floor(nowMs() - event.value("ago_min", 0.0) * 60'000.0);
        event.erase("ago_min");
        events.push_back(qv::decode<qv::AppEvent>(event.dump()));
    }
    return events;
}

// One page in the model and context it needs.
template <class P>
class OperationsSample : public QWidget {
public:
    OperationsSample(Show show, const std::function<void(P&)>& present) {
        model_.setSummary(qv::decode<qv::Summary>(kSummary));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new P(context_, this);
        layout->addWidget(page);
        if (show != Show::failing) present(*page);
        if (show == Show::failing || show == Show::stale) page->loadFailed(kReason);
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
};

template <class P>
void addPages(const char* name, const std::function<void(P&)>& loaded, const std::function<void(P&)>& empty) {
    const std::pair<Show, const char*> shows[] = {
        {Show::loaded, "loaded"}, {Show::empty, "empty"}, {Show::failing, "failing"}, {Show::stale, "stale"}};
    for (const auto& [show, word] : shows) {
        for (const int width : {560, 820, 1120}) {
            const auto title = std::string(name) + "-" + word + "-" + std::to_string(width);
            const auto present = show == Show::empty ? empty : loaded;
            if (show == Show::stale && width != 820) continue;
            qv::gallery::pages().push_back({QString::fromStdString(title),
                                            [show, present] { return new OperationsSample<P>(show, present); },
                                            QSize(width, width < 800 ? 1500 : 1100)});
        }
    }
}

const bool kRegistered = [] {
    addPages<pages::TelemetryPage>(
        "ops-telemetry", [](auto& page) { page.apply(sampleTelemetry()); },
        [](auto& page) { page.apply(qv::TelemetryStatus{}); });
    addPages<pages::TunnelPage>(
        "ops-tunnel", [](auto& page) { page.apply(qv::decode<qv::TunnelStatus>(sampleFile("tunnel-status.json"))); },
        [](auto& page) { page.apply(qv::TunnelStatus{}); });
    // Host names the pages refuse, each reason beside its box.
    for (const int width : {800, 1600}) {
        const QSize size(width, width < 1000 ? 1100 : 1000);
        qv::gallery::pages().push_back(
            {QStringLiteral("ops-tunnel-refused-%1").arg(width),
             [] {
                 return new OperationsSample<pages::TunnelPage>(Show::loaded, [](pages::TunnelPage& page) {
                     page.apply(qv::decode<qv::TunnelStatus>(sampleFile("tunnel-status.json")));
                     page.hostnameField()->setText(QStringLiteral("!!! bad host/"));
                     page.create();
                 });
             },
             size});
        qv::gallery::pages().push_back({QStringLiteral("ops-telemetry-refused-%1").arg(width),
                                        [] {
                                            return new OperationsSample<pages::TelemetryPage>(
                                                Show::loaded, [](pages::TelemetryPage& page) {
                                                    page.apply(sampleTelemetry());
                                                    page.hostnameField()->setText(QStringLiteral("not a host!! /x"));
                                                    page.portField()->setText(QStringLiteral("0"));
                                                    page.saveHostname();
                                                });
                                        },
                                        size});
    }
    addPages<pages::SystemLogPage>(
        "ops-systemlog", [](auto& page) { page.present(sampleSystemEvents()); }, [](auto& page) { page.present({}); });
    addPages<pages::StoragePage>(
        "ops-storage", [](auto& page) { page.present(qv::decode<qv::StorageReport>(sampleFile("storage.json"))); },
        [](auto& page) { page.present(qv::StorageReport{}); });
    const auto usage = [](pages::UsagePage& page) { page.present(qv::decode<qv::ApiUsage>(sampleFile("usage.json"))); };
    addPages<pages::UsagePage>("ops-usage", usage, [](auto& page) { page.present(qv::ApiUsage{}); });
    // Every group unfolded: the members, the cars and the assistant's members.
    qv::gallery::pages().push_back(
        {QStringLiteral("ops-usage-open-820"),
         [usage] {
             return new OperationsSample<pages::UsagePage>(Show::loaded, [usage](pages::UsagePage& page) {
                 usage(page);
                 for (auto* group : page.findChildren<QAbstractButton*>(QStringLiteral("qv.ops.disclosure")))
                     group->setChecked(true);
             });
         },
         QSize(820, 2400)});
    return true;
}();

}  // namespace
