#pragma once
// A card that says something instead of showing figures: its title, a line
// of text and, when given, one action under it.

#include "app/design/CardStyle.h"

namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages {

class DiagNoteCard : public design::Card {
    Q_OBJECT
public:
    // The card takes `action`.
    DiagNoteCard(const QString& title, QWidget* action = nullptr, QWidget* parent = nullptr);
    void setBody(const QString& body);
    QString body() const;

private:
    design::StyledLabel* body_;
};

}  // namespace qv::app::pages
