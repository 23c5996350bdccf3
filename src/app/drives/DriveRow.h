#pragma once
// One entry of the drives list: the pick check mark while picks exist, the
// log row of a drive or a trip, dimmed when it is left out of the totals.
// A click reports its modifier keys; the page decides what it means.

#include <QWidget>

#include "app/drives/PickMotion.h"
#include "app/kit/SummaryRows.h"
#include "app/model/DrivePicks.h"
#include "core/fields/FieldUnits.h"

namespace qv::app::pages {

struct DriveRowTexts {
    std::optional<double> date;
    QString title;
    std::vector<design::LogRow::Fields::TitleTone> titleTones;  // the arrow faint, the figures muted
    QString sub;
    std::optional<design::LogRow::Fields::SubEmphasis> subEmphasis;  // a trip's "Trip"
    QString big;
    QString small2;
    bool operator==(const DriveRowTexts&) const = default;
};

struct DriveRowLook {
    bool showCheck = false;
    bool counted = true;
    bool dimmed = false;
    bool first = false;
};

class DriveRow : public QWidget {
    Q_OBJECT
public:
    DriveRow(DriveItem item, QWidget* parent = nullptr);
    const DriveItem& item() const { return item_; }
    // The same entry, fetched again (a renamed trip keeps its row).
    void setItem(DriveItem item) { item_ = std::move(item); }
    void setContent(const DriveRowTexts& texts, DriveRowLook look);
    design::LogRow* logRow() const { return row_; }
    bool checkShown() const;
    bool isDimmed() const { return look_.dimmed; }
    PickLook pickLook() const { return {look_.showCheck, look_.counted, look_.dimmed}; }
    // The picks' look part of the way to this row's look (a pick motion).
    void setPickFrame(const PickFrame& frame);
    const PickFrame& pickFrame() const { return frame_; }

signals:
    void clicked(ClickModifiers modifiers);
    void checkClicked();
    void menuRequested(const QPoint& globalPos);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildContent(const DriveRowTexts& texts);

    DriveItem item_;
    DriveRowLook look_;
    PickFrame frame_;
    QWidget* check_;
    design::LogRow* row_ = nullptr;
    std::optional<DriveRowTexts> texts_;  // what row_ shows
};

// The texts of a row, made by `driveRowTexts` from the list model.
DriveRowTexts driveRowTexts(const DriveItem& item, std::optional<double> packKwh, const fields::UnitPreferences& units);

}  // namespace qv::app::pages
