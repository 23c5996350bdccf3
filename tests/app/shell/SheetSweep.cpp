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
#include "app/design/ToggleStyle.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/Placeholders.h"
#include "app/kit/PushButton.h"
#include "app/kit/Sheet.h"
#include "app/kit/SheetLayer.h"
#include "app/support/EventLoop.h"

namespace qv::test {
namespace {

constexpr int kStepMs = 20;          // what a press queued arrives meanwhile
constexpr int kCloseRounds = 8;      // an alert over a sheet over a sheet, and a popup
constexpr int kEscapesPerSheet = 2;  // then closed outright: its guard asks each time
constexpr int kRowsOfAListMost = 4;  // controls of one kind side by side: some stand for all
constexpr int kPressesMost = 150;    // a page whose presses keep making controls ends somewhere
constexpr int kPressesInASheetMost = 40;
constexpr int kSheetDepthMost = 3;  // a sheet opened from a sheet opened from the page's sheet
constexpr int kReopensMost = 12;    // a sheet whose controls close it is opened again this often
constexpr int kModalCheckMs = 50;
constexpr int kLoadMs = 30000;  // generous: under ASan a load is many times slower

using design::SheetLayer;
using Sheets = std::vector<QPointer<SheetLayer>>;
using Windows = std::vector<QPointer<QWidget>>;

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
    if (qobject_cast<const QAbstractButton*>(widget)) return !qobject_cast<const design::QuorvelToggle*>(widget);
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

QString described(const QWidget* widget) {
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const QString said = button && !button->text().isEmpty() ? button->text() : widget->accessibleName();
    return kindOf(widget) + u' ' + (said.isEmpty() ? widget->objectName() : said);
}

// The controls of `root` the sweep has not pressed yet, in the order found.
class Controls {
public:
    std::vector<QWidget*> left(const QWidget* root, const std::function<bool(const QWidget*)>& skip = {}) {
        std::vector<QWidget*> out;
        std::map<QString, int> listed = ofList_;
        std::set<QString> keys;
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            if (!pressable(widget) || leftAlone(widget) || (skip && skip(widget))) continue;
            const QString key = keyOf(widget);
            if (pressed_.count(key) || keys.count(key) || listed[listOf(widget)] >= kRowsOfAListMost) continue;
            keys.insert(key);
            ++listed[listOf(widget)];
            out.push_back(widget);
        }
        // What a tab or a category shows is pressed before the next one hides it.
        std::stable_partition(out.begin(), out.end(), [](const QWidget* widget) {
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            return !button || !button->isCheckable();
        });
        return out;
    }
    void take(const QWidget* widget) {
        pressed_.insert(keyOf(widget));
        ++ofList_[listOf(widget)];
    }

private:
    std::set<QString> pressed_;
    std::map<QString, int> ofList_;
};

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

Sheets standingSheets() {
    Sheets out;
    for (SheetLayer* layer : openSheets()) out.emplace_back(layer);
    return out;
}

bool among(const Sheets& sheets, const SheetLayer* layer) {
    return std::any_of(sheets.begin(), sheets.end(), [layer](const QPointer<SheetLayer>& one) { return one == layer; });
}

// The sheets open now that were not open `before`, top last.
std::vector<SheetLayer*> sheetsSince(const Sheets& before) {
    std::vector<SheetLayer*> out;
    for (SheetLayer* layer : openSheets())
        if (!among(before, layer)) out.push_back(layer);
    return out;
}

Windows shownWindows() {
    Windows out;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) out.emplace_back(window);
    return out;
}

// Counts the sheets and popups shown while it lives, and names the sheets.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(SheetSweepCount& count) : count_(count) { qApp->installEventFilter(this); }
    ~ShowCounter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (qobject_cast<SheetLayer*>(widget)) {
            ++count_.sheets;
            if (const QString name = sheetName(widget); !count_.sheetNames.contains(name))
                count_.sheetNames.append(name);
        } else if (widget->isWindow() && (widget->windowType() == Qt::Popup || widget->windowType() == Qt::Dialog)) {
            ++count_.popups;
        }
        return false;
    }

private:
    SheetSweepCount& count_;
};

