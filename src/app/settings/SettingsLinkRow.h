#pragma once
// A settings row that leads to a page of its own: an optional symbol, the
// title, a line under it and "›" at the end. Disabled, it is dimmed and its
// line says why.

#include <QAbstractButton>

namespace qv::app::pages {

class SettingsLinkRow : public QAbstractButton {
    Q_OBJECT
public:
    SettingsLinkRow(const QString& title, const QString& subtitle, const QString& symbol = {},
                    QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace qv::app::pages
