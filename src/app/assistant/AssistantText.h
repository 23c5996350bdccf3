#pragma once
// A bubble's text: a text document drawn at the width it is given, as tall
// as its wrapped lines; rebuilt when the appearance changes. The member can
// select and copy it; a web link in it opens in the browser on a click.

#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <functional>

namespace qv::app::pages::assistant {

class AssistantText : public QWidget {
    Q_OBJECT
public:
    using Build = std::function<void(QTextDocument&)>;
    explicit AssistantText(Build build, QWidget* parent = nullptr);

    void setBuild(Build build);
    QString plainText() const { return document_.toPlainText(); }
    // The width its longest line wants.
    qreal idealWidth() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int cursorAt(const QPointF& point) const;
    void rebuild();

    Build build_;
    QTextDocument document_;
    QTextCursor selection_;
    QString pressedLink_;
    bool selecting_ = false;
};

}  // namespace qv::app::pages::assistant
