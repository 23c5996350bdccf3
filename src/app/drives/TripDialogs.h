#pragma once
// The drives page's questions, as sheets of the window: merge picked drives
// into a trip, name or rename a trip, and "That didn't work". Each panel has
// a title, a message, an optional name field and its buttons.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/kit/Sheet.h"

class QLineEdit;

namespace qv::app::pages {

class TripQuestion : public design::SheetSurface {
    Q_OBJECT
public:
    struct Spec {
        QString title;
        QString message;
        std::optional<QString> field;  // the field's placeholder; absent: no field
        QString fieldText;
        QString confirm;  // the primary button
        bool offersCancel = true;
    };
    explicit TripQuestion(Spec spec, QWidget* parent = nullptr);

    QString fieldText() const;
    QLineEdit* field() const { return field_; }

    // The question that names a trip, or renames the one called `name`.
    static Spec naming(const std::optional<std::string>& name);
    // Over the window that holds `page`; `confirmed` gets the field's text as typed.
    static TripQuestion* ask(QWidget* page, Spec spec, std::function<void(const QString&)> confirmed);

signals:
    void confirmed();
    void cancelled();

private:
    QLineEdit* field_ = nullptr;
};

}  // namespace qv::app::pages
