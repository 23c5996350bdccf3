#pragma once
// A card of rows: its title and note, the rows, and an optional footnote.
// A new reading sets the new contents on the card it has.

#include <optional>
#include <string>

#include "app/design/CardStyle.h"
#include "app/diagnosis/DiagnosisRowSpec.h"

class QVBoxLayout;

namespace qv::design {
class QVCardTitle;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

class DiagRowList;

class DiagRowsCard : public design::Card {
    Q_OBJECT
public:
    explicit DiagRowsCard(QWidget* parent = nullptr);
    void setContent(const QString& title, const std::optional<QString>& note, const DiagRows& rows,
                    const std::optional<std::string>& footnote = std::nullopt);
    DiagRowList* list() const { return list_; }

protected:
    QVBoxLayout* column() const { return column_; }

private:
    QVBoxLayout* column_;
    design::QVCardTitle* title_;
    DiagRowList* list_;
    design::StyledLabel* footnote_ = nullptr;
};

// A card title's text and note, set only where they differ.
void setCardTitle(design::QVCardTitle* title, const QString& text, const std::optional<QString>& note);

}  // namespace qv::app::pages
