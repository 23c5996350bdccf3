#pragma once
// Pieces the dashboard's cards share: plain-text labels in a role's type and
// ink, the header with a link to a page, the tappable history row, a symbol
// button and a way to empty a card before it is laid out anew.

#include <QAbstractButton>
#include <QString>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <string>

#include "app/dashboard/cards/RecentActivityModel.h"
#include "app/design/ClearLayout.h"
#include "app/design/TextStyles.h"

namespace qv::app::pages {

// A plain-text label (outside texts never read as markup) in the themed
// face at `size` and `weight`, drawn in `ink`.
design::StyledLabel* cardLabel(const std::string& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> ink, QWidget* parent,
                               design::FontDesign face = design::FontDesign::Default);

using design::clearLayout;

// The card title taking the free width, then a quiet link at the trailing end.
QWidget* cardHeaderWithLink(const QString& title, const QString& link, std::function<void()> open, QWidget* parent);

//   ─────────────────────────────────────────────   rule, 1 pt
//   5 Mar   Home → Office                   9 kWh
//           25 min                            12%
//   ◄ 52 ►  ◄ title column ►  ◄ flex ►  ◄ figure ►
class RecentRowButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kDateWidth = 52;

    RecentRowButton(RecentRow row, QWidget* parent = nullptr);
    const RecentRow& row() const { return row_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    RecentRow row_;
    bool hovering_ = false;
};

// A borderless symbol that runs a command; its help is its tooltip and its
// accessible name.
class SymbolButton : public QAbstractButton {
    Q_OBJECT
public:
    SymbolButton(const QString& symbol, const QString& help, bool prominent, QWidget* parent = nullptr);
    QString symbol() const { return symbol_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    bool prominent_;
};

}  // namespace qv::app::pages
