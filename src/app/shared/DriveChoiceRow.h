#pragma once
// One drive in the list a member picks a route from: a plain button whose
// label is three lines and the action's word on the right.
//
//   Home → Office                          Show on map
//   Mar 4, 2026 at 08:12
//   12.4 km · 22 min · 80% → 62%

#include <QAbstractButton>

#include "core/fields/FieldUnits.h"
#include "core/model/Drive.h"

namespace qv::app {

class DriveChoiceRow : public QAbstractButton {
    Q_OBJECT
public:
    DriveChoiceRow(const Drive& drive, const fields::UnitPreferences& units, QWidget* parent = nullptr);
    // The three lines, top to bottom.
    const QString& title() const { return title_; }
    const QString& date() const { return date_; }
    const QString& facts() const { return facts_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal textWidth(int width) const;

    QString title_;
    QString date_;
    QString facts_;
};

}  // namespace qv::app
