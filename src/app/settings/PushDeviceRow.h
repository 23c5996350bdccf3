#pragma once
// One of the member's push devices: its platform's symbol, its title with the
// badges that apply, the detail of its age and last push (in the warning ink
// while its last push failed), and "Forget".
//
//   ⌨  Alex's MacBook Pro  [this computer]                     Forget
//      since 3 months ago · last push 2 hours ago

#include <QWidget>

#include "core/model/PushDevices.h"

class QAbstractButton;

namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages::settings {

class PushDeviceRow : public QWidget {
    Q_OBJECT
public:
    PushDeviceRow(const PushDevice& device, bool thisComputer, QWidget* parent = nullptr);

    const PushDevice& device() const { return device_; }
    QString title() const;
    QString detail() const;
    bool detailFailing() const { return failing_; }
    QAbstractButton* forgetButton() const { return forget_; }

signals:
    void forgetRequested(const PushDevice& device);

private:
    PushDevice device_;
    design::StyledLabel* title_;
    design::StyledLabel* detail_ = nullptr;
    bool failing_ = false;
    QAbstractButton* forget_;
};

}  // namespace qv::app::pages::settings
