#pragma once
// A coloured panel with optional raised or lowered bevels, an optional single
// border and a caption centred in it: the frame of the score boards and of the
// statistics panel. A panel given a colour of its own writes its caption (and
// its labels) in black or white, whichever reads on that colour.

#include <QColor>
#include <QString>
#include <QWidget>

class BevelPanel : public QWidget {
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered };

    explicit BevelPanel(QWidget* parent);

    QColor Color() const { return m_color; }
    void SetPanelColor(const QColor& color);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    // The font the caption is drawn in: the panel's own, made smaller where
    // the caption would be wider than the panel inside its borders (large
    // fonts on a narrow board).
    QFont CaptionFont() const;
    Bevel BevelOuter() const { return m_outer; }
    Bevel BevelInner() const { return m_inner; }
    void SetBevels(Bevel outer, Bevel inner);
    bool SingleBorder() const { return m_singleBorder; }
    void SetSingleBorder(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QString m_caption;
    Bevel m_outer = Bevel::Raised;
    Bevel m_inner = Bevel::None;
    bool m_singleBorder = false;
};
