#pragma once
// What a page did while a test fed it readings: the widgets made and
// destroyed anywhere in the application, and every paint with where in the
// window it fell. Pages that follow live data change only the widgets whose
// figures changed; this tells a test which ones that were.

#include <QApplication>
#include <QChildEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

namespace qv::test {

class PageWork : public QObject {
public:
    struct Paint {
        QWidget* widget;
        QRect inWindow;
    };
    std::vector<Paint> paints;
    std::vector<QPointer<QObject>> made;  // in order
    int destroyed = 0;

    PageWork() { qApp->installEventFilter(this); }
    ~PageWork() override { qApp->removeEventFilter(this); }
    PageWork(const PageWork&) = delete;
    PageWork& operator=(const PageWork&) = delete;

    int paintsOf(const QWidget* widget) const {
        return int(std::count_if(paints.begin(), paints.end(), [&](const Paint& p) { return p.widget == widget; }));
    }
    // The paints that fell outside `area` (window coordinates), as
    // "Class objectName" for a failure message.
    std::vector<std::string> paintedOutside(const QRect& area) const {
        std::vector<std::string> out;
        for (const Paint& p : paints)
            if (!area.contains(p.inWindow))
                out.push_back(std::string(p.widget->metaObject()->className()) + ' ' +
                              p.widget->objectName().toStdString());
        return out;
    }
    // The widgets made, as "Class objectName", read now: while they are made
    // they are only a QWidget yet.
    std::vector<std::string> madeNames() const {
        std::vector<std::string> out;
        for (const auto& widget : made)
            out.push_back(widget ? std::string(widget->metaObject()->className()) + ' ' +
                                       widget->objectName().toStdString()
                                 : std::string("(gone)"));
        return out;
    }
    void clear() {
        paints.clear();
        made.clear();
        destroyed = 0;
    }

    static QRect inWindow(const QWidget* widget) {
        return widget->rect().translated(widget->mapTo(widget->window(), QPoint()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Paint:
                if (watched->isWidgetType()) {
                    auto* widget = static_cast<QWidget*>(watched);
                    paints.push_back({widget, static_cast<QPaintEvent*>(event)->rect().translated(
                                                  widget->mapTo(widget->window(), QPoint()))});
                }
                break;
            case QEvent::ChildAdded:
                if (auto* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                    made.emplace_back(child);
                break;
            case QEvent::ChildRemoved:
                if (static_cast<QChildEvent*>(event)->child()->isWidgetType()) ++destroyed;
                break;
            default:
                break;
        }
        return false;
    }
};

}  // namespace qv::test
