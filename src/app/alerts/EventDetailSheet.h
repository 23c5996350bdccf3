#pragma once
// One event in a sheet over the alerts page: its name as a sentence, kind,
// severity, car and time as label and value rows, the detail text, and
// behind "Details" the event's data as pretty, selectable JSON. It only reads.

#include <QWidget>

#include "app/kit/Sheet.h"
#include "core/model/Car.h"
#include "core/model/Feed.h"

class QAbstractButton;
class QPlainTextEdit;

namespace qv::app::pages {

class EventDetailSheet : public design::SheetSurface {
    Q_OBJECT
public:
    static constexpr QSize kMinimumSize{460, 420};

    EventDetailSheet(const FeedEvent& event, const std::vector<Vehicle>& cars, QWidget* parent = nullptr);
    // Opens the sheet over `page`; it closes by "Done", Escape or a click beside it.
    static EventDetailSheet* open(QWidget* page, const FeedEvent& event, const std::vector<Vehicle>& cars);

    const FeedEvent& event() const { return event_; }
    QString title() const { return title_; }
    QStringList rowLabels() const { return rowLabels_; }
    // The raw data box, hidden until "Details" opens it; null when the event has no data.
    QPlainTextEdit* dataBox() const { return dataBox_; }
    QAbstractButton* detailsLink() const { return details_; }
    QSize sizeHint() const override;

signals:
    void doneRequested();

private:
    FeedEvent event_;
    QString title_;
    QStringList rowLabels_;
    QPlainTextEdit* dataBox_ = nullptr;
    QAbstractButton* details_ = nullptr;
};

}  // namespace qv::app::pages
