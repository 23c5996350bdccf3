#pragma once
// The custom period of the history pages: two date fields, each opening a
// month sheet in the design's look, that keep from ≤ to ≤ latest.
//
//   From ╭ ▦ 12 Mar 2026, 14:30 ╮  To ╭ ▦ 11 Apr 2026, 09:05 ╮
//        ╰──────────────────────╯     ╰──────────────────────╯
//                 │
//        ╭────────▼───────────────╮
//        │ ‹     March 2026     › │   Page Up/Down: month
//        │ Mo Tu We Th Fr Sa Su   │   arrows: day and week, Home/End: week
//        │  …  12  …              │   Return/Space: pick, Escape: close
//        │ Time   ‹14› : ‹30›     │   Tab: days → hour → minute; Up/Down step
//        ╰────────────────────────╯
//
// Every change is written at once (a picked day keeps the time of day).

#include <QAbstractButton>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include "app/kit/DateRangeModel.h"

namespace qv::design {

class MonthSheet;

// One end of the range: shows its value and opens the month sheet.
class DateField : public QAbstractButton {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);
    ~DateField() override;

    QDateTime value() const { return value_; }
    // Sets the value from the owner's side (held inside the bounds); emits nothing.
    void setValue(const QDateTime& value);
    void setBounds(const dates::Bounds& bounds);
    const dates::Bounds& bounds() const { return bounds_; }
    void setShowsTime(bool shows);
    bool showsTime() const { return showsTime_; }

    void showSheet();
    void hideSheet();
    // The open sheet; null while closed.
    QWidget* sheet() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The member picked a value (already held inside the bounds).
    void valueWritten(const QDateTime& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class MonthSheet;
    void write(const QDateTime& value);

    QDateTime value_;
    dates::Bounds bounds_;
    bool showsTime_ = true;
    QPointer<MonthSheet> sheet_;
};

class DateRangePicker : public QWidget {
    Q_OBJECT
public:
    explicit DateRangePicker(QWidget* parent = nullptr);

    // Sets both ends from the owner's side, made orderly; emits nothing.
    void setRange(const QDateTime& from, const QDateTime& to);
    QDateTime from() const { return range_.from; }
    QDateTime to() const { return range_.to; }
    // The latest instant the end may take (e.g. now); invalid: open.
    void setLatest(const QDateTime& latest);
    // The latest instant is the clock's now, read again whenever a field is pressed or the picker shown.
    void setLatestFollowsNow(bool follows);
    // Pick the hour and minute as well as the day (the default).
    void setShowsTime(bool shows);

    DateField* fromField() const { return fromField_; }
    DateField* toField() const { return toField_; }

signals:
    // The member changed one end; both ends are given, in order.
    void rangeWritten(const QDateTime& from, const QDateTime& to);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(const dates::Range& range);
    void catchUpWithNow();

    dates::Range range_;
    QDateTime latest_;
    bool latestFollowsNow_ = false;
    DateField* fromField_;
    DateField* toField_;
};

}  // namespace qv::design
