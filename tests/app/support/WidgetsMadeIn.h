#pragma once
// Counts the widgets made inside a page while it lives, whatever made them:
// a page that follows readings in the widgets it has makes none.

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace qv::test {

class WidgetsMadeIn : public QObject {
public:
    explicit WidgetsMadeIn(const QWidget* page) : page_(page) { qApp->installEventFilter(this); }
    ~WidgetsMadeIn() override { qApp->removeEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded && watched->isWidgetType() &&
            static_cast<QChildEvent*>(event)->child()->isWidgetType() &&
            (watched == page_ || page_->isAncestorOf(static_cast<QWidget*>(watched))))
            ++count_;
        return false;
    }

private:
    const QWidget* page_;
    int count_ = 0;
};

}  // namespace qv::test
