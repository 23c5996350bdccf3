#pragma once
// The small pieces the charging cards are drawn with: plain-text labels in a
// type and colour role, and a clickable history row.

#include <QFont>
#include <functional>

#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/TextStyles.h"
#include "app/kit/SummaryRows.h"

namespace qv::app::pages {

// A label that always shows its text as plain text.
design::StyledLabel* chargeLabel(const QString& text, qreal size, QFont::Weight weight,
                                 std::function<design::Color()> color, QWidget* parent = nullptr);

// A session row that opens its sheet when clicked or activated by key.
class SessionRow : public design::LogRow {
    Q_OBJECT
public:
    explicit SessionRow(Fields fields, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace qv::app::pages
