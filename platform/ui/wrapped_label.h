#pragma once
// A label whose words wrap onto lines, measured once for each width. Qt's own
// label lays its whole text out again each time a layout asks how tall it is
// at a width, and nested layouts ask many times while they settle: for a few
// lines of text in the main window that was a tenth of every start.

#include <QLabel>

#include <utility>
#include <vector>

class TWrappedLabel : public QLabel {
public:
    explicit TWrappedLabel(QWidget* parent = nullptr);

    // QLabel's height at `width`, kept for the text, font and margins it was
    // measured with.
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // What the kept heights were measured with; any change measures anew.
    struct Measured {
        QString Text;
        Qt::TextFormat Format = Qt::AutoText;
        Qt::Alignment Alignment;
        bool Wrap = true;
        QMargins Margins;
        int Indent = 0;
        int Margin = 0;
        bool operator==(const Measured&) const = default;
    };
    Measured current() const;

    mutable Measured m_measured;
    mutable std::vector<std::pair<int, int>> m_heights; // width, height
};
