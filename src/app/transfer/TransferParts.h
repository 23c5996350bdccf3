#pragma once
// The pieces of the transfer sheet's screens: the full-width buttons, the
// one-line notes with a symbol and the screens' labels (the ring and the
// stage list have files of their own).

#include <QMargins>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/design/TextStyles.h"
#include "app/services/transfer/ImportCarTexts.h"
#include "app/transfer/TransferRing.h"
#include "app/transfer/TransferStageList.h"

class QLabel;
class QVBoxLayout;

namespace qv::app::pages::transfer {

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
design::StyledLabel* transferText(const QString& text, qreal size, QFont::Weight weight, std::function<QColor()> color,
                                  QWidget* parent = nullptr);
// The small capitals caption over a title.
design::StyledLabel* transferCaps(const QString& text, qreal size, QWidget* parent = nullptr);
// A column laid out on `widget` with the given spacing and margins.
QVBoxLayout* column(QWidget* widget, int spacing, QMargins margins = {});
// `label` centred at the top of its room.
QLabel* centred(QLabel* label);
// The figures of a car or a run as the design's stat grid.
QWidget* statGrid(const std::vector<qv::app::transfer::TransferStat>& stats, QWidget* parent);

}  // namespace qv::app::pages::transfer
