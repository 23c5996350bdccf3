#pragma once
// A caption's body: plain text wrapped on centred lines with a few points of
// extra space between them, which a label cannot give. As tall as its lines
// at any width; restyled with the appearance.

#include <QWidget>

namespace qv::app::pages {

class IntroBodyText : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kLineGap = 4;

    explicit IntroBodyText(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    // The wrapped lines at a width, for tests.
    int lineCount(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Lines;
    Lines lay(int width) const;

    QString text_;
};

}  // namespace qv::app::pages
