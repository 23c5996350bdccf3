#pragma once
// The data page's and its sheets' shared pieces: plain-text labels in a type
// role and a colour role, and the sheet frame with its title and "Done".

#include <QFont>
#include <QWidget>
#include <functional>

#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/TextStyles.h"
#include "app/kit/Sheet.h"

class QVBoxLayout;

namespace qv::app::pages {

// A label that always shows its text as plain text.
design::StyledLabel* dataLabel(const QString& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> color, QWidget* parent,
                               design::FontDesign face = design::FontDesign::Default);

// A sheet's panel: the page surface with rounded corners, a title row with
// "Done" (Escape and a click beside it close it too), and a column for the content.
class DataSheetFrame : public design::SheetSurface {
    Q_OBJECT
public:
    DataSheetFrame(const QString& title, QSize minimum, QWidget* parent = nullptr);
    void setTitle(const QString& title);
    QString title() const;
    QVBoxLayout* content() const { return content_; }
    QSize sizeHint() const override { return minimumSize().expandedTo(QWidget::sizeHint()); }
    // Opens the panel over `page`; it closes by "Done", Escape or a click beside it.
    void presentOver(QWidget* page);

signals:
    void doneRequested();

private:
    design::StyledLabel* title_ = nullptr;
    QVBoxLayout* content_ = nullptr;
};

}  // namespace qv::app::pages
