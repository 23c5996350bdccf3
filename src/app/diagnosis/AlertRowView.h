#pragma once
// One row of the recent alerts: its name, the start of its detail, its
// severity and how long ago; pressing it opens the panel beneath with when,
// kind, severity, car, the detail in full and the raw event data, and
// pressing it again closes it.

#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/Event.h"

namespace qv::app::pages {

class AlertRowView : public QWidget {
    Q_OBJECT
public:
    struct Content {
        AppEvent alert;
        std::string snippet;
        std::string ago;
        std::vector<std::pair<std::string, std::string>> details;  // shown when open
        bool open = false;
        bool first = false;
        // The assistant's Analyze on this alert; none: no button.
        std::function<void()> analyze;
    };
    AlertRowView(Content content, std::function<void()> toggle, QWidget* parent = nullptr);
    bool isOpen() const { return content_.open; }
    // Presses the row, as a click or the keyboard does.
    void press();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Content content_;
    std::function<void()> toggle_;
    QWidget* head_;
};

}  // namespace qv::app::pages
