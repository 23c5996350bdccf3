#pragma once
// "Where push goes", inside the alert delivery card: the member's push
// devices as the server lists them, each with "Forget", and a test push to
// all of them. This desktop has no push service, so it registers no device
// of its own and offers no "Register" nor its status line.

#include <QWidget>

#include "app/model/Tasks.h"
#include "core/model/PushDevices.h"

class QVBoxLayout;

namespace qv::design {
class QVBtn;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages::settings {

struct SettingsCardContext;
class PushDeviceRow;

class PushDevicesBlock : public QWidget {
    Q_OBJECT
public:
    PushDevicesBlock(SettingsCardContext& context, QWidget* parent = nullptr);

    // The rows again from the page's list.
    void rebuild();
    void forget(const PushDevice& device);
    void sendTest();

    std::vector<PushDeviceRow*> rows() const;
    bool emptyNoteShown() const;
    design::QVBtn* testButton() const { return test_; }

private:
    void syncTestButton();

    SettingsCardContext& context_;
    QVBoxLayout* rows_;
    design::StyledLabel* empty_;
    design::QVBtn* test_;
    TaskGroup actions_{this};
};

}  // namespace qv::app::pages::settings