// Closes what opened since `before` and `sheetsBefore` the way the member
// does: a popup or a window is closed, a sheet is left with Escape (which
// an alert answers with its cancel), and a sheet that stays is closed
// outright. Then what closed is deleted, as the event loop would.
void closeWhatOpened(const Windows& before, const Sheets& sheetsBefore = {}) {
    Sheets escaped;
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
        if (const auto sheets = sheetsSince(sheetsBefore); !sheets.empty()) {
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
    const auto sheets = standingSheets();
    act(widget);
    settle(kStepMs);
    closeWhatOpened(before, sheets);
}

// A form's own Save and Cancel are not swept: one writes, the other is Escape.
bool formsOwnButton(const QWidget* panel, const QWidget* widget) {
    const auto* form = qobject_cast<const design::Sheet*>(panel);
    return form && (widget == form->confirmButton() || widget == form->cancelButton());
}

// Presses `control` as the member does and answers the sheet it opened over
// those standing before (null: none).
SheetLayer* pressForSheet(const QPointer<QWidget>& control) {
    if (!control) return nullptr;
    const Sheets before = standingSheets();
    click(control);
    settle(kStepMs);
    const auto opened = sheetsSince(before);
    return opened.empty() ? nullptr : opened.back();
}

// Presses the controls of the sheet that `open` opens, one of each kind, the
// sheets they open swept in turn; a press that closed the sheet is followed
// by the sheet opened again. An alert's buttons are its answers: not pressed.
void sweepInside(const std::function<SheetLayer*()>& open, int depth, SheetSweepCount& count) {
    QPointer<SheetLayer> sheet = open();
    if (!sheet || qobject_cast<design::AlertSheet*>(sheet->panel())) return;
    const QString name = sheetName(sheet);
    Controls controls;
    int presses = 0;
    int reopens = 0;
    const auto skip = [&sheet](const QWidget* widget) { return formsOwnButton(sheet->panel(), widget); };
    for (;;) {
        if (!sheet || sheet->closing()) {
            sheet = ++reopens <= kReopensMost ? open() : nullptr;
            if (!sheet) {
                if (reopens > kReopensMost)
                    count.unreached.append(name + QStringLiteral(": closed more often than it opened again"));
                return;
            }
        }
        const auto left = controls.left(sheet->panel(), skip);
        if (left.empty()) return;
        if (presses == kPressesInASheetMost) {
            for (const QWidget* widget : left) count.unreached.append(name + QStringLiteral(": ") + described(widget));
            return;
        }
        QPointer<QWidget> next = left.front();
        controls.take(next);
        ++presses;
        ++count.pressed;
        const auto windows = shownWindows();
        const auto sheets = standingSheets();
        if (depth + 1 < kSheetDepthMost)
            sweepInside([&next] { return pressForSheet(next); }, depth + 1, count);
        else
            pressForSheet(next);
        closeWhatOpened(windows, sheets);
    }
}

// Presses each button of `sheets` that is still there.
void pressEachButtonOf(const std::vector<SheetLayer*>& sheets) {
    std::vector<QPointer<QAbstractButton>> buttons;
    for (SheetLayer* layer : sheets)
        for (auto* button : layer->findChildren<QAbstractButton*>()) buttons.emplace_back(button);
    for (const auto& button : buttons)
        if (button && !leftAlone(button)) {
            button->click();
            settle(kStepMs);
        }
}

}  // namespace

QString sheetName(const QWidget* layer) {
    const auto* sheet = qobject_cast<const SheetLayer*>(layer);
    const QWidget* panel = sheet ? sheet->panel() : layer;
    if (!panel->accessibleName().isEmpty()) return panel->accessibleName();
    if (const auto* form = qobject_cast<const design::Sheet*>(panel); form && !form->title().isEmpty())
        return form->title();
    if (!panel->objectName().isEmpty()) return panel->objectName();
    return kindOf(panel);
}

SheetSweepCount sweepSheetsAndPopups(const std::function<QWidget*()>& showPage,
                                     const std::function<void()>& underEachSheet) {
    SheetSweepCount count;
    ShowCounter counter(count);
    // A dialog run in a loop of its own (a file dialog) waits for nobody.
    QTimer modalCloser;
    modalCloser.setInterval(kModalCheckMs);
    QObject::connect(&modalCloser, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    modalCloser.start();

    Controls controls;
    int presses = 0;
    QPointer<QWidget> page = showPage();
    QWidget* waitedFor = nullptr;
    while (page) {
        if (page != waitedFor) {
            waitedFor = page;
            waitUntil([&] { return !page || !loading(page); }, kLoadMs);
            if (!page) break;
        }
        // Looked for again each time: a press may build the page anew.
        const auto left = controls.left(page);
        if (left.empty()) break;
        if (presses == kPressesMost) {
            for (const QWidget* widget : left) count.unreached.append(described(widget));
            break;
        }
        QPointer<QWidget> next = left.front();
        controls.take(next);
        ++presses;
        ++count.pressed;
        const bool button = qobject_cast<QAbstractButton*>(next.data());
        const auto windows = shownWindows();
        const auto sheets = standingSheets();
        if (underEachSheet) {
            click(next);
            settle(kStepMs);
            if (const auto opened = sheetsSince(sheets); !opened.empty()) {
                std::vector<QPointer<SheetLayer>> standing(opened.begin(), opened.end());
                underEachSheet();
                std::vector<SheetLayer*> still;
                for (const auto& layer : standing)
                    if (layer) still.push_back(layer);
                pressEachButtonOf(still);
            }
        } else {
            sweepInside([&next] { return pressForSheet(next); }, 0, count);
        }
        closeWhatOpened(windows, sheets);
        if (next && !button) doAndClose(next, askForMenu);
        page = showPage();
    }
    closeWhatOpened(shownWindows());
    return count;
}

}  // namespace qv::test
