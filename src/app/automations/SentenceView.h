#pragma once
// An automation's sentence drawn as three rows, WHEN / IF / DO, each piece
// of the automation's own data highlighted. Every piece is escaped before it
// becomes rich text: names come from members and the server.

#include <QString>
#include <QWidget>

#include "app/automations/AutomationSentence.h"

namespace qv::app::pages {

struct SentenceInks {
    QString value;       // "#rrggbb" of a value piece
    QString valueFill;   // behind it
    QString connecting;  // the words between
};
// The pieces as rich text; `dimmed` draws the connecting words quieter.
QString segsRichText(const Segs& segs, const SentenceInks& inks);

class SentenceView : public QWidget {
    Q_OBJECT
public:
    explicit SentenceView(AutoSentence sentence, QWidget* parent = nullptr);
    // The rows' texts as shown, without markup ("WHEN it is 07:30 …").
    QStringList rowTexts() const;

signals:
    void clicked();

protected:
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void restyle();
    AutoSentence sentence_;
    std::vector<std::pair<QString, Segs>> rows_;
    std::vector<class QLabel*> labels_;
    std::vector<class QLabel*> texts_;
    std::vector<bool> dimmed_;
};

}  // namespace qv::app::pages
