#pragma once
// Doors that lead nowhere but remember where they were asked to lead: for a
// page tested on its own, to see which page or section it opens.

#include <QString>
#include <vector>

#include "app/page/PageDoors.h"

namespace qv::test {

class RecordingDoors : public app::PageDoors {
public:
    // "open drive", "open map command:replay-drive", "settings antimold",
    // "push alerts notifications", "back notifications".
    std::vector<QString> log;

    app::DoorResult open(const QString& pageId, const std::optional<app::PageRequest>& request) override {
        QString line = QStringLiteral("open ") + pageId;
        if (request)
            line += (request->kind == app::PageRequestKind::command ? " command:" : " request:") + request->text;
        log.push_back(line);
        return app::DoorResult::done();
    }
    app::DoorResult openSettings(const QString& anchor) override {
        log.push_back(QStringLiteral("settings ") + anchor);
        return app::DoorResult::done();
    }
    app::DoorResult push(const QString& overPageId, const QString& subPageId) override {
        log.push_back(QStringLiteral("push ") + overPageId + ' ' + subPageId);
        return app::DoorResult::done();
    }
    app::DoorResult back(const QString& subPageId) override {
        log.push_back(QStringLiteral("back ") + subPageId);
        return app::DoorResult::done();
    }
};

}  // namespace qv::test
