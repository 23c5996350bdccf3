#pragma once
// Read-only readouts: a large figure with a caption, a label/value row, a
// grey note and a thin filled bar. Every text is shown verbatim, as plain text.

#include <QVariantAnimation>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/design/Colors.h"
#include "app/design/TextStyles.h"
#include "app/kit/KeyValueParts.h"

namespace qv::design {

// The separator line over list rows.
design::Color kitHairline();

class Stat : public QWidget {
    Q_OBJECT
public:
    Stat(const QString& value, const QString& label, bool small = false, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    design::TextStyle figureStyle() const;
    design::TextStyle captionStyle() const;
    QString value_;
    QString label_;
    bool small_;
};

//   label ················ value            one line
//   label ················· head            stacked
//                          · tail
//   label                                   column
//             value, right-aligned
class KVRow : public QWidget {
    Q_OBJECT
public:
    KVRow(const QString& label, const QString& value, std::optional<QString> note = std::nullopt, bool first = false,
          QWidget* parent = nullptr);
    ~KVRow() override;
    void setValue(const QString& value, std::optional<QString> note = std::nullopt);
    KeyValueParts parts() const { return splitKeyValue(value_, note_); }
    KeyValueLayout layoutAt(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Measures;
    // A column of rows is asked its heights many times per layout pass, each
    // answer shaping the texts again: the measures and the heights are kept
    // until the texts or the appearance (which picks the fonts) change.
    struct Kept;
    const Measures& measure() const;
    qreal valueHeight(qreal width, const Measures& m, bool stacked) const;
    int measureHeight(int width) const;

    QString label_;
    QString value_;
    std::optional<QString> note_;
    bool first_;
    mutable std::unique_ptr<Kept> kept_;
};

// Small grey explanatory text; wraps, never truncated.
class Note : public design::StyledLabel {
    Q_OBJECT
public:
    explicit Note(const QString& text, QWidget* parent = nullptr);
};

// A capsule track filled to a fraction in the caller's colour; the fill
// glides to a new fraction unless motion is reduced.
class Bar : public QWidget {
    Q_OBJECT
public:
    Bar(double fraction, design::Color tone, qreal height = 6, QWidget* parent = nullptr);
    void setFraction(double fraction);
    double shownFraction() const { return shown_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_;
    double shown_;
    design::Color tone_;
    qreal height_;
    QVariantAnimation motion_;
};

}  // namespace qv::design
