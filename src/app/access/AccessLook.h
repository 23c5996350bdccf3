#pragma once
// What the access pages share: one-line and wrapping labels in the design's
// type and inks, a card with its column, a spread row, and the page frame (a
// column in a quiet scroll area behind the state slot, "Admins only" for
// members).

#include <QFont>
#include <QString>
#include <functional>

#include "app/design/TextStyles.h"
#include "app/page/Page.h"

class QLayout;
class QVBoxLayout;

namespace qv::design {
class Card;
class PageStateSlot;
}  // namespace qv::design

namespace qv::app {
class AppModel;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages::access {

design::StyledLabel* text(const QString& value, qreal size, QFont::Weight weight, design::StyledLabel::ColorSource ink,
                          bool wrap = false, design::FontDesign face = design::FontDesign::Default);
design::Card* card(QVBoxLayout*& column);
QWidget* spreadRow(QWidget* left, QWidget* right, int spacing = 6);
void clearLayout(QLayout* layout);

class AccessFrame : public Page {
    Q_OBJECT
public:
    AccessFrame(PageContext& context, const QString& objectName, QWidget* parent);

    design::PageStateSlot* stateSlot() const { return slot_; }

protected:
    // False, with "Admins only" shown, for a member who is no administrator.
    bool adminOrExplain();
    QVBoxLayout* column() const { return column_; }

    PageContext& context_;
    AppModel& model_;

private:
    QVBoxLayout* column_;
    design::PageStateSlot* slot_;
};

}  // namespace qv::app::pages::access
