#pragma once
// One field on the data page: its title and category · description on the
// left, its value and how old it is on the right. Fields the car never
// reported are drawn in the quieter inks with "never reported".

#include <QAbstractButton>

#include "app/design/TextStyles.h"

namespace qv::app::pages {

struct FieldRowTexts {
    QString name;
    QString title;
    QString subtitle;
    QString value;
    QString age;  // "3 minutes ago", "never reported" or empty
    bool reported = true;
};

class FieldRowButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FieldRowButton(const FieldRowTexts& texts, QWidget* parent = nullptr);
    const FieldRowTexts& texts() const { return texts_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    FieldRowTexts texts_;
    bool hovered_ = false;
};

}  // namespace qv::app::pages
