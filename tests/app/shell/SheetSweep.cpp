#include "app/shell/SheetSweep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "app/design/PageFrame.h"
#include "app/kit/Placeholders.h"
#include "app/kit/SheetLayer.h"
#include "app/support/EventLoop.h"

namespace qv::test {
namespace {

constexpr int kStepMs = 20;          // what a press queued arrives meanwhile
constexpr int kCloseRounds = 8;      // an alert over a sheet over a sheet, and a popup
constexpr int kEscapesPerSheet = 2;  // then closed outright: its guard asks each time
constexpr int kRowsOfAListMost = 4;  // controls of one kind side by side: some stand for all
constexpr int kPressesMost = 150;    // a page whose presses keep making controls ends somewhere
constexpr int kModalCheckMs = 50;
constexpr int kLoadMs = 30000;  // generous: under ASan a load is many times slower

using design::SheetLayer;

// What ends the session, or reaches outside the program.
bool leftAlone(const QWidget* widget) {
    static const QStringList words{QStringLiteral("Sign out"), QStringLiteral("Leave demo"),
                                   QStringLiteral("Locate me")};
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    for (const QString& said : {button ? button->text() : QString(), widget->accessibleName(), widget->toolTip()})
        for (const QString& word : words)
            if (said.contains(word, Qt::CaseInsensitive)) return true;
    return false;
}

bool pressable(const QWidget* widget) {
    if (!widget->isVisible() || !widget->isEnabled()) return false;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return !button->isCheckable();
    return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
}

QString kindOf(const QWidget* widget) { return QString::fromLatin1(widget->metaObject()->className()); }

// The rows of one list: controls of one kind in one parent.
QString listOf(const QWidget* widget) {
    return kindOf(widget) + u'@' + QString::number(quintptr(widget->parentWidget()), 16);
}

// Controls alike in all of these do the same to another row: one is enough.
QString keyOf(const QWidget* widget) {
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return kindOf(widget) + u'\n' + widget->objectName() + u'\n' + (button ? button->text() : QString()) + u'\n' +
           widget->accessibleName();
}

template <class Placeholder>
bool anyShown(const QWidget* page) {
    const auto all = page->findChildren<Placeholder*>();
    return std::any_of(all.begin(), all.end(), [](const Placeholder* shown) { return shown->isVisible(); });
}

// A page that loads shows its controls once the load has settled.
bool loading(const QWidget* page) {
    if (anyShown<design::SkeletonBar>(page) || anyShown<design::SkeletonCard>(page)) return true;
    const auto states = page->findChildren<design::PageStateSlot*>();
    return std::any_of(states.begin(), states.end(), [](const design::PageStateSlot* slot) {
        return slot->isVisible() && slot->state() == design::PageStateSlot::State::loading;
    });
}

// Top last: a sheet presented raises itself among its window's children.
std::vector<SheetLayer*> openSheets() {
    std::vector<SheetLayer*> out;
    for (QWidget* window : QApplication::topLevelWidgets())
        for (SheetLayer* layer : window->findChildren<SheetLayer*>())
            if (layer->isVisible() && !layer->closing()) out.push_back(layer);
    return out;
}

std::vector<QPointer<QWidget>> shownWindows() {
    std::vector<QPointer<QWidget>> out;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) out.emplace_back(window);
    return out;
}

// Counts the sheets and popups shown while it lives.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(SheetSweepCount& count) : count_(count) { qApp->installEventFilter(this); }
    ~ShowCounter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (qobject_cast<SheetLayer*>(widget))
            ++count_.sheets;
        else if (widget->isWindow() && (widget->windowType() == Qt::Popup || widget->windowType() == Qt::Dialog))
            ++count_.popups;
        return false;
    }

private:
    SheetSweepCount& count_;
};

// Closes what opened since `before` the way the member does: a popup or a
// window is closed, a sheet is left with Escape (which an alert answers
// with its cancel), and a sheet that stays is closed outright. Then what
// closed is deleted, as the event loop would.
void closeWhatOpened(const std::vector<QPointer<QWidget>>& before) {
    std::vector<QPointer<SheetLayer>> escaped;
    for (int round = 0; round < kCloseRounds; ++round) {
        bool closing = false;
        for (const QPointer<QWidget>& window : shownWindows())
            if (window && std::find(before.begin(), before.end(), window) == before.end()) {
                window->close();
                closing = true;
            }
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            closing = true;
        }
        if (const auto sheets = openSheets(); !sheets.empty()) {
            SheetLayer* top = sheets.back();
            if (std::count(escaped.begin(), escaped.end(), top) < kEscapesPerSheet) {
                escaped.emplace_back(top);
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(top, &escape);
            } else {
                top->close();
            }
            closing = true;
        }
        if (!closing) break;
        settle(kStepMs);
    }
    // Pressed from outside any event, what closed itself waits for this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void click(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->click();
    QPointer<QWidget> target(widget);
    const QPointF at = QRectF(widget->rect()).center();
    QMouseEvent down(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    if (!target) return;
    QMouseEvent up(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(widget, &up);
}

void askForMenu(QWidget* widget) {
    const QPoint at = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

// Runs what a member does to `widget`, then closes what that opened.
void doAndClose(QWidget* widget, void (*act)(QWidget*)) {
    const auto before = shownWindows();
    act(widget);
    settle(kStepMs);
    closeWhatOpened(before);
}

}  // namespace

SheetSweepCount sweepSheetsAndPopups(const std::function<QWidget*()>& showPage) {
    SheetSweepCount count;
    ShowCounter counter(count);
    // A dialog run in a loop of its own (a file dialog) waits for nobody.
    QTimer modalCloser;
    modalCloser.setInterval(kModalCheckMs);
    QObject::connect(&modalCloser, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    modalCloser.start();

    std::set<QString> pressed;
    std::map<QString, int> ofList;
    QPointer<QWidget> page = showPage();
    QWidget* waitedFor = nullptr;
    while (page && count.pressed < kPressesMost) {
        if (page != waitedFor) {
            waitedFor = page;
            waitUntil([&] { return !page || !loading(page); }, kLoadMs);
            if (!page) break;
        }
        // Looked for again each time: a press may build the page anew.
        QPointer<QWidget> next;
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            if (!pressable(widget) || leftAlone(widget)) continue;
            const QString key = keyOf(widget);
            if (pressed.count(key) || ofList[listOf(widget)] >= kRowsOfAListMost) continue;
            pressed.insert(key);
            ++ofList[listOf(widget)];
            next = widget;
            break;
        }
        if (!next) break;
        ++count.pressed;
        const bool button = qobject_cast<QAbstractButton*>(next.data());
        doAndClose(next, click);
        if (next && !button) doAndClose(next, askForMenu);
        page = showPage();
    }
    closeWhatOpened(shownWindows());
    return count;
}

}  // namespace qv::test
