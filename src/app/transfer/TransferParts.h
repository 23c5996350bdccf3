#pragma once
// The pieces of the transfer sheet's screens: the progress ring, the list of
// stages, the full-width buttons and the one-line notes with a symbol.

#include <QWidget>
#include <functional>
#include <vector>

#include "app/services/transfer/TransferStagePlan.h"

class QLabel;
class QVBoxLayout;

namespace qv::app::pages::transfer {

using qv::app::transfer::TransferStage;

// The ring: a track, the arc of the fraction from twelve o'clock with a
// head at its end, and the symbol and percentage in the middle; done shows a
// check and the burst ring, failed a red arc and a warning.
class TransferRing : public QWidget {
    Q_OBJECT
public:
    explicit TransferRing(qreal size = 164, qreal line = 13, QWidget* parent = nullptr);
    void show(double progress, const QString& glyph, bool done, bool failed);

    double progress() const { return progress_; }
    // "Finished", "Stopped" or "42 percent".
    QString accessibleText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal size_;
    qreal line_;
    double progress_ = 0;
    QString glyph_;
    bool done_ = false;
    bool failed_ = false;
};

enum class StageState { done, active, waiting, failed };

// The stages of a run, one row each: the marker on a connector line, the
// title and, while active or failed, the caption.
class TransferStageList : public QWidget {
    Q_OBJECT
public:
    explicit TransferStageList(QWidget* parent = nullptr);
    void show(const std::vector<TransferStage>& stages, int current, bool failed);
    static StageState stateOf(int index, int current, bool failed);

    int rowCount() const { return int(stages_.size()); }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        qreal top;
        qreal height;
        QString caption;  // empty: none shown
    };
    std::vector<Row> layoutRows(qreal width) const;

    std::vector<TransferStage> stages_;
    int current_ = 0;
    bool failed_ = false;
};

// A full-width bar 48 high: prominent (accent) for a screen's main action,
// plain for the others.
class TransferButton : public QWidget {
    Q_OBJECT
public:
    TransferButton(const QString& title, const QString& symbol, bool prominent, std::function<void()> action,
                   QWidget* parent = nullptr);
    QString title() const { return title_; }
    bool prominent() const { return prominent_; }
    void press();
    QSize sizeHint() const override { return {240, 48}; }
    QSize minimumSizeHint() const override { return {120, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString title_;
    QString symbol_;
    bool prominent_;
    std::function<void()> action_;
};

// A symbol in the accent colour beside a wrapping text.
QWidget* transferNote(const QString& symbol, const QString& text, QWidget* parent = nullptr);
// The same in an inset box.
QWidget* insetNote(const QString& symbol, const QString& text, QWidget* parent = nullptr);
// A wrapping plain-text label in the screens' type.
QLabel* transferText(const QString& text, qreal size, QFont::Weight weight, std::function<QColor()> color,
                     QWidget* parent = nullptr);
// The small capitals caption over a title.
QLabel* transferCaps(const QString& text, qreal size, QWidget* parent = nullptr);

}  // namespace qv::app::pages::transfer
