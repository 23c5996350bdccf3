#pragma once
// "Phone notifications": the row of the Notifications section that opens the
// notification rules.

#include <QAbstractButton>

namespace qv::app::pages::settings {

struct SettingsCardContext;

class PhoneNotificationsRow : public QAbstractButton {
    Q_OBJECT
public:
    PhoneNotificationsRow(SettingsCardContext& context, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv::app::pages::settings
