// The access pages from the local server's sample answers, empty and
// failing, at 800×600, 1000×700 and 1600×1000.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/access/AccessLogPage.h"
#include "app/access/AccessPage.h"
#include "app/access/DashboardCarsPage.h"
#include "app/design/PageFrame.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/services/ShareSheetModel.h"
#include "app/shared/ShareSheet.h"
#include "app/shell/Router.h"
#include "core/model/OnDemandReader.h"

namespace {
using namespace qv::app;

enum class AccessShow { loaded, empty, failing };

constexpr const char* kAdminSummary = R"({
  "settings": {"is_admin": true, "units_distance": "km"},
  "vehicles": [{"vin": "5YJ3E7EB2NF000001", "name": "Nova"}, {"vin": "7SAYGDEE9PF000002", "name": "Comet"}]
})";
const std::string kFailure = "The server could not be reached. Check the address and your connection.";

std::string accessSample(const char* name) {
    QFile file(QFileInfo(QStringLiteral(__FILE__))
                   .dir()
                   .absoluteFilePath(QStringLiteral("../../tests/fixtures/server/") + QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) return "{}";
    return file.readAll().toStdString();
}

// The sample log with more rows and a second page waiting.
qv::AccessLogPage sampleLog() {
    auto page = qv::decode<qv::AccessLogPage>(accessSample("access-log.json"));
    const auto first = page.rows;
    for (int copy = 1; copy < 4; ++copy)
        for (auto row : first) {
            row.id -= copy * 10;
            row.ts -= copy * 3'600'000.0;
            page.rows.push_back(row);
        }
    return page;
}

template <class P>
class AccessSample : public QWidget {
public:
    AccessSample(AccessShow show, const std::function<void(P&, AccessShow)>& present) {
        model_.setSummary(qv::decode<qv::Summary>(kAdminSummary));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new P(context_, this);
        layout->addWidget(page);
        present(*page, show);
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
};

template <class P>
void addAccessPages(const char* name, const std::function<void(P&, AccessShow)>& present) {
    const std::pair<AccessShow, const char*> shows[] = {
        {AccessShow::loaded, "loaded"}, {AccessShow::empty, "empty"}, {AccessShow::failing, "failing"}};
    for (const auto& [show, word] : shows)
        for (const QSize size : {QSize(800, 600), QSize(1000, 700), QSize(1600, 1000)}) {
            const QString title =
                QStringLiteral("%1-%2-%3").arg(QLatin1String(name), QLatin1String(word)).arg(size.width());
            qv::gallery::pages().push_back(
                {title, [show, present] { return new AccessSample<P>(show, present); }, size});
        }
}

const bool kAccessRegistered = [] {
    addAccessPages<pages::AccessLogPage>("access-log", [](pages::AccessLogPage& page, AccessShow show) {
        switch (show) {
            case AccessShow::loaded:
                page.log().present(sampleLog());
                break;
            case AccessShow::empty:
                page.log().present(qv::AccessLogPage{});
                break;
            case AccessShow::failing:
                page.log().presentFailure(kFailure);
                break;
        }
    });
    addAccessPages<pages::AccessPage>("access-sharing", [](pages::AccessPage& page, AccessShow show) {
        switch (show) {
            case AccessShow::loaded:
                page.present(qv::decode<qv::AccessResponse>(accessSample("access.json")));
                break;
            case AccessShow::empty:
                page.present(qv::AccessResponse{});
                break;
            case AccessShow::failing:
                page.stateSlot()->showFailure(QStringLiteral("Couldn\u2019t load sharing"),
                                              QString::fromStdString(kFailure), [] {});
                break;
        }
    });
    addAccessPages<pages::DashboardCarsPage>(
        "access-dashboardcars", [](pages::DashboardCarsPage& page, AccessShow show) {
            switch (show) {
                case AccessShow::loaded:
                    page.present(qv::decode<qv::AccessResponse>(accessSample("access.json")));
                    break;
                case AccessShow::empty:
                    page.present(qv::AccessResponse{});
                    break;
                case AccessShow::failing:
                    page.presentFailure(QString::fromStdString(kFailure));
                    break;
            }
        });
    // The share sheet alone, at its least size and wider.
    const std::pair<AccessShow, const char*> sheetShows[] = {
        {AccessShow::loaded, "loaded"}, {AccessShow::empty, "empty"}, {AccessShow::failing, "failing"}};
    for (const auto& [show, word] : sheetShows)
        for (const QSize size : {QSize(460, 620), QSize(600, 700)}) {
            const auto title = std::string("share-sheet-") + word + "-" + std::to_string(size.width());
            qv::gallery::pages().push_back(
                {QString::fromStdString(title),
                 [show] {
                     static AppModel model;
                     auto* sheet = new ShareSheet(model, "5YJ3E7EB2NF000001");
                     if (show == AccessShow::loaded) {
                         qv::ShareInfo info;
                         info.access =
                             std::vector<qv::ShareAccessEntry>{{2, "control", "sam@example.com", "Sam Rivera"},
                                                               {7, std::nullopt, std::nullopt, std::nullopt}};
                         qv::ShareLinkEntry link;
                         link.token = "k2Vq8xTz";
                         link.level = "control";
                         link.claimable = 1;
                         link.expires_at = 1797849600000.0;
                         qv::ShareLinkEntry open;
                         open.token = "Hq7mP2aa";
                         info.shares = std::vector<qv::ShareLinkEntry>{link, open};
                         sheet->sharing().present(info);
                         sheet->sharing().showNote("Link created and copied", false);
                     } else if (show == AccessShow::empty) {
                         sheet->sharing().present(qv::ShareInfo{});
                     } else {
                         sheet->sharing().present(std::nullopt);
                         sheet->sharing().showNote("That didn't work \u2014 try again.", true);
                     }
                     return static_cast<QWidget*>(sheet);
                 },
                 size});
        }
    return true;
}();

}  // namespace
